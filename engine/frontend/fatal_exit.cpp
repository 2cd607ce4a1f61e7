// SPDX-License-Identifier: GPL-3.0-or-later
#include "fatal_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

// Writes the message to the stream it names, then aborts, leaving the status unused, or passes the
// status to EndProgram.
void ExitOnFatalError(const FatalError& fatal) {
  std::fputs(fatal.message.c_str(), fatal.stream == FatalStream::StandardError ? stderr : stdout);
  if (fatal.end == FatalEnd::Abort) std::abort();
  EndProgram(fatal.status);
}
