#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in their own build tree and runs each for a
# bounded time on its seed corpus (fuzz/corpus/<target>/). Exits non-zero on the first crash,
# leak or sanitizer report; the input that caused it is left as build-fuzz/crash-<target>-*.
# Usage: tools/fuzz.sh [SECONDS per target, default 15] [BUILD DIR, default build-fuzz]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-15}
dir=${2:-"$root/build-fuzz"}
jobs=$(nproc 2>/dev/null || echo 2)
targets=(content_decode template_load prefs_load input_script audio_clip image_load)

start=$(date +%s)
CC=clang-14 CXX=clang++-14 cmake -S "$root/fuzz" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$jobs"
echo "fuzz: built ${#targets[@]} targets in $(($(date +%s) - start)) s"

# Sound decoding goes through SDL, which must not look for a device.
export SDL_AUDIODRIVER=dummy
for target in "${targets[@]}"; do
  # New inputs the run finds go to a scratch folder, so the committed seeds stay as they are.
  scratch=$(mktemp -d)
  log="$dir/$target.log"
  echo "fuzz: $target for $seconds s"
  if ! "$dir/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$dir/crash-$target-" \
       "$scratch" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    rm -rf "$scratch"
    echo "fuzz: $target FAILED (log $log)"
    exit 1
  fi
  rm -rf "$scratch"
  grep -E "^stat::number_of_executed_units|^Done [0-9]+ runs" "$log" | tail -n 2 | sed "s/^/  /"
done
echo "fuzz: all ${#targets[@]} targets ran without a crash"
