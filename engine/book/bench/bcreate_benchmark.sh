#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Speed and peak memory of the book builder against polyglot's make-book on the
# same games: games per second and maximum resident set, the median of RUNS runs.
# Usage: engine/book/bench/bcreate_benchmark.sh BUILD_DIR [RUNS]
# Needs /usr/bin/time and /usr/games/polyglot (Debian package polyglot).
set -eu
build=$(cd "$1" && pwd)
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
games_xz="$here/../../../data/sources/games/selfplay-all.pgn.xz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xz -dc "$games_xz" > "$work/games.pgn"
games=$(grep -c '^\[Result ' "$work/games.pgn")

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One run under /usr/bin/time -v: prints "<seconds> <max RSS kB>".
measure() {
  /usr/bin/time -v "$@" > /dev/null 2> "$work/time.txt" || true
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
              /Maximum resident set size/ { m = $2 } END { print s, m }' "$work/time.txt"
}

for program in velmora polyglot; do
  : > "$work/$program.txt"
  i=0
  while [ $i -lt "$runs" ]; do
    rm -f "$work"/rbook.velmora* "$work"/sbook.velmora "$work/book.bin"
    if [ $program = velmora ]; then
      (cd "$work" && measure sh -c "'$build/velmora' bcreate < games.pgn") >> "$work/$program.txt"
    else
      (cd "$work" && measure /usr/games/polyglot make-book -pgn games.pgn -bin book.bin) >> "$work/$program.txt"
    fi
    i=$((i + 1))
  done
  seconds=$(cut -d' ' -f1 "$work/$program.txt" | median)
  memory=$(cut -d' ' -f2 "$work/$program.txt" | median)
  echo "$program: $games games, median $seconds s = $(awk "BEGIN { printf \"%.0f\", $games / $seconds }") games/s, median peak memory $memory kB (runs: $(tr '\n' ' ' < "$work/$program.txt"))"
done
