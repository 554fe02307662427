#!/usr/bin/env bash
# Runs the tests again under the sanitizers:
#   asan: the whole suite built with clang, AddressSanitizer + UBSan (build-asan/,
#         the tree scripts/fuzz.sh runs the fuzz targets from)
#   tsan: the tests that run threads built with ThreadSanitizer (build-tsan/):
#         the box link, the stand-in, teletext polling, the software update
#         worker, the CLI's box verbs and the GUI's box operations
#   scripts/sanitize.sh [asan|tsan|all]
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
jobs=$(nproc)
supp=$PWD/tests/sanitizers
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

if [ "$what" = asan ] || [ "$what" = all ]; then
  scripts/configure-asan.sh build-asan
  cmake --build build-asan -j"$jobs"
  # The package test builds a .deb of sanitizer programs; the normal run covers it.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$supp/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^package_'
fi

if [ "$what" = tsan ] || [ "$what" = all ]; then
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DCHANFORGE_TSAN=ON \
    -DCHANFORGE_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  threaded='^(core_link_|core_tools_|core_swupdate_|core_settings_|boxsim_|cli_|gui_link_|gui_tools_|gui_swupdate_|gui_settings_)'
  targets=$(ctest --test-dir build-tsan -N | sed -n 's/^ *Test *#[0-9]*: //p' | grep -E "$threaded")
  cmake --build build-tsan -j"$jobs" --target chanforge-cli chanforge-boxsim $targets
  TSAN_OPTIONS="suppressions=$supp/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" -R "$threaded"
fi
