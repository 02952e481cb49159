#!/usr/bin/env bash
# Builds the game (release) and runs it; arguments go to the game. With none, the game plays
# headless for 20 seconds of game time (there is no window yet).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWEBSWING_TESTS=OFF -DWEBSWING_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target webswing
cd "$root"
[ $# -eq 0 ] && set -- --headless --seconds 20
exec "$root/build/release/app/webswing" "$@"
