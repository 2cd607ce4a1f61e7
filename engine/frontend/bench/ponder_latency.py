#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long a pondering engine takes to notice the opponent's move.

Usage: engine/frontend/bench/ponder_latency.py BUILD_DIR [ROUNDS]

The engine plays Black, ponders on White's reply, and after a second and a half
gets a move it did not expect; the time from writing that move to its "your
move is" line is the wait the input poll adds to every pondered move (it counts
on the engine's clock). Prints the median and the longest wait.
"""
import os
import statistics
import sys
import tempfile
import time

from engine_process import Engine, program_command


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    with tempfile.TemporaryDirectory() as directory:
        engine = Engine(program_command(os.path.abspath(sys.argv[1])), directory)
        engine.send("xboard\nlevel 0 2 0\nhard\npost\n")
        waits = []
        for i in range(rounds):
            engine.send("new\nforce\ne2e4\ngo\n")
            engine.wait_for("Hint: ")
            time.sleep(1.5)
            start = time.time()
            engine.send("a2a3\n" if i % 2 else "h2h3\n")
            engine.wait_for("your move is")
            waits.append(time.time() - start)
            engine.send("force\n# round %d\n" % i)
            engine.wait_for("# round %d" % i)
        engine.send("quit\n")
        engine.process.wait()
    print("move noticed while pondering: median %.3f s, longest %.3f s over %d moves"
          % (statistics.median(waits), max(waits), rounds))


if __name__ == "__main__":
    main()
