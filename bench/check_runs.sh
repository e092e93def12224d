#!/usr/bin/env bash
# Runs each benchmark once, at its smallest size, as a check that it still
# runs: each must complete and print its figures. Untimed: what the figures
# say is for the benchmarks' readers, not for this check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
number='[0-9]+(\.[0-9]+)?'

expect() {  # name, its output, then patterns (extended regular expressions) that some line must match
  local name=$1 output=$2 pattern
  shift 2
  for pattern in "$@"; do
    grep -Eq "$pattern" <<<"$output" || { printf '%s printed no figure like /%s/:\n%s\n' "$name" "$pattern" "$output" >&2; exit 1; }
  done
  echo "check_runs.sh: $name ran and printed its figures"
}

# Each output is taken whole first, so that a benchmark that fails stops the check.
output=$(scripts/bench --benchmark_min_time=0.001)
expect LangStore_bench "$output" \
  "^BM_LoadImage +$number us" "^BM_Text +$number ns"
output=$(BENCH_ROUNDS=1 bench/extraction_bench.sh 1)
expect extraction_bench.sh "$output" \
  "^ +1 MB: extraction +$number ms +cp -r +$number ms +ratio $number .* digest +$number ms +window never shown +$number ms .* peak anonymous memory [0-9]+ kB"
output=$(python3 bench/startup_bench.py 1)
expect startup_bench.py "$output" \
  "^patch.exe -update, start to progress window: median [0-9]+ ms" "^bare window: median [0-9]+ ms" \
  "^bare window with the installer's manifest: median [0-9]+ ms" \
  "^ratio to the bare window with the installer's manifest: median of rounds $number"
