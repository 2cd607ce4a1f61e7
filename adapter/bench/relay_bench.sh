#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Relay throughput and round-trip latency of enginewrap, with `cat` as the engine.
# Not part of the test suite. Usage: relay_bench.sh BUILD_DIR [RUNS]
# Prints the median wall time of RUNS runs for each case.
set -eu
build=${1:?usage: relay_bench.sh BUILD_DIR [RUNS]}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$build/enginewrap" "$work/plain"
cp "$build/enginewrap" "$work/rules"
printf '[general]\ncommand = "cat"\n' > "$work/plain.toml"
{
    printf '[general]\ncommand = "cat"\n'
    for i in 0 1 2 3 4 5 6 7 8 9; do
        printf '[[replace_output]]\nfind = "^info depth (\\\\d+) never%s"\nreplace_with = "x"\n' "$i"
    done
} > "$work/rules.toml"

# One million lines of 60 bytes (59 characters and the line feed).
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "info depth %2d seldepth 30 score cp 25 nodes %9d pv e2e4 e7\n", i % 40, i }' \
    > "$work/lines.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

time_runs() {  # label, command...
    label=$1; shift
    for _ in $(seq "$runs"); do
        start=$(date +%s.%N)
        "$@" < "$work/lines.txt" > "$work/out.txt"
        end=$(date +%s.%N)
        echo "$end - $start" | bc
    done | median | awk -v l="$label" '{ printf "%-32s median %.3f s  (%.0f lines/s)\n", l, $1, 1000000 / $1 }'
    cmp -s "$work/lines.txt" "$work/out.txt" || echo "  output differs from input!"
}

time_runs "cat alone" cat
time_runs "enginewrap, no rules" "$work/plain"
time_runs "enginewrap, ten rules" "$work/rules"

# Round trip of one line: a GUI writes a line and waits for the echo, 1000 times.
cat > "$work/pingpong.py" <<'PY'
import statistics, subprocess, sys, time
p = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
samples = []
for i in range(1000):
    t = time.perf_counter()
    p.stdin.write(b"isready\n")
    p.stdout.readline()
    samples.append(time.perf_counter() - t)
p.stdin.write(b"quit\n")
p.wait()
print("round trip of one line           median %.1f us  (p90 %.1f us)" % (
    statistics.median(samples) * 1e6, statistics.quantiles(samples, n=10)[8] * 1e6))
PY
python3 "$work/pingpong.py" "$work/plain"
