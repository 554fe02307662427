#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan, and runs
# each for a while (default 60 s) on its seed corpus. Every target runs even
# when an earlier one fails; the exit status is 1 when any target crashed,
# hung or leaked, and the inputs that did it are kept in build-fuzz/artifacts.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCHANFORGE_BUILD_FUZZ=ON -DCHANFORGE_SANITIZE=ON -DCHANFORGE_BUILD_GUI=OFF \
  -DCHANFORGE_BUILD_TESTS=OFF -DCHANFORGE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz-targets
artifacts=$PWD/build-fuzz/artifacts
rm -rf "$artifacts" && mkdir -p "$artifacts"
failed=()
# The sources name the targets, so a binary left from a removed one never runs.
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  f=build-fuzz/fuzz/$name
  corpus="fuzz/corpus/${name%_fuzz}"
  [ -d "$corpus" ] || { echo "== $name: no seed corpus $corpus" >&2; failed+=("$name"); continue; }
  work=$(mktemp -d)
  cp -r "$corpus"/. "$work"/
  echo "== $name (${secs}s)"
  log="$artifacts/$name.log"
  status=0
  "$f" -max_total_time="$secs" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$work" >"$log" 2>&1 || status=$?
  tail -n 12 "$log"
  if [ "$status" -ne 0 ]; then
    echo "== $name FAILED (exit $status), see $log" >&2
    failed+=("$name")
  fi
  rm -rf "$work"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
