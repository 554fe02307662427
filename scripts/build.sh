#!/usr/bin/env bash
# Configures and builds everything into build/, through ccache when it is
# installed. Optimised (-O2) without debug information: the demo and the
# package run from this tree, and debug information made the build about a
# fifth slower (use a RelWithDebInfo tree of your own for a debugger).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
