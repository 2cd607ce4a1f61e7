// SPDX-License-Identifier: GPL-3.0-or-later
// Endgame knowledge: king and pawn against king, pawn endings, minor pieces
// with a pawn, the bishop and knight mate, rook and pawn against rook.
#include "eval/endgame.h"
#include "eval/pawn_ending.h"
#include "eval_fixture.h"

namespace {

class EndgameTest : public EvalTest {};

TEST_F(EndgameTest, KingPawnKing) {
  struct Case {
    Square K, P, k;
    int tm, expected;
  } cases[] = {
      {A1, A5, H1, 1, 550 - 3},              // outside the square
      {E1, E2, E8, 1, 450 - 4 * (5 - 2)},    // steps 9 - 3 - 1 = 5; key squares d4/f4, x = 2
      {E1, E2, E8, 0, 450 - 4 * (5 - 1)},    // the same with the weak side to move: x = 1
      {E7, E5, A8, 1, 550 - 4 * 4},          // king two rows ahead of the pawn
      {E6, E5, E8, 0, 550 - 8 * 4},          // king right ahead of an advanced pawn
      {E3, E4, E5, 1, -99},                  // the weak king blocks the pawn
      {B6, A5, A8, 1, -99},                  // rook pawn, the weak king in the corner
      {D5, E7, C8, 0, 32 * (2 - 5)},         // key squares even: e8 to c8, and e9 (past the board) to d5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KingPawnKing(c.K, c.P, c.k, c.tm), c.expected) << c.K << " " << c.P << " " << c.k;
  }
}

TEST_F(EndgameTest, LonePawnOutsideTheSquare) {
  Set("8/8/8/P7/8/8/8/K6k w");
  EXPECT_EQ(EvaluatePosition(), 547);
  Eval.Reset();
  EXPECT_EQ(Evaluate(), 647);
  // A black pawn alone follows the same rules, reflected.
  Set(MirrorFen("8/8/8/P7/8/8/8/K6k w"));
  EXPECT_EQ(EvaluatePosition(), 547);
}

TEST_F(EndgameTest, PawnOnItsSeventhMeasuresPastTheLastRank) {
  // The square two ranks beyond the pawn lies off the board; its distance to
  // the strong king is still counted in files and ranks (1 + 4), not as 0.
  Set("2k5/4P3/8/3K4/8/8/8/8 b");
  EXPECT_EQ(EvaluatePosition(), 96);
}

TEST_F(EndgameTest, UnstoppableRunnerWinsTheRace) {
  Set("8/8/P7/8/7p/8/8/4K1k1 w");
  EXPECT_GT(EvaluatePosition(), 480);
  Set(MirrorFen("8/8/P7/8/7p/8/8/4K1k1 w"));
  EXPECT_GT(EvaluatePosition(), 480);
}

TEST_F(EndgameTest, WrongBishopAndRookPawnIsADeadDraw) {
  Set("7k/7P/8/8/8/8/8/1B2K3 w");  // light-squared bishop cannot control h8
  EXPECT_EQ(Evaluate(), 0);
  Set("7k/7P/8/8/8/8/8/2B1K3 w");  // the dark-squared one can: not recognised
  EXPECT_EQ(MinorPawn(), 0);
  Set(MirrorFen("7k/7P/8/8/8/8/8/1B2K3 w"));
  Eval.Reset();
  EXPECT_EQ(Evaluate(), 0);
}

TEST_F(EndgameTest, KnightAndRookPawnAgainstTheCorneredKing) {
  Set("k7/P7/8/8/8/8/8/1N2K3 w");
  EXPECT_EQ(Evaluate(), 0);
  Set("8/P1k5/8/8/8/8/8/1N2K3 w");
  EXPECT_EQ(MinorPawn(), 0);
}

TEST_F(EndgameTest, MinorPieceAgainstPawn) {
  Set("4k3/4p3/8/8/8/8/8/1N2K3 w");  // black pawn on e7: 11 - 8 = 3 rows, owner not to move
  EXPECT_EQ(EvaluatePosition(), 3 * -3 + 100 - 350);
  Eval.Reset();
  EXPECT_EQ(Evaluate(), -9);
}

TEST_F(EndgameTest, BishopAndKnightDriveTheKingToTheRightCorner) {
  struct Case {
    const char* fen;
    int expected;
  } cases[] = {
      {"8/8/8/4N3/8/2K5/8/k1B5 w", -8 * 2 - 16 + 100},  // a1, dark bishop's corner
      {"k7/8/2K5/8/4N3/8/8/2B5 w", -8 * 2 - 16 + 30},   // a8, the wrong corner
      {"8/8/8/4N3/8/2K5/8/k1B5 b", 8 * 2 + 16 - 100},   // defender to move
  };
  for (const Case& c : cases) {
    Set(c.fen);
    EXPECT_EQ(EvaluatePosition(), c.expected) << c.fen;
  }
}

TEST_F(EndgameTest, RookPawnRook) {
  // Reflected to d-file: s = -2 - 2 * 3 - 50 (king in front) - 5 (own king behind).
  Set("4k3/8/8/4r3/8/8/4P3/R3K3 w");
  EXPECT_EQ(EvaluatePosition(), -63);
  Set(MirrorFen("4k3/8/8/4r3/8/8/4P3/R3K3 w"));
  EXPECT_EQ(EvaluatePosition(), -63);
  Set("4k3/8/8/4r3/8/8/4P3/R3K3 b");
  EXPECT_EQ(EvaluatePosition(), 63);
}

}  // namespace
