#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How fast the engine answers a UCI client, and how it keeps its time.

Usage: engine/frontend/bench/uci_latency.py BUILD_DIR [ROUNDS] [PROGRAM]

Each figure is measured ROUNDS times (default 8), from writing the line to
reading the answer:
  readyok idle        "isready" while nothing runs
  readyok searching   "isready" during an infinite search (which goes on)
  bestmove at stop    "stop" during an infinite search, to its "bestmove"
  bestmove at hit     "ponderhit" with 0.1 s on the clock, to the "bestmove" (the
                      allocation keeps 0.1 s for the move's way back, so the
                      search stops at once)
  quit searching      "quit" during an infinite search, to the end of the program
  quit pondering      "quit" during a ponder search, to the end of the program
  position 300 plies  "position startpos moves" with 300 plies and "isready",
                      less the idle "readyok": the set-up alone
  movetime 1 s        "go movetime 1000" to its "bestmove", as the client sees it
The issue's bounds: "quit" within 0.5 s, "stop" within 0.1 s, a move of a
300-ply list in well under a millisecond, a "movetime" search within its
time. Prints the median and the longest of each. PROGRAM (default "velmora")
may name another program of the build, or "wine:velmora.exe" for the Windows
build under Wine.
"""
import os
import statistics
import sys
import tempfile
import time

from engine_process import Engine, program_command, timed

KNIGHT_DANCE = " g1f3 g8f6 f3g1 f6g8" * 75  # 300 plies


def start(command, directory):
    engine = Engine(command, directory)
    engine.send("uci\n")
    engine.wait_for("uciok\n")
    engine.send("isready\n")
    engine.wait_for("readyok\n")
    return engine


def searching(engine, go="go infinite\n"):
    engine.send("position startpos moves e2e4\n" + go)
    engine.wait_for("info depth 6 ")
    time.sleep(0.3)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    command = program_command(build, sys.argv[3] if len(sys.argv) > 3 else "velmora")
    waits = {name: [] for name in ("readyok idle", "readyok searching", "bestmove at stop", "bestmove at hit",
                                   "quit searching", "quit pondering", "position 300 plies", "movetime 1 s")}
    ready = lambda engine: (lambda: engine.send("isready\n"), lambda: engine.wait_for("readyok\n"))
    with tempfile.TemporaryDirectory() as directory:
        for r in range(rounds):
            engine = start(command, directory)
            idle = timed(*ready(engine))
            waits["readyok idle"].append(idle)
            whole = timed(lambda: engine.send("position startpos moves" + KNIGHT_DANCE + "\nisready\n"),
                          lambda: engine.wait_for("readyok\n"))
            waits["position 300 plies"].append(max(whole - idle, 0))
            searching(engine)
            waits["readyok searching"].append(timed(*ready(engine)))
            waits["bestmove at stop"].append(timed(lambda: engine.send("stop\n"), lambda: engine.wait_for("bestmove ")))
            engine.wait_for("\n")
            searching(engine, "go ponder wtime 100 btime 100\n")
            waits["bestmove at hit"].append(timed(lambda: engine.send("ponderhit\n"),
                                                  lambda: engine.wait_for("bestmove ")))
            engine.wait_for("\n")
            engine.send("position startpos moves d2d4\n")
            waits["movetime 1 s"].append(timed(lambda: engine.send("go movetime 1000\n"),
                                               lambda: engine.wait_for("bestmove ")))
            engine.wait_for("\n")
            searching(engine)
            waits["quit searching"].append(timed(lambda: engine.send("quit\n"), engine.wait_for_end))

            engine = start(command, directory)
            searching(engine, "go ponder wtime 60000 btime 60000\n")
            waits["quit pondering"].append(timed(lambda: engine.send("quit\n"), engine.wait_for_end))
    for name, values in waits.items():
        print("%-19s median %7.4f s   longest %7.4f s   (%d rounds)" % (name, statistics.median(values), max(values),
                                                                         len(values)))


if __name__ == "__main__":
    main()
