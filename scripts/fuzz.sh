#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan) and runs each
# for a while (default 60 s) on a copy of its seed corpus; a crash, a leak or
# undefined behaviour fails the script.
#   scripts/fuzz.sh [seconds] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
dir=${2:-build-asan}
scripts/install-deps.sh
scripts/configure-asan.sh "$dir"
targets=$(cd fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
# shellcheck disable=SC2086
cmake --build "$dir" -j"$(nproc)" --target $targets
for name in $targets; do
  corpus="fuzz/corpus/${name%_fuzz}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "== $name (${secs}s)"
  log=$(mktemp)
  if ! "$dir/fuzz/$name" -max_total_time="$secs" -print_final_stats=1 "$work" >"$log" 2>&1; then
    tail -n 60 "$log"
    rm -rf "$work" "$log"
    echo "fuzz target $name failed"
    exit 1
  fi
  grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units|stat::new_units_added" "$log" | tail -n 3
  rm -rf "$work" "$log"
done
