// SPDX-License-Identifier: GPL-3.0-or-later
// What needs the engine to move: announcements, test positions and their report.
#include <string>

#include "dialogue.h"
#include "position_setup.h"

namespace {

using EngineMovesTest = EngineTest;

TEST_F(EngineMovesTest, MoveIsAnnouncedInBothForms) {
  // Converse sends "quit" only after "1. ... " has appeared, so the search ends by itself and
  // "interrupted" must not show up.
  const std::string text = Dialogue(Converse({{"depth 2\nforce\ne4\ngo\n", "1. ... "}}, {"-l-", "-b-"}));
  EXPECT_NE(text.find("\nmy move is "), std::string::npos) << text;
  EXPECT_NE(text.find("\n1. ... "), std::string::npos) << text;
  EXPECT_EQ(text.find("interrupted"), std::string::npos) << text;
  // With "-x-" the numbered form is not printed, so the wait has to be for "my move is ".
  const std::string console = Dialogue(Converse({{"depth 2\ngo\n", "my move is "}}, {"-l-", "-b-", "-x-"}));
  EXPECT_NE(console.find("my move is "), std::string::npos);
  EXPECT_EQ(console.find(". ... "), std::string::npos) << console;
}

TEST_F(EngineMovesTest, EngineGivingMatePrintsTheResult) {
  // Rh8 mates at once: the rook covers b8, the king on b6 covers a7 and b7.
  const std::string text = Xboard("depth 3\n" + SetUpLines("k7/8/1K6/8/8/8/8/7R w") + "go\n");
  EXPECT_NE(text.find("my move is Rh1-h8  \n1. ... h1h8 \n1-0 {White mates}\n"), std::string::npos) << text;
}

TEST_F(EngineMovesTest, TestPositionsAreCountedAndUnsolvedOnesRecorded) {
  // Both lines hold the same mate in one, so the second, which asks for Rh1-h7, stays unsolved.
  const std::string text = Xboard(
      "depth 3\n"
      "k7/8/1K6/8/8/8/8/7R w - - bm Rh1-h8\n"
      "k7/8/1K6/8/8/8/8/7R w - - bm Rh1-h7\n");
  EXPECT_NE(text.find("[ Solution correct     100.00%, 1/1 ]\n"), std::string::npos) << text;
  // The tally runs on: one solved of two gives 50.00%.
  EXPECT_NE(text.find("[ Solution incorrect   50.00%, 1/2 ]\n"), std::string::npos) << text;
  // Comparing the whole file also shows that the solved position was not recorded.
  EXPECT_EQ(directory.read("notfound.fin"), "k7/8/1K6/8/8/8/8/7R w - - bm Rh1-h7\n");
}

}  // namespace
