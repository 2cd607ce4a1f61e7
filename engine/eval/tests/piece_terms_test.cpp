// SPDX-License-Identifier: GPL-3.0-or-later
// Piece placement, development and king safety terms of the side pass.
#include "eval/piece_terms.h"
#include "eval_fixture.h"

namespace {

class PieceTermTest : public EvalTest {
 protected:
  static SideFrame FrameOf(const std::string& fen, Side colour) {
    Set(fen);
    PrepareSidePasses();
    return MakeSideFrame(colour);
  }
};

TEST_F(PieceTermTest, StartPositionDevelopmentAndCastling) {
  for (Side colour : {WHITE, BLACK}) {
    SideFrame side = FrameOf(StartFen, colour);
    EXPECT_EQ(Undeveloped(side), 2 + 5 + 7 + 1 + 7 + 5 + 2);
    EXPECT_EQ(side.own.castling, 0);
    EXPECT_EQ(KingAndCastling(side), -2 * 4 - 2 * 4 - 4 - 4 - 4);
  }
}

TEST_F(PieceTermTest, KingAndCastlingCases) {
  struct Case {
    const char* fen;
    int y;
  } cases[] = {
      // Castled short, pawns on g2 and h2: nothing to pay.
      {"r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1PPP/R1BQ1RK1 w", 0},
      // Castled short without the g- and h-pawns.
      {"r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPP1P2/R1BQ1RK1 w", -18},
      // King on e2, no castling: -5k with k = 4 (both sides keep e-pawns).
      {"r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/PPPPKPPP/R1BQ3R w", -20},
      // Long castling only (no h1 rook): -20 and the pieces still on b1, c1, d1 (k = 4).
      {"rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB2 w", -32},
  };
  for (const Case& c : cases) {
    SideFrame side = FrameOf(c.fen, WHITE);
    EXPECT_EQ(KingAndCastling(side), c.y) << c.fen;
  }
}

TEST_F(PieceTermTest, KnightOutpost) {
  struct Case {
    const char* fen;
    bool outpost;
    int mg, eg;
  } cases[] = {
      // e5 protected from d4: x = 5 * 2 + 8 + 10; no enemy knight or dark bishop adds 12 and 23.
      {"4k3/8/8/4N3/3P4/8/8/4K3 w", true, 28 + 12, 14 + 23},
      {"1n2k3/8/8/4N3/3P4/8/8/4K3 w", true, 28, 14},  // an enemy knight can challenge it
      {"3bk3/8/8/4N3/3P4/8/8/4K3 w", true, 28, 14},   // so can a dark-squared bishop
      {"2b1k3/8/8/4N3/3P4/8/8/4K3 w", true, 40, 37},  // a light-squared one cannot
      {"4k3/8/3p4/4N3/3P4/8/8/4K3 w", false, 0, 0},   // d6 pawn can attack e5
      {"4k3/5p2/8/4N3/3P4/8/8/4K3 w", false, 0, 0},   // f7 pawn can attack e5 later
  };
  for (const Case& c : cases) {
    SideFrame side = FrameOf(c.fen, WHITE);
    ASSERT_EQ(Outpost(side, E5), c.outpost) << c.fen;
    if (c.outpost) KnightOutpost(side, E5);
    EXPECT_EQ(side.mg, c.mg) << c.fen;
    EXPECT_EQ(side.eg, c.eg) << c.fen;
  }
}

TEST_F(PieceTermTest, BlackOutpostInItsOwnFrame) {
  SideFrame side = FrameOf(MirrorFen("4k3/8/8/4N3/3P4/8/8/4K3 w"), BLACK);
  ASSERT_TRUE(Outpost(side, E5));
  KnightOutpost(side, E5);
  EXPECT_EQ(side.mg, 40);
  EXPECT_EQ(side.eg, 37);
}

// The file scan, the rook shut in by its own king, and the distance to the enemy
// king: the file's row counts only for a near rook, and with the kings on
// opposite wings a distant rook pays the table's -2.
TEST_F(PieceTermTest, RookFileTrappedRookAndTropism) {
  struct Case {
    const char* fen;
    Square rook;
    bool oppositeWings;
    int mg, eg;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/R3K3 w", A1, false, 10, 10},      // open file to the border
      {"4k3/8/8/8/8/8/6PP/6KR w", H1, false, -43, -38},   // shut in by its own king
      {"4k3/7p/8/8/8/8/6PP/6KR w", H1, false, -48, -38},  // and an enemy pawn on the file
      // Stopped by the enemy pawn on e7 (row 8): e = 8, m = 8 - 5; the king's file adds no m.
      {"4k3/4p3/8/8/8/8/8/4RK2 w", E1, false, 3 + 3, 8},
      // Rook on a4 far from g8: d = -2; e = 10, m = 10 - 5 (a2) - 2.
      {"3q1rk1/5ppp/4b3/8/R7/4B3/PPP5/2KQ4 w", A4, true, 3, 10},
      // The same with both kings on the king's wing: m stays 5.
      {"3q1rk1/5ppp/4b3/8/R7/4B3/PPP5/3Q2K1 w", A4, false, 5, 10},
      // Rook on g4 under the king: d = 5 + 8 (stopped by g7), m = 8 - 5 + 13, square 1.
      {"3q1rk1/5ppp/4b3/8/6R1/4B3/PPP5/2KQ4 w", G4, true, 17, 8},
  };
  for (const Case& c : cases) {
    SideFrame side = FrameOf(c.fen, WHITE);
    ASSERT_EQ(side.oppositeWings, c.oppositeWings) << c.fen;
    RookTerms(side, c.rook);
    EXPECT_EQ(side.mg, c.mg) << c.fen;
    EXPECT_EQ(side.eg, c.eg) << c.fen;
  }
}

TEST_F(PieceTermTest, RookOnTheKingsFileRaisesItsTally) {
  SideFrame side = FrameOf("4k3/4p3/8/8/8/8/8/4RK2 w", WHITE);
  const int before = Eval.Bknow.khung;
  RookTerms(side, E1);
  EXPECT_EQ(Eval.Bknow.khung - before, 2);  // d = 5 + 8 = 13 >= 9
}

TEST_F(PieceTermTest, AttackedQueenKeepsAwayFromTheKing) {
  SideFrame side = FrameOf("4k3/8/8/8/8/8/3q4/3QK3 w", WHITE);
  QueenTerms(side, D1);
  EXPECT_EQ(side.eg, -24);
  EXPECT_EQ(side.mg, -8 + 3);
}

TEST_F(PieceTermTest, KingShelterInTheMiddlegame) {
  SideFrame side = FrameOf("r2qk3/8/8/8/8/8/5PPP/3Q1RK1 w", WHITE);
  ASSERT_GE(Eval.TotalMaterial, 3000);
  KingTerms(side, G1);
  EXPECT_EQ(side.own.kshelter, 4 + 1 + 1);
  EXPECT_EQ(side.mg, 9 + 4 + 4);
  EXPECT_EQ(side.eg, 5);
}

TEST_F(PieceTermTest, KingInTheEndgameGetsOnlyItsTable) {
  SideFrame side = FrameOf("4k3/8/8/8/8/8/5PPP/6K1 w", WHITE);
  KingTerms(side, G1);
  EXPECT_EQ(side.own.kshelter, 0);
  EXPECT_EQ(side.mg, 0);
  EXPECT_EQ(side.eg, 5);
}

TEST_F(PieceTermTest, TrappedBishopOnA7) {
  SideFrame side = FrameOf("4k3/B1p5/1p6/8/8/8/8/4K3 w", WHITE);
  const int mgBefore = side.mg;
  BishopTerms(side, A7);
  // -140, then the square tables of a7: 11 and 21.
  EXPECT_EQ(side.mg - mgBefore, -140 + 11);
  EXPECT_EQ(side.eg, -140 + 21);
}

}  // namespace
