#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test but the Debian
# package's (label package: ctest --test-dir build -L package, or .ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# The tests mostly wait for timers and the serial line (the whole run takes
# seconds of CPU time), so two run at a time per core; more made the
# scaled-down box time-outs of the link tests race the scheduler.
ctest --test-dir build --output-on-failure -j"$(($(nproc) * 2))" -LE '^package$'
