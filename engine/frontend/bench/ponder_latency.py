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
import select
import statistics
import subprocess
import sys
import tempfile
import time


class Engine:
    def __init__(self, program, directory):
        self.process = subprocess.Popen([program, "-l-", "-b-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        bufsize=0, cwd=directory)
        self.pending = b""

    def send(self, text):
        self.process.stdin.write(text.encode())

    def wait_for(self, token, timeout=120):
        end = time.time() + timeout
        while token not in self.pending:
            ready, _, _ = select.select([self.process.stdout], [], [], max(0, end - time.time()))
            if not ready:
                raise RuntimeError("no %r within %d s" % (token, timeout))
            data = os.read(self.process.stdout.fileno(), 65536)
            if not data:
                raise RuntimeError("the engine ended")
            self.pending += data
        self.pending = self.pending[self.pending.index(token) + len(token):]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    with tempfile.TemporaryDirectory() as directory:
        engine = Engine(os.path.abspath(os.path.join(sys.argv[1], "velmora")), directory)
        engine.send("xboard\nlevel 0 2 0\nhard\npost\n")
        waits = []
        for i in range(rounds):
            engine.send("new\nforce\ne2e4\ngo\n")
            engine.wait_for(b"Hint: ")
            time.sleep(1.5)
            start = time.time()
            engine.send("a2a3\n" if i % 2 else "h2h3\n")
            engine.wait_for(b"your move is")
            waits.append(time.time() - start)
            engine.send("force\n# round %d\n" % i)
            engine.wait_for(b"# round %d" % i)
        engine.send("quit\n")
        engine.process.wait()
    print("move noticed while pondering: median %.3f s, longest %.3f s over %d moves"
          % (statistics.median(waits), max(waits), rounds))


if __name__ == "__main__":
    main()
