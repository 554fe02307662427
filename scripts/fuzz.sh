#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan, and runs
# each for a while (default 60 s) on its seed corpus.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-60}
scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCHANFORGE_BUILD_FUZZ=ON -DCHANFORGE_SANITIZE=ON -DCHANFORGE_BUILD_GUI=OFF \
  -DCHANFORGE_BUILD_TESTS=OFF -DCHANFORGE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)"
for f in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$f")
  corpus="fuzz/corpus/${name%_fuzz}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "== $name (${secs}s)"
  "$f" -max_total_time="$secs" -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
