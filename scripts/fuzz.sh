#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan, in the tree
# scripts/configure-asan.sh makes) and runs each for a while (default 60 s) on
# a copy of its seed corpus, one target per core at a time. Every target runs
# even when an earlier one fails; the exit status is 1 when any target
# crashed, hung, leaked or hit undefined behaviour, and the inputs that did
# it are kept in BUILD_DIR/artifacts.
#   scripts/fuzz.sh [seconds] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
dir=${2:-build-asan}
scripts/install-deps.sh
source scripts/compiler-cache.sh
scripts/configure-asan.sh "$dir"
cmake --build "$dir" -j"$(nproc)" --target fuzz-targets
artifacts=$PWD/$dir/artifacts
rm -rf "$artifacts" && mkdir -p "$artifacts"
failed=()
# One target per core at a time; each writes its own log, read in order below.
run_target() {
  local name=$1 f=$dir/fuzz/$1 corpus="fuzz/corpus/${1%_fuzz}" work status=0
  work=$(mktemp -d)
  cp -r "$corpus"/. "$work"/
  "$f" -max_total_time="$secs" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$work" >"$artifacts/$name.log" 2>&1 || status=$?
  echo "$status" >"$artifacts/$name.status"
  rm -rf "$work"
}
names=()
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  corpus="fuzz/corpus/${name%_fuzz}"
  [ -d "$corpus" ] || { echo "== $name: no seed corpus $corpus" >&2; failed+=("$name"); continue; }
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_target "$name" &
done
wait
for name in "${names[@]}"; do
  log="$artifacts/$name.log"
  status=$(cat "$artifacts/$name.status")
  echo "== $name (${secs}s)"
  grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added" "$log" || tail -n 12 "$log"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "== $name FAILED (exit $status), see $log" >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
