// SPDX-License-Identifier: GPL-3.0-or-later
// Colour symmetry: a position and its mirror with colours exchanged and the
// other side to move evaluate the same. Positions are kept clear of the rules
// that are colour-specific by design:
//  - only white's king-zone tally counts an attacked, undefended square once
//    more (skipped when such a square exists for either king);
//  - `seventh` counts queens on ranks 1-3 of the board for both colours
//    (skipped with a rook on its seventh rank or more than one queen a side);
//  - the 700 dispatch counts white's knights first (skipped at that material);
//  - a king's knight squares are paired with the king directions in a fixed
//    order and skipped with a direction that leaves the board, so on the edge
//    white and black skip different ones (skipped when an enemy knight attacks
//    a knight square of either king).
#include <cstdio>

#include "eval_fixture.h"

namespace {

class SymmetryTest : public EvalTest {};

// Whether the white king has a neighbour that black attacks and white does not
// cover: there the white-only king-zone addition applies.
bool WhiteKingZoneExtra() {
  const Square k = KingSquare(WHITE);
  for (int step : KingDirections) {
    const Square s = k + step;
    if (Pos.Board[s] != OFFBOARD && AttackedBy(s, BLACK) != 0 && AttackedBy(s, WHITE) == 0) return true;
  }
  return false;
}

bool KnightSquareAttacked() {
  for (Side colour : {WHITE, BLACK}) {
    for (int jump : KnightOffsets) {
      const Square n = KingSquare(colour) + jump;
      if (Pos.Board[n] != OFFBOARD && (AttackedBy(n, Opponent(colour)) & KNIGHT_ATTACK) != 0) return true;
    }
  }
  return false;
}

bool SeventhRankCountsDiffer() {
  int queens[3] = {0, 0, 0};
  for (Square s = A1; s <= H8; s++) {
    const PieceCode p = Pos.Board[s];
    if (TypeOf(p) == QUEEN && p != OFFBOARD) queens[ColourOf(p)]++;
    if (p == (ROOK | WHITE) && Row(s) == 8) return true;
    if (p == (ROOK | BLACK) && Row(s) == 3) return true;
  }
  return queens[WHITE] > 1 || queens[BLACK] > 1;
}

struct Outcome {
  int value;
  bool usable;
};

Outcome EvaluateChecked(const std::string& fen) {
  EXPECT_EQ(SetPosition(fen.c_str()), 0) << fen;
  Eval.Reset();
  const int value = EvaluatePosition();
  const bool usable =
      Eval.TotalMaterial != 700 && !WhiteKingZoneExtra() && !SeventhRankCountsDiffer() && !KnightSquareAttacked();
  return {value, usable};
}

TEST_F(SymmetryTest, MirroredPositionsEvaluateTheSame) {
  int compared = 0;
  for (const char* suite : {"bratko-kopec.epd", "kaufman.epd", "silent-but-deadly.epd", "lct2.epd", "nolot.epd",
                            "selfplay-positions.epd"}) {
    const std::vector<std::string> positions = LoadEpd(suite);
    ASSERT_FALSE(positions.empty()) << suite;
    for (const std::string& fen : positions) {
      const Outcome original = EvaluateChecked(fen);
      const Know white = Eval.Wknow, black = Eval.Bknow;
      const Outcome mirrored = EvaluateChecked(MirrorFen(fen));
      if (!original.usable || !mirrored.usable) continue;
      compared++;
      EXPECT_EQ(original.value, mirrored.value) << fen;
      EXPECT_EQ(white.hung, Eval.Bknow.hung) << fen;
      EXPECT_EQ(black.hung, Eval.Wknow.hung) << fen;
      EXPECT_EQ(white.khung, Eval.Bknow.khung) << fen;
      EXPECT_EQ(white.quiet, Eval.Bknow.quiet) << fen;
      EXPECT_EQ(white.undeveloped, Eval.Bknow.undeveloped) << fen;
    }
  }
  // A suite that silently shrank would prove little.
  EXPECT_GE(compared, 350);
  std::printf("compared %d mirrored pairs\n", compared);
}

TEST_F(SymmetryTest, EndgameEvaluatorsAreSymmetric) {
  const char* positions[] = {
      "8/8/8/P7/8/8/8/K6k w",          "8/5k2/8/3K4/4P3/8/8/8 w",     "4k3/pp6/8/8/8/8/5PPP/4K3 b",
      "8/8/8/4N3/8/2K5/8/k1B5 w",      "4k3/8/8/4r3/8/8/4P3/R3K3 b",  "7k/7P/8/8/8/8/8/2B1K3 w",
      "8/2k5/8/2p5/8/8/5PP1/6K1 w",    "k7/P7/8/8/8/8/8/1N2K3 b",
  };
  for (const char* fen : positions) {
    const Outcome original = EvaluateChecked(fen);
    const Outcome mirrored = EvaluateChecked(MirrorFen(fen));
    EXPECT_EQ(original.value, mirrored.value) << fen;
  }
}

}  // namespace
