#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on its built-in demo
# (sample list and box stand-in on a pseudo-terminal).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/gui/chanforge --demo "$@"
