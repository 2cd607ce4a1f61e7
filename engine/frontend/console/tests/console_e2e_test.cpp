// SPDX-License-Identifier: GPL-3.0-or-later
// A person at a console: typed lines, Ctrl-C stopping a search when polling is
// off, and the key that ends the input. The console is a new terminal: a Linux
// program reads it in line mode and gets Ctrl-C as the interrupt signal; under
// Wine it is a Windows console, whose keys the program reads through Windows.
#include <gtest/gtest.h>

#include <string>

#include "engine_process.h"
#include "temp_folder.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  EngineProcess Start(std::vector<std::string> arguments) {
    EngineRun run;
    run.arguments = std::move(arguments);
    run.directory = directory.path().string();
    run.terminal = true;
    return EngineProcess(run);
  }

  test_support::TempFolder directory;
};

TEST_F(ConsoleTest, CtrlCStopsTheSearchAndTheConsoleReadsOn) {
  EngineProcess engine = Start({"-l-", "-b-", "-x-", "-o", "-", "60"});  // a minute a move
  ASSERT_TRUE(engine.WaitFor("[ white, 1 ]")) << engine.Output();
  engine.Send("e2e4\r");
  ASSERT_TRUE(engine.WaitFor("your move is Pe2-e4")) << engine.Output();
  // Outside a search Ctrl-C is ignored, so it is typed until the search has taken it.
  for (int tries = 0; tries < 40 && !engine.WaitFor("interrupted", 0.25); tries++) engine.Send("\x03");
  ASSERT_TRUE(engine.WaitFor("my move is", 10)) << engine.Output();
  const size_t moved = engine.Output().size();
  engine.Send("fen\r");
  EXPECT_TRUE(engine.WaitFor("/4P3/", 20, moved)) << "a line typed after Ctrl-C is read\n" << engine.Output();
  engine.Send("quit\r");
  const EngineResult result = engine.Finish();
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Good bye!"), std::string::npos) << result.output;
}

// The end-of-input key at the start of a line: Ctrl-D on Linux, Ctrl-Z and
// Enter in a Windows console.
TEST_F(ConsoleTest, EndOfInputKeyEndsTheProgram) {
  EngineProcess engine = Start({"-l-", "-x-"});
  ASSERT_TRUE(engine.WaitFor("[ white, 1 ]")) << engine.Output();
  engine.Send(program_under_test::windows() ? "\x1a\r" : "\x04");
  const EngineResult result = engine.Finish();
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Good bye!"), std::string::npos) << result.output;
}

}  // namespace
