#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang, replays every saved input of
# fuzz/crashes/ and fuzz/corpus/, then fuzzes each target for FUZZ_SECONDS (default 15) from those
# inputs. A new crash is written under build/fuzz/findings/; keep it in fuzz/crashes/<target>/
# once it is mended. Warnings are the test build's business, not this one's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-15}"
targets=(asset_fuzz save_record_fuzz touches_fuzz config_fuzz)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-O1 -g" \
  -DWEBSWING_SANITIZE=ON -DWEBSWING_FUZZ=ON -DWEBSWING_TESTS=OFF -DWEBSWING_BENCH=OFF >/dev/null
echo "fuzz: building (log in build/fuzz/build.log)"
cmake --build "$build" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  saved=("$root/fuzz/crashes/$target" "$root/fuzz/corpus/$target")
  inputs=()
  for folder in "${saved[@]}"; do inputs+=("$folder"/*); done
  echo "fuzz: $target: replaying ${#inputs[@]} saved inputs"
  "$build/fuzz/$target" "${inputs[@]}" >"$build/$target-replay.log" 2>&1 ||
    { cat "$build/$target-replay.log"; exit 1; }
  scratch="$build/scratch/$target"
  findings="$build/findings/$target"
  rm -rf "$scratch"
  mkdir -p "$scratch" "$findings"
  echo "fuzz: $target: fuzzing for $seconds s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -max_len=8192 -rss_limit_mb=4096 \
    -artifact_prefix="$findings/" "$scratch" "${saved[@]}" >"$build/$target.log" 2>&1 ||
    { tail -n 60 "$build/$target.log"; echo "fuzz: $target found a crash: see $findings/"; exit 1; }
  echo "fuzz: $target: $(grep -Eo 'Done [0-9]+ runs.*' "$build/$target.log" | tail -n 1 || true)"
done
