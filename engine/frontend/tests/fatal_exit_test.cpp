// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/fatal_exit.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <csignal>

namespace {

// The front end ends the program as the fatal condition says: its message on
// its stream, then its status or an abort.
TEST(FatalExit, EndsAsTheConditionSays) {
#ifdef _WIN32
  GTEST_SKIP() << "death tests run on Linux";
#else
  const FatalError corruptBook("Velmora error: Opening book corrupted.\n", FatalStream::StandardError, 2);
  EXPECT_EXIT(ExitOnFatalError(corruptBook), ::testing::ExitedWithCode(2), "^Velmora error: Opening book corrupted.\n$");

  // A message for standard output: standard error stays empty, and standard
  // output, sent where the death test looks, holds it.
  const FatalError noCache("cannot alloc static eval cache!\n", FatalStream::StandardOutput, 0);
  EXPECT_EXIT(ExitOnFatalError(noCache), ::testing::ExitedWithCode(0), "^$");
  EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), ExitOnFatalError(noCache)), ::testing::ExitedWithCode(0),
              "^cannot alloc static eval cache!\n$");

  const FatalError check("evaluation check: knights of white: kept 1, computed 2 in 8/8/8/8/8/8/8/K6k w\n",
                         FatalStream::StandardError, 0, FatalEnd::Abort);
  EXPECT_EXIT(ExitOnFatalError(check), ::testing::KilledBySignal(SIGABRT), "^evaluation check: knights of white");
#endif
}

}  // namespace
