#!/usr/bin/env bash
# Loads every file under assets/ and fails on any error line: the asset check of the test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/check"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWEBSWING_BENCH=OFF >/dev/null
cmake --build "$build" --target engine_tests
"$build/tests/engine_tests" --gtest_filter='AssetCheckTest.*'
