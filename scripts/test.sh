#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs the tests, then
# the fuzz targets' replay and short runs (scripts/fuzz.sh; FUZZ_SECONDS=0 leaves them out).
# The build's output goes to build/test/build.log (shown when it fails); a failing test is
# shown with its output, and the summary comes last.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWEBSWING_SANITIZE=ON \
  -DWEBSWING_WERROR="${WEBSWING_WERROR:-OFF}" >/dev/null
echo "test: building (log in build/test/build.log)"
cmake --build "$build" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Only results: the lines that announce each test's start say nothing a result does not.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" | grep -v '^ *Start  *[0-9]*: '
[ "${FUZZ_SECONDS:-15}" = 0 ] || "$root/scripts/fuzz.sh"
