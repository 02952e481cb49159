#!/usr/bin/env bash
# Builds the game (release) and runs it; arguments go to the game. With none, the game opens its
# window (or, on a machine without a display, plays headless for 20 seconds of game time).
# Relative paths among the arguments are taken from the caller's working folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWEBSWING_TESTS=OFF -DWEBSWING_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target webswing
# Run from the caller's folder, so relative paths given to the game mean what they say.
exec "$root/build/release/app/webswing" "$@"
