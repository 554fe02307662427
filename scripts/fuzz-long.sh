#!/usr/bin/env bash
# Long fuzz runs: builds the targets alone, optimised (-O2, assertions kept)
# with AddressSanitizer + UBSan, in build-fuzz/, and runs each named target
# (default: all) until it has executed RUNS inputs or SECONDS have passed,
# whichever comes first. Each target keeps its grown corpus in
# build-fuzz/corpus/<name>, so a second run goes on where the first stopped.
# Every output line of a run is stamped with the seconds since its start; the
# summary gives the executions, the rate and when coverage (edges, and
# features) last grew.
#   scripts/fuzz-long.sh RUNS SECONDS [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:?RUNS}
secs=${2:?SECONDS}
shift 2
dir=build-fuzz
scripts/install-deps.sh
source scripts/compiler-cache.sh
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DCHANFORGE_SANITIZE=ON -DCHANFORGE_BUILD_FUZZ=ON \
  -DCHANFORGE_BUILD_GUI=OFF -DCHANFORGE_BUILD_TESTS=OFF -DCHANFORGE_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fuzz-targets
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*_fuzz.cpp; do
    name=$(basename "$src" _fuzz.cpp)
    targets+=("$name")
  done
fi
mkdir -p "$dir/artifacts"
failed=()
for name in "${targets[@]}"; do
  if [ ! -x "$dir/fuzz/${name}_fuzz" ] || [ ! -d "fuzz/corpus/$name" ]; then
    echo "$name: no such fuzz target (or no seed corpus fuzz/corpus/$name)" >&2
    failed+=("$name")
    continue
  fi
  work=$dir/corpus/$name
  mkdir -p "$work"
  cp -rn "fuzz/corpus/$name"/. "$work"/
  log=$dir/artifacts/${name}_long.log
  start=$(date +%s)
  status=0
  "$dir/fuzz/${name}_fuzz" -runs="$runs" -max_total_time="$secs" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-" "$work" 2>&1 |
    while IFS= read -r line; do echo "$(($(date +%s) - start)) $line"; done >"$log" ||
    status=$?
  execs=$(sed -n 's/.*stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/.*stat::average_exec_per_sec: *//p' "$log")
  # Coverage grew where the edge count ("cov:") or the feature count ("ft:",
  # edges and how often they ran) reached a new high.
  grew=$(awk '{ for (i = 1; i < NF; ++i) {
                  if ($i == "cov:" && $(i + 1) + 0 > cov) { cov = $(i + 1) + 0; covAt = $1 }
                  if ($i == "ft:" && $(i + 1) + 0 > ft) { ft = $(i + 1) + 0; ftAt = $1 } } }
              END { printf "edges %d last grew at %d s, features %d at %d s", cov, covAt, ft, ftAt }' "$log")
  echo "$name: exit $status, ${execs:-?} executions in $(($(date +%s) - start)) s (${rate:-?}/s); $grew"
  [ "$status" -eq 0 ] || { tail -n 40 "$log"; failed+=("$name"); }
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
