#!/usr/bin/env bash
# Runs a Windows program under Wine: the emulator of the cross build
# (cmake/mingw-w64-x86_64.cmake) and of scripts/windows.sh.
#   scripts/wine-run.sh PROGRAM.exe [arguments...]
# WINEPREFIX defaults to build-win/wine; a missing prefix is created first,
# without a display, so that Wine asks nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build-win/wine}
export WINEDEBUG=${WINEDEBUG:--all}
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # One creator at a time (ctest may start several programs at once). No Mono
  # or Gecko installers: nothing here needs them, and they would wait for an
  # answer.
  (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] ||
      env -u DISPLAY WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i >/dev/null 2>&1
  ) 9>"$WINEPREFIX/.create.lock"
fi
exec env -u DISPLAY "$wine" "$@"
