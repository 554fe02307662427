#!/bin/bash
# Times the real command line printing a full TV list (every slot used) to
# PDF as a script would run it: process start, Qt, fonts and painting.
# The list is the stand-in's sample list (downloaded once) with its channels
# replaced by a generated DVB2000 list of one TV channel per slot.
# usage: bench/print_pdf.sh [BUILD_DIR] [RUNS]   (default build, 5)
set -euo pipefail
build=${1:-build}
runs=${2:-5}
cli="$build/cli/chanforge-cli"
work=$(mktemp -d)
sim_pid=
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; rm -rf "$work"' EXIT

"$build/boxsim/chanforge-boxsim" --link "$work/tty" >/dev/null &
sim_pid=$!
for _ in $(seq 50); do [ -e "$work/tty" ] && break; sleep 0.1; done
"$cli" download --port "$work/tty" "$work/sample.cxf" >/dev/null
kill "$sim_pid"; wait "$sim_pid" 2>/dev/null || true; sim_pid=

python3 - "$work/full.dvb" <<'PY'
import struct, sys
out = bytearray()
for i in range(2000):
    r = bytearray(64)
    r[0:4] = b"DVSO"
    struct.pack_into(">HHH", r, 8, 10700 + (i % 50) * 7, 27500, 0)
    struct.pack_into(">HHH", r, 16, 100 + i % 4000, 101, 100)
    r[27] = 1
    name = ("Programme %04d HD" % i).encode()
    r[32:32 + len(name)] = name
    out += r
open(sys.argv[1], "wb").write(out)
PY
"$cli" import-dvb "$work/sample.cxf" "$work/full.dvb" "$work/full.cxf" 2>/dev/null

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$cli" print "$work/full.cxf" "$work/out.pdf"
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
done
pages=$(pdfinfo "$work/out.pdf" | awk '/^Pages:/ {print $2}')
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
echo "runs: ${times[*]} ms; pages: $pages; median: $median ms; max: ${sorted[$(( runs - 1 ))]} ms"
[ "$median" -lt 2000 ]
