#!/usr/bin/env bash
# Configures build-asan/: clang with AddressSanitizer + UBSan and libFuzzer's
# coverage instrumentation, tests and fuzz targets in one tree, so the
# sanitizer run of the suite and the fuzz targets share one build.
#   scripts/configure-asan.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
source scripts/compiler-cache.sh
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
  -DCHANFORGE_SANITIZE=ON -DCHANFORGE_BUILD_FUZZ=ON -DCHANFORGE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
