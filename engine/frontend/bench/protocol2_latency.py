#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How fast the engine answers a protocol-2 client that is waiting.

Usage: engine/frontend/bench/protocol2_latency.py BUILD_DIR [ROUNDS] [PROGRAM]

Four waits, each measured ROUNDS times (default 8) from writing the line to
reading the answer:
  pong idle        "ping" while the engine waits for the opponent
  pong pondering   "ping" while it ponders (answered at once, pondering goes on)
  quit searching   "quit" in the middle of a long search of its own, to the end
                   of the program
  quit pondering   "quit" while it ponders, to the end of the program
Clients give an engine half a second after "quit" (PyChess) and count a pong
that takes 15 s as a stall (cutechess). Prints the median and the longest wait
of each. PROGRAM (default "velmora") may name another program of the build,
or "wine:velmora.exe" for the Windows build under Wine.
"""
import os
import statistics
import sys
import tempfile
import time

from engine_process import Engine, program_command, timed


def start(command, directory):
    engine = Engine(command, directory)
    engine.send("xboard\nprotover 2\n")
    engine.wait_for("feature done=1\n")
    return engine


def ponder(engine):
    """The engine plays Black, moves and ponders on White's reply."""
    engine.send("new\nhard\npost\nst 1\nusermove e2e4\n")
    engine.wait_for("Hint: ")
    engine.wait_for("\n")
    time.sleep(0.5)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 8
    command = program_command(build, sys.argv[3] if len(sys.argv) > 3 else "velmora")
    waits = {"pong idle": [], "pong pondering": [], "quit searching": [], "quit pondering": []}
    with tempfile.TemporaryDirectory() as directory:
        for r in range(rounds):
            engine = start(command, directory)
            waits["pong idle"].append(timed(lambda: engine.send("ping %d\n" % r), lambda: engine.wait_for("pong %d\n" % r)))
            ponder(engine)
            waits["pong pondering"].append(timed(lambda: engine.send("ping 1%d\n" % r),
                                                 lambda: engine.wait_for("pong 1%d\n" % r)))
            waits["quit pondering"].append(timed(lambda: engine.send("quit\n"), engine.wait_for_end))

            engine = start(command, directory)
            engine.send("new\npost\nst 600\ngo\n")
            engine.wait_for("\n")  # the first thinking line, half a second into the search
            waits["quit searching"].append(timed(lambda: engine.send("quit\n"), engine.wait_for_end))
    for name, values in waits.items():
        print("%-15s median %6.3f s   longest %6.3f s   (%d rounds)" % (name, statistics.median(values), max(values),
                                                                       len(values)))


if __name__ == "__main__":
    main()
