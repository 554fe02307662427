#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test but the Debian
# package's (label package: ctest --test-dir build -L package, or .ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# The tests mostly wait for timers and the serial line (the whole run takes
# seconds of CPU time), so four run at a time per core.
ctest --test-dir build --output-on-failure -j"$(($(nproc) * 4))" -LE '^package$'
