// SPDX-License-Identifier: GPL-3.0-or-later
// Input no GUI or person should send, each answered with a clear message:
// overlong lines, binary bytes, NULs, missing newlines, long games, huge
// numbers, end of input in the middle of anything.
#include <string>
#include <vector>

#include "dialogue.h"

namespace {

// Feeds whole scripts of commands to the engine and compares the text that comes back. Several
// scripts end with "fen", so the position printed last shows two things at once: the refused line
// left the board alone, and the line after it was still read. Where a script prints more than the
// test cares about, the output is searched for the lines that matter.
const std::string StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n";
const std::string TooLong = "Error (line too long): a line may hold at most 253 characters; it was ignored\n";

class HostileInputTest : public EngineTest {};

TEST_F(HostileInputTest, OverlongLinesAreRefusedWhole) {
  // One message for 10000 characters: the tail of a refused line must not be read as further
  // lines, or more errors would stand before the FEN.
  EXPECT_EQ(Xboard(std::string(10000, 'e') + "\nfen\n"), TooLong + StartFen);
  EXPECT_EQ(Xboard("fen " + std::string(10000, '/') + "\nfen\n"), TooLong + StartFen);
  // 253 characters are still accepted and come back uncut in the answer; 254 are refused. A
  // carriage return before the newline does not count towards the limit and is not echoed.
  const std::string longest(253, 'x');
  EXPECT_EQ(Xboard(longest + "\n"), "Illegal move: " + longest + "\n");
  EXPECT_EQ(Xboard(longest + "y\nfen\n"), TooLong + StartFen);
  EXPECT_EQ(Xboard(longest + "\r\n"), "Illegal move: " + longest + "\n");
}

TEST_F(HostileInputTest, BinaryBytesAndNulsAreRejected) {
  EXPECT_EQ(Xboard("\x01\x02\xff\xfe\x7f\n"), "Illegal move: \x01\x02\xff\xfe\x7f\n");
  // The length is passed because a plain literal would end at the NUL: 6 + 2 + 1 + 5 + 4 = 18
  // bytes. The "e4" in front of the NUL is not played either, as the start position shows.
  EXPECT_EQ(Xboard(std::string("force\ne4\0junk\nfen\n", 18)),
            "you play both\nError (NUL byte in line): the line was ignored\n" + StartFen);
  EXPECT_EQ(Xboard(std::string("\0\0\0\n", 4)), "Error (NUL byte in line): the line was ignored\n");
}

TEST_F(HostileInputTest, LastLineWithoutNewlineAndCarriageReturnsAreRead) {
  EXPECT_EQ(Xboard("fen"), StartFen);
  EXPECT_EQ(Xboard("force\r\ne4\r\nfen\r\n"), "you play both\n\nyour move is Pe2-e4  \n"
                                               "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\n");
}

TEST_F(HostileInputTest, EndOfInputInTheMiddleEndsCleanly) {
  const std::vector<std::string> inputs = {
      "depth\n", "depth", "level", "level 40 5", "rating 1", "edit\n", "edit\nK", "time",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "force\ne4\ne5\nNf",
  };
  for (const std::string& input : inputs) {
    const EngineResult result = Run(input);
    // "Good bye!" closes the final report, so finding it means the engine reached its normal end
    // and did not stop halfway through a command.
    EXPECT_NE(result.output.find("Good bye!\n"), std::string::npos) << input << "\n" << result.output;
  }
  EXPECT_EQ(Xboard("depth\n"), "depth= Error (no depth given): the search depth is unchanged\n");
}

TEST_F(HostileInputTest, HugeNumbersAreClampedNotOverflowed) {
  const std::string text = Xboard(
      "level 99999999999 99999999999:99999999999 99999999999\n"
      "time 99999999999999999999\notim -99999999999999\n"
      "rating -2147483648 2147483647\nrating 2147483647 -2147483648\n"
      "depth 99999999999999\ndepth -99999999999999\nlevel 99999999999\nabout\n");
  EXPECT_NE(text.find("setting draw score to 20\nsetting draw score to -20\nsearch depth 40\nsearch depth 2\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("fixed time 2147483647 seconds\n"), std::string::npos) << text;
  // A table size beyond the largest is a usage error (startup_e2e_test.cpp).
  const std::vector<std::vector<std::string>> commandLines = {
      {"-l-", "-f", "99999999999"},
      {"-l-", "-r", "-2147483648"},
      {"-l-", "99999999999", "99999999999", "99999999999"},
  };
  for (const std::vector<std::string>& arguments : commandLines)
    EXPECT_NE(Run("about\n", arguments).output.find("Good bye!"), std::string::npos) << arguments[1];
}

// Clocks no game has still give a move (the end of input stops the search): the
// time allocation once overflowed on the first and divided by zero on the second.
TEST_F(HostileInputTest, ExtremeClocksStillGiveAMove) {
  // 1073741824 is 2 to the power 30, so merely doubling it leaves the range of a 32-bit int.
  for (const char* level : {"level 3 2147483647 99999999999\n", "level -2 5 0\n", "level 1073741824 5 0\n"}) {
    const std::string text = Xboard(std::string(level) + "go\n");
    EXPECT_NE(text.find("\nmy move is "), std::string::npos) << level << text;
  }
}

TEST_F(HostileInputTest, TwoThousandPliesOfMovesAndUndos) {
  std::string input = "force\n";
  // Four plies bring the knights home again, so 500 rounds make 2000 plies, or 1000 numbered
  // moves, and end on the start position.
  for (int i = 0; i < 500; i++) input += "Nf3\nNf6\nNg1\nNg8\n";
  input += "history\n";
  for (int i = 0; i < 2000; i++) input += "undo\n";
  input += "undo\nfen\n";
  const std::string text = Xboard(input);
  EXPECT_NE(text.find("\n1000. Nf3-g1  Nf6-g8  \n"), std::string::npos);
  // "cannot undo\n" is 12 characters long. The 2001st undo finds nothing to take back, and the FEN
  // shows that the counters were restored along with the board.
  EXPECT_EQ(text.substr(text.size() - 12 - StartFen.size()), "cannot undo\n" + StartFen);
}

// The game record holds a fixed number of plies: the move beyond is refused
// with a message, and the game can go on after an undo.
TEST_F(HostileInputTest, MoveBeyondTheGameRecordIsRefused) {
  std::string input = "force\n";
  for (int i = 0; i < 3000; i++) input += "Nf3\nNf6\nNg1\nNg8\n";
  // The rounds fill all 12000 plies, so the first Nc3 is refused. Two undos leave 11998 plies with
  // White to move; Nc3 is then ply 11999, which gives the 11999 and the move number 6000 in the
  // FEN.
  input += "Nc3\nundo\nundo\nNc3\nfen\n";
  const std::string text = Xboard(input);
  const std::string refused =
      "Error (game too long): the game record holds 12000 plies; undo moves or start a new game\n";
  EXPECT_NE(text.find("your move is Nf6-g8  \n1/2-1/2 {Drawn game}\n" + refused), std::string::npos);
  EXPECT_NE(text.find("\nyour move is Nb1-c3  \n"), std::string::npos);
  const std::string fen = "rnbqkb1r/pppppppp/5n2/8/8/2N2N2/PPPPPPPP/R1BQKB1R b KQkq - 11999 6000\n";
  EXPECT_EQ(text.substr(text.size() - fen.size()), fen);
}

}  // namespace
