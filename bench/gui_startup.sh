#!/bin/sh
# Start-up time of the desktop program: from the process start to the first
# painted rows of the demo list, as the program itself reports it with
# --startup-time. Runs the program N times on Xvfb and N times on Qt's
# offscreen platform, prints every run, the median and the maximum, and exits
# 1 when a median is above the target (700 ms unless CHANFORGE_STARTUP_TARGET_MS
# says otherwise).
#
# Usage: bench/gui_startup.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  an existing build tree with the chanforge target built
#              (default: build/ in the source tree); this script builds nothing
#   RUNS       runs per platform (default 10)

set -u

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-10}
target=${CHANFORGE_STARTUP_TARGET_MS:-700}
exe=$build/gui/chanforge

case $runs in
'' | *[!0-9]* | 0)
    echo "gui_startup: RUNS must be a positive number, not '$runs'" >&2
    exit 2
    ;;
esac
if [ ! -x "$exe" ]; then
    echo "gui_startup: no program at $exe (build the chanforge target first)" >&2
    exit 2
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/chanforge-startup.XXXXXX") || exit 2
trap 'rm -rf "$tmp"' EXIT INT TERM

# The box model is answered in the settings, so no question stops the start.
settings=$tmp/chanforge.ini
printf '[Settings]\nBoxType=1\n' >"$tmp/settings.template"

# run_once PLATFORM: prints the program's report, or nothing when it failed.
run_once() {
    # A fresh settings file for every run, so each starts from the same state.
    cp "$tmp/settings.template" "$settings"
    case $1 in
    xvfb)
        env -u QT_QPA_PLATFORM timeout 60 \
            xvfb-run -a -s "-screen 0 1280x1024x24" \
            "$exe" --demo --settings-file "$settings" --startup-time
        ;;
    offscreen)
        QT_QPA_PLATFORM=offscreen timeout 60 \
            "$exe" --demo --settings-file "$settings" --startup-time
        ;;
    esac
}

status=0

# measure PLATFORM
measure() {
    platform=$1
    : >"$tmp/times"
    i=1
    while [ "$i" -le "$runs" ]; do
        out=$(run_once "$platform" 2>"$tmp/stderr")
        ms=$(printf '%s\n' "$out" | sed -n 's/^first-paint-ms: \([0-9][0-9]*\)$/\1/p')
        main=$(printf '%s\n' "$out" | sed -n 's/^main-entered-ms: \([0-9][0-9]*\)$/\1/p')
        if [ -z "$ms" ]; then
            echo "$platform run $i: no first-paint-ms reported" >&2
            sed 's/^/    /' "$tmp/stderr" >&2
            status=2
            return
        fi
        echo "$platform run $i: first paint ${ms} ms (main() entered at ${main:-?} ms)"
        echo "$ms" >>"$tmp/times"
        i=$((i + 1))
    done
    # Median (mean of the two middle values for an even count) and maximum.
    if ! sort -n "$tmp/times" | awk -v platform="$platform" -v target="$target" '
        { t[NR] = $1 }
        END {
            median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "%s: median %g ms, max %d ms over %d runs (target %d ms)\n",
                platform, median, t[NR], NR, target
            exit median > target
        }'; then
        echo "$platform: median above the target"
        [ "$status" -eq 0 ] && status=1
    fi
}

if command -v xvfb-run >/dev/null 2>&1; then
    measure xvfb
else
    echo "xvfb: skipped, xvfb-run is not installed" >&2
fi
measure offscreen
exit "$status"
