#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks: Quorvel against a plain-Win32 baseline, both built by
# the same toolchain and run alternately in this one invocation. Each prints its ratio last.
set -euo pipefail
# shellcheck source=prepare.sh
source "$(dirname "${BASH_SOURCE[0]}")/prepare.sh" --quiet-build
bench="$build/bench"
runs=${QV_BENCH_RUNS:-15}
cycles=${QV_BENCH_CYCLES:-2000}
rounds=${QV_BENCH_ROUNDS:-7}
memory_cycles=${QV_BENCH_MEMORY_CYCLES:-100000}

value() { timeout 600 "${pin[@]}" wine "$@" 2>/dev/null | tr -d '\r' | awk '{print $NF}' | tail -n 1; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# Start-up and a key cycle are mostly round trips between the program, Wine's server and the X
# server. Spread over many cores, each round trip may wait for a sleeping core to wake, and the
# times of either program then swing by half from one run to the next. So Wine's server, its
# services and both programs share one core here, and the programs take turns.
core=$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
wineserver -k </dev/null >/dev/null 2>&1 || true
taskset -c "$core" wineserver -p </dev/null >/dev/null 2>&1 || true
timeout 60 taskset -c "$core" wine cmd /c exit </dev/null >/dev/null 2>&1 || true
pin=(taskset -c "$core")

echo "== size: Quorvel.exe $(stat -c %s "$build/Quorvel.exe") bytes"

echo "== start-up: process creation to the end of the first paint, median of $runs runs, on core $core"
q=() b=()
for _ in $(seq 1 "$runs"); do
  q+=("$(value "$bench/quorvel_bench.exe" startup)")
  b+=("$(value "$bench/baseline.exe" startup)")
done
qm=$(printf '%s\n' "${q[@]}" | median) bm=$(printf '%s\n' "${b[@]}" | median)
echo "quorvel ${qm} us, baseline ${bm} us"
awk -v q="$qm" -v b="$bm" 'BEGIN {printf "startup ratio %.3f (target <= 1.10)\n", q / b}'

echo "== keystroke: key press, character and release making four bytes, then Backspace;" \
  "median of $rounds rounds of $cycles cycles"
q=() b=()
for _ in $(seq 1 "$rounds"); do
  q+=("$(value "$bench/quorvel_bench.exe" keys "$cycles")")
  b+=("$(value "$bench/baseline.exe" keys "$cycles")")
done
echo "quorvel rounds: ${q[*]}"
echo "baseline rounds: ${b[*]}"
qk=$(printf '%s\n' "${q[@]}" | median) bk=$(printf '%s\n' "${b[@]}" | median)
echo "quorvel ${qk} us per cycle, baseline ${bk} us per cycle (medians)"
awk -v q="$qk" -v b="$bk" 'BEGIN {printf "keystroke ratio %.3f (target <= 2.0)\n", q / b}'

echo "== memory: $memory_cycles cycles against the state after the first 100"
timeout 1200 "${pin[@]}" wine "$bench/quorvel_bench.exe" memory "$memory_cycles" 2>/dev/null | tr -d '\r'
