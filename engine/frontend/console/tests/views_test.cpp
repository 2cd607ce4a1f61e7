// SPDX-License-Identifier: GPL-3.0-or-later
// The console views: the FEN's en-passant and castling fields, the history
// layout and the board diagram.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "frontend/console/console_views.h"

namespace {

class ViewsTest : public ::testing::Test {
 protected:
  // Plays moves in short notation on the global position. The list is generated anew for each
  // move, since the text is matched against the moves of the current position. A failed assertion
  // leaves only this function, not the test that called it.
  static void Play(const std::vector<const char*>& moves) {
    for (const char* text : moves) {
      Move list[MAX_MOVES];
      const int count = GenerateMoves(list, SideToMoveInCheck());
      const Move* m = ParseMove(text, list, count);
      ASSERT_NE(m, nullptr) << text;
      MakeMove(*m);
    }
  }

  static std::string Fen() {
    char text[FEN_TEXT_SIZE];
    FormatFen(text);
    return text;
  }

  // ListHistory prints rather than returning text, so standard output is captured around the call.
  static std::string History() {
    testing::internal::CaptureStdout();
    ListHistory();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(ViewsTest, EnPassantFieldNamesTheSquareADoubleStepPassed) {
  const struct {
    const char* fen;
    std::vector<const char*> moves;
    const char* expected;
  } cases[] = {
      {StartFen, {"e4"}, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\n"},
      {StartFen, {"e4", "d5"}, "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2\n"},
      {StartFen, {"e3"}, "rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR b KQkq - 0 1\n"},
      {StartFen, {"Nf3", "Nf6", "Ng1"}, "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 3 2\n"},
      {"4k3/8/8/8/8/8/R7/4K3 w", {"Ra4"}, "4k3/8/8/8/R7/8/8/4K3 b - - 1 1\n"},  // a rook's double step
      {"4k3/8/8/8/4p3/8/3P4/4K3 w", {"d4"}, "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1\n"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w", {"Kf1"}, "r3k2r/8/8/8/8/8/8/R4K1R b kq - 1 1\n"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", {"Rh7"}, "r3k3/7r/8/8/8/8/8/R3K2R w KQq - 1 1\n"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(SetPosition(c.fen), 0);
    Play(c.moves);
    EXPECT_EQ(Fen(), c.expected) << c.fen;
  }
}

TEST_F(ViewsTest, HistoryHoldsThreeMovesALine) {
  ASSERT_EQ(SetPosition(StartFen), 0);
  // With no moves and White to move, only the closing newline is printed.
  EXPECT_EQ(History(), "\n");
  Play({"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4"});
  EXPECT_EQ(History(),
            "\n 1. Pe2-e4  Pe7-e5   2. Ng1-f3  Nb8-c6   3. Bf1-b5  Pa7-a6  "
            "\n 4. Bb5-a4  \n");
}

TEST_F(ViewsTest, HistoryOfASetUpWithBlackToMoveStartsWithTheEllipsis) {
  ASSERT_EQ(SetPosition("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b"), 0);
  EXPECT_EQ(History(), "\n 1. ... \n");
  Play({"O-O", "O-O-O", "a6", "a3", "b6", "b3"});
  // The ellipsis takes White's place in move 1, so the plies count from 1: the sixth move played,
  // b3, has count 6 and opens the second line as move 4.
  EXPECT_EQ(History(),
            "\n 1. ... O-O   2. O-O-O  Pa7-a6   3. Pa2-a3  Pb7-b6  "
            "\n 4. Pb2-b3  \n");
}

TEST_F(ViewsTest, BoardMarksBlackPiecesAndNamesTheSideToMove) {
  ASSERT_EQ(SetPosition("4k3/8/8/8/8/8/8/R3K3 b"), 0);
  char text[BOARD_TEXT_SIZE];
  ShowBoard(text);
  const std::string board = text;
  // Each row is 36 characters with its newline, so this skips the top border and takes the eighth
  // rank.
  EXPECT_EQ(board.substr(36, 36), "  |   |   |   |   | *K|   |   |   |\n");
  const std::string lastRank =
      "  | R |   |   |   | K |   |   |   |\n"
      "  +---+---+---+---+---+---+---+---+   Black to move\n";
  EXPECT_EQ(board.substr(board.size() - lastRank.size()), lastRank);
}

}  // namespace
