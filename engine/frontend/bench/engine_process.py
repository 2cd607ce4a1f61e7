# SPDX-License-Identifier: GPL-3.0-or-later
"""The engine as the latency benchmarks drive it: a program of the build over
pipes, the lines written to it, and waits for what it prints, each with a
deadline."""
import os
import select
import subprocess
import time


def program_command(build, program="velmora"):
    """The command that starts PROGRAM of the build: "wine:velmora.exe" is the
    Windows build's program under Wine."""
    if program.startswith("wine:"):
        return ["wine", os.path.join(build, program[5:])]
    return [os.path.join(build, program)]


class Engine:
    """The engine without learning file and book, in DIRECTORY."""

    def __init__(self, command, directory):
        self.process = subprocess.Popen(command + ["-l-", "-b-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, bufsize=0, cwd=directory)
        self.pending = b""

    def send(self, text):
        self.process.stdin.write(text.encode())

    def wait_for(self, token, timeout=120):
        """Reads until TOKEN comes, and on from just after it."""
        token = token.encode()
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

    def wait_for_end(self, timeout=60):
        self.process.stdin.close()
        self.process.wait(timeout)


def timed(action, wait):
    """Seconds from the start of ACTION to the end of WAIT."""
    begin = time.time()
    action()
    wait()
    return time.time() - begin
