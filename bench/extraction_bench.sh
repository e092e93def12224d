#!/usr/bin/env bash
# Extraction speed and memory under wine64, side by side with cp -r.
#   bench/extraction_bench.sh [MB ...]        (default: 40 200)
# For each size: generates a file of random bytes under each of the table's
# paths (outside the repository, in $BENCH_DIR, default /tmp/patch-bench),
# builds extraction_bench.exe for x86_64 with -DPAYLOAD_DIR pointing at them,
# then runs three rounds ($BENCH_ROUNDS) of the extraction (the progress window shown under
# Xvfb, timed from the worker's start to its end) and of cp -r of the
# same folder to the same disk. Prints the medians, their ratio, the median
# time the digest alone takes over the payload (part of the extraction's
# time), the extraction with its window made but never shown (what the
# window's paints add is the difference), and the largest anonymous (private)
# memory of the Wine process, sampled every 10 ms. A failed extraction stops
# the script with its error.
# The extraction flushes each file to the disk before it moves it into place;
# cp -r does not, so the flush of cp's copies (sync FILE...) is shown beside.
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"; fi
root=$(cd "$(dirname "$0")/.." && pwd)
work=${BENCH_DIR:-/tmp/patch-bench}
[ $# -gt 0 ] && sizes=("$@") || sizes=(40 200)
host="$root/out/host"
[ -x "$host/langtool" ] || { echo "extraction_bench.sh: run scripts/build first (it makes $host/langtool)" >&2; exit 1; }
# The prefix stays between runs, as the payloads do.
[ -d "$work/prefix" ] || "$root/cmake/wine-prefix.sh" "$work/prefix" "$work/home"
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver  # as the test harness: not on PATH
"$wineserver" -p  # one server for all rounds, so no round pays for its start
trap '"$wineserver" -k' EXIT  # and none left behind, however the script ends

# The table paths, '\' made '/'.
names=$(PYTHONPATH="$root/tools/payloadtable" python3 -c \
  'from payload_table import read_table; print("\n".join(n.replace("\\", "/") for _, n in read_table()))')

make_payload() {  # folder, total bytes: one near-equal file of random bytes for each table path
  local dir=$1 total=$2 count i=0 each marker
  count=$(wc -l <<<"$names")
  each=$((total / count))
  # Made again when the table changes, so the folder always holds its files.
  marker="$dir.complete-$total-$(md5sum <<<"$names" | cut -c1-8)"
  [ -f "$marker" ] && return
  rm -rf "$dir"
  while IFS= read -r name; do
    mkdir -p "$dir/$(dirname "$name")"
    i=$((i + 1))
    head -c $((i == count ? total - (count - 1) * each : each)) /dev/urandom >"$dir/$name"
  done <<<"$names"
  touch "$marker"
}

rounds=${BENCH_ROUNDS:-3}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Each timed step starts on a quiet disk: the removal of the last round's
# copies (and, on a disk mounted with discard, their trimming) and whatever
# the step before left unwritten are done first, not billed to the next step.
quiet_disk() { sync; }
now_ms() { awk -v ns="$(date +%s%N)" 'BEGIN { printf "%.1f", ns / 1e6 }'; }

extract_once() {  # exe, target folder[, hidden]; prints "ms digest_ms error peak_anonymous_kB"
  "$wine" "$1" "Z:${2//\//\\}" ${3:+"$3"} >"$work/run.log" 2>/dev/null &
  local pid=$! peak
  # One sampling process for the whole run: a shell loop would start two
  # programs every 10 ms, and on two cores they take time from the run.
  peak=$(python3 - "$pid" <<'PY'
import sys, time
peak = 0
while True:
    try:
        with open(f"/proc/{sys.argv[1]}/status") as status:
            fields = dict(line.split(":", 1) for line in status)
    except OSError:
        break
    if fields["State"].split()[0] == "Z":  # ended, not yet reaped
        break
    peak = max(peak, int(fields.get("RssAnon", "0 kB").split()[0]))
    time.sleep(0.01)
print(peak)
PY
)
  wait "$pid"
  echo "$(awk '{ print $4, $8, $6 }' "$work/run.log") $peak"
}

succeeded() {  # the error a run printed: a failed extraction times nothing worth having
  [ "$1" = 0 ] || { echo "extraction_bench.sh: the extraction failed (error ${1:-none}, $(cat "$work/run.log"))" >&2; exit 1; }
}

run_size() {  # MB
  local mb=$1 payload="$work/payload-$1" build="$root/out/build/bench$1"
  make_payload "$payload" $(($1 * 1000000))
  cmake --no-warn-unused-cli -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DPATCH_BENCH=ON -DPAYLOAD_DIR="$payload" \
    -DLANGTOOL="$host/langtool" >/dev/null
  cmake --build "$build" -j 2 --target extraction_bench >/dev/null
  local ours=() theirs=() flushes=() digests=() peaks=() unpainted=() ms digest error peak t0 t1
  for ((round = 0; round < rounds; ++round)); do
    rm -rf "$work/out-ours" "$work/out-cp"
    quiet_disk
    read -r ms digest error peak < <(extract_once "$build/bench/extraction_bench.exe" "$work/out-ours")
    succeeded "$error"
    ours+=("$ms") digests+=("$digest") peaks+=("$peak")
    rm -rf "$work/out-ours"
    quiet_disk
    read -r ms digest error peak < <(extract_once "$build/bench/extraction_bench.exe" "$work/out-ours" hidden)
    succeeded "$error"
    unpainted+=("$ms")
    quiet_disk
    t0=$(now_ms)
    cp -r "$payload" "$work/out-cp"
    t1=$(now_ms)
    find "$work/out-cp" -type f -exec sync {} +
    theirs+=("$(awk -v a="$t1" -v b="$t0" 'BEGIN { printf "%.1f", a - b }')")
    flushes+=("$(awk -v a="$(now_ms)" -v b="$t1" 'BEGIN { printf "%.1f", a - b }')")
  done
  rm -rf "$work/out-ours" "$work/out-cp"
  local a b f u
  a=$(printf '%s\n' "${ours[@]}" | median)
  u=$(printf '%s\n' "${unpainted[@]}" | median)
  b=$(printf '%s\n' "${theirs[@]}" | median)
  f=$(printf '%s\n' "${flushes[@]}" | median)
  awk -v mb="$mb" -v a="$a" -v b="$b" -v f="$f" -v u="$u" -v digest="$(printf '%s\n' "${digests[@]}" | median)" \
    -v peak="$(printf '%s\n' "${peaks[@]}" | sort -n | tail -1)" \
    -v ours="${ours[*]}" -v theirs="${theirs[*]}" 'BEGIN {
      printf "%4d MB: extraction %8.1f ms  cp -r %8.1f ms  ratio %.2f  (cp -r + its flush %8.1f ms  ratio %.2f)  digest %6.1f ms  window never shown %8.1f ms  ratio %.2f  peak anonymous memory %d kB  (rounds %s | %s)\n",
        mb, a, b, a / b, b + f, a / (b + f), digest, u, u / (b + f), peak, ours, theirs }'
}

for mb in "${sizes[@]}"; do run_size "$mb"; done
