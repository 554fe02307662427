#!/usr/bin/env bash
# Runs tests again under the sanitizers, chosen by their ctest labels
# (tests/CMakeLists.txt):
#   asan: clang with AddressSanitizer + UBSan (build-asan/, the tree
#         scripts/fuzz.sh runs the fuzz targets from) over the core, stand-in
#         and command-line tests and the GUI tests labelled parsers (files
#         opened and imported, the clipboard, saved window state)
#   tsan: ThreadSanitizer (build-tsan/) over the tests labelled threaded: the
#         box link, the stand-in, teletext polling, the software update
#         worker, the CLI's box verbs and the GUI's box operations
#   scripts/sanitize.sh [asan|tsan|all]
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
jobs=$(nproc)
supp=$PWD/tests/sanitizers
source scripts/compiler-cache.sh

if [ "$what" = asan ] || [ "$what" = all ]; then
  scripts/configure-asan.sh build-asan
  cmake --build build-asan -j"$jobs" --target tests-core tests-boxsim tests-cli tests-parsers
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -L '^(core|boxsim|cli|parsers)$'
fi

if [ "$what" = tsan ] || [ "$what" = all ]; then
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DCHANFORGE_TSAN=ON \
    -DCHANFORGE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  cmake --build build-tsan -j"$jobs" --target tests-threaded
  TSAN_OPTIONS="suppressions=$supp/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L '^threaded$'
fi
