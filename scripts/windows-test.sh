#!/usr/bin/env bash
# The Windows build, tested under Wine:
#  1. cross-builds the core, the command line and their tests with mingw-w64
#     into build-win/ (the windows-cross preset), through ccache when it is
#     installed,
#  2. runs the core and command-line tests that need no pseudo-terminal as one
#     Windows program (ctest runs it through scripts/wine-run.sh); with
#     --package also the zip and the installer, installed silently under Wine,
#  3. runs the real chanforge-cli.exe against the Linux stand-in through a
#     Wine COM port (COM1: $WINEPREFIX/dosdevices/com1 leads to the stand-in) and
#     compares what it got with the same verbs run by the Linux program. The
#     stand-in runs at the box's line speed. A box of type 2 (115200 baud)
#     holds a full list (1998 channel slots), one of type 1 (38400 baud) a
#     list of three channels; --full-lists gives type 1 the full list too,
#     in the old format (two minutes more), --small-lists gives both the
#     small one.
# Step 3 needs the Linux build in build/ (scripts/build.sh).
#   scripts/windows-test.sh [--no-box] [--package] [--small-lists|--full-lists]
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
box_part=yes package=no full_on=2 # the box types that get the full list
for arg; do
  case $arg in
  --no-box) box_part=no ;;
  --package) package=yes ;;
  --small-lists) full_on= ;;
  --full-lists) full_on="1 2" ;;
  *)
    echo "usage: scripts/windows-test.sh [--no-box] [--package] [--small-lists|--full-lists]" >&2
    exit 2
    ;;
  esac
done
scripts/install-deps.sh windows
source scripts/compiler-cache.sh

cmake --preset windows-cross "${launcher[@]}" >/dev/null
cmake --build build-win -j"$(nproc)"
ctest --test-dir build-win --output-on-failure -LE '^package$'
if [ $package = yes ]; then
  ctest --test-dir build-win --output-on-failure -L '^package$'
fi

[ $box_part = no ] && exit 0

export WINEPREFIX=${WINEPREFIX:-$top/build-win/wine}
work=$(mktemp -d)
boxsim=
cleanup() {
  [ -n "$boxsim" ] && kill "$boxsim" 2>/dev/null && wait "$boxsim" 2>/dev/null
  [ -n "${wineserver:-}" ] && timeout 60 "$wineserver" -k >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# Wine makes $WINEPREFIX/dosdevices/com1 a link to /dev/ttyS0 whenever it
# starts, unless its Ports key names another device for COM1: the stand-in's
# link, so that com1 leads through it to the stand-in's pseudo-terminal.
# Every Wine call has a time limit: a program waiting on a port that never
# answers must fail the run, not hang it.
link=$top/build-win/box-com1
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
timeout 120 scripts/wine-run.sh reg add 'HKLM\Software\Wine\Ports' /v COM1 /d "$link" /f >/dev/null
wineserver=${wine%/*}/wineserver
timeout 60 "$wineserver" -k >/dev/null 2>&1 || true # the mapping is read when Wine starts
# One Wine server for the whole run, its output kept apart: it takes the
# stand-in's terminal as its own, and when a stand-in ends, the hang-up
# makes it print all its objects.
"$wineserver" -p 2>"$work/wineserver.log"
win_cli() { timeout 300 scripts/wine-run.sh build-win/cli/chanforge-cli.exe "$@"; }
linux_cli() { timeout 300 build/cli/chanforge-cli "$@"; }

start_box() {
  rm -f "$link"
  build/boxsim/chanforge-boxsim --link "$link" "$@" >"$work/boxsim.out" &
  boxsim=$!
  for _ in $(seq 50); do
    [ -L "$link" ] && return 0
    sleep 0.1
  done
  echo "the stand-in did not start" >&2
  return 1
}
stop_box() {
  kill "$boxsim"
  wait "$boxsim" 2>/dev/null || true
  boxsim=
}

fail=0
same() { # what, file a, file b
  if [ -s "$2" ] && cmp -s "$2" "$3"; then
    echo "same: $1"
  else
    echo "DIFFERENT: $1" >&2
    diff <(od -c "$2" | head -20) <(od -c "$3" | head -20) >&2 || true
    fail=1
  fi
}
# A list as JSON without its text line, which holds the minute it was saved:
# the two programs download one after the other.
dump() { linux_cli dump "$1" | grep -v '^  "text": '; }

# The full list (1998 channel slots, 300 transponders, 50 satellites): a
# box of type 1 holds it in the old format, one of type 2 in the new. It
# takes the Windows device through long replies and many blocks, where a
# read that ends early shows. The small list (new format, favourites) is
# held in the new format by both. The stand-in sends at the box's line speed
# and reads no faster than the line.
for type in 1 2; do
  if [ "$type" = 1 ]; then
    box=(--box-type 1 --baud 38400 --pace-input)
  else
    box=(--box-type 2 --baud 115200 --pace-input)
  fi
  if [[ " $full_on " == *" $type "* ]]; then
    list=fuzz/corpus/list_file/old_full.cxf
    [ "$type" = 1 ] && box+=(--format 0)
  else
    list=tests/fixtures/model/small_new.cxf
  fi
  # Download, the version text and a teletext page from one stand-in, each
  # verb by both programs.
  start_box "${box[@]}" --list "$list" --version-text "CF-TEST $type" --teletext-mode 2
  for who in win linux; do
    # Wine takes a path from the root as one on drive Z:, which is /.
    if [ $who = win ]; then port=COM1; run=win_cli; else port=$link; run=linux_cli; fi
    $run --box-type "$type" download --port "$port" "$work/$who.cxf" || fail=1
    dump "$work/$who.cxf" >"$work/$who.json" || fail=1
    # Text on a Windows console ends its lines with CR LF.
    { $run --box-type "$type" version --port "$port" || fail=1; } | tr -d '\r' >"$work/$who.version"
    $run --box-type "$type" teletext --port "$port" 100 "$work/$who.ttx" || fail=1
  done
  stop_box
  same "download, box type $type" "$work/win.json" "$work/linux.json"
  same "version, box type $type" "$work/win.version" "$work/linux.version"
  same "teletext page 100, box type $type" "$work/win.ttx" "$work/linux.ttx"

  # Upload: what the stand-in stores from each program.
  for who in win linux; do
    rm -f "$work/$who.stored.cxf"
    start_box "${box[@]}" --list "$list" --store "$work/$who.stored.cxf"
    if [ $who = win ]; then port=COM1; run=win_cli; else port=$link; run=linux_cli; fi
    $run --box-type "$type" upload --no-backup --port "$port" "$list" || fail=1
    stop_box
    dump "$work/$who.stored.cxf" >"$work/$who.stored.json" || fail=1
  done
  same "upload, box type $type" "$work/win.stored.json" "$work/linux.stored.json"
done
exit $fail
