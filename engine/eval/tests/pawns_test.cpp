// SPDX-License-Identifier: GPL-3.0-or-later
// Pawn structure: doubled and isolated files, passed and backward pawns, and
// the endgame pawn-span majority.
#include "eval/pawns.h"
#include "eval_fixture.h"

namespace {

class PawnTest : public EvalTest {
 protected:
  // The frame of colour after the steps that run before the side passes.
  static SideFrame FrameOf(const std::string& fen, Side colour) {
    Set(fen);
    PrepareSidePasses();
    return MakeSideFrame(colour);
  }
};

TEST_F(PawnTest, DoubledAndIsolatedFiles) {
  struct Case {
    const char* fen;
    Side colour;
    int mg, eg;
  } cases[] = {
      {"4k3/8/8/8/8/4P3/4P3/4K3 w", WHITE, -45, -50},  // x = -10, then 2 * -10 + 2 * -10
      {"4k3/4p3/4p3/8/8/8/8/4K3 w", BLACK, -45, -50},
      {"4k3/8/8/8/8/8/3PP3/4K3 w", WHITE, 0, 0},       // neighbours: neither isolated nor doubled
      // An enemy rook on the open file: x = -10 - 5 + (-5 - 2) * 1.
      {"4r1k1/8/8/8/4P3/8/8/4K3 w", WHITE, -22, -22},
      // Enemy knights make it worse, own bishops soften it: -4 + (-4 + 2) * 1 + 4 * 1.
      {"4k3/8/8/8/8/1n6/P7/2B1K3 w", WHITE, -2, -2},
  };
  for (const Case& c : cases) {
    SideFrame side = FrameOf(c.fen, c.colour);
    PawnFileTerms(side);
    EXPECT_EQ(side.mg, c.mg) << c.fen;
    EXPECT_EQ(side.eg, c.eg) << c.fen;
  }
}

TEST_F(PawnTest, ProtectedPassedPawnOnTheSeventh) {
  SideFrame side = FrameOf("k7/4P3/3P4/8/8/1r5q/8/1QR4K w", WHITE);
  ASSERT_GE(Eval.TotalMaterial, 3000);
  ASSERT_TRUE(Passed(side, E7));
  EXPECT_EQ(PassedValue(side, E7), 95 + 80 + 190);
  // The same for black, in its own frame.
  SideFrame black = FrameOf(MirrorFen("k7/4P3/3P4/8/8/1r5q/8/1QR4K w"), BLACK);
  EXPECT_EQ(PassedValue(black, E7), 365);
}

TEST_F(PawnTest, PassedPawnThatCannotAdvanceSafely) {
  // e8 covered by the black rook: the base and the protection only.
  SideFrame guarded = FrameOf("k6r/4P3/3P4/8/8/7q/8/1QR4K w", WHITE);
  EXPECT_EQ(PassedValue(guarded, E7), 95 + 190);
}

TEST_F(PawnTest, RooksBehindThePassedPawn) {
  // Endgame: the enemy king's distance adds 8 + 4 * 2 to each.
  SideFrame alone = FrameOf("4k3/8/8/8/4P3/4q3/8/6K1 w", WHITE);
  const int withoutRook = PassedValue(alone, E4);
  struct Case {
    const char* fen;
    int difference;
  } cases[] = {
      {"4k3/8/8/8/4P3/4q3/8/4R1K1 w", 25 / 2 + 4},   // own rook, seen through the enemy queen
      {"4k3/8/8/8/4P3/4q3/8/4r1K1 w", -(9 + 25 / 2)},  // enemy rook
      {"4k3/8/8/8/4P3/4q3/4N3/4R1K1 w", 0},          // a knight ends the walk
  };
  for (const Case& c : cases) {
    SideFrame side = FrameOf(c.fen, WHITE);
    EXPECT_EQ(PassedValue(side, E4) - withoutRook, c.difference) << c.fen;
  }
}

TEST_F(PawnTest, BackwardPawnsStandOnTheSecondOrThirdRank) {
  struct Case {
    const char* fen;
    Square pawn;
    bool backward;
  } cases[] = {
      {"4k3/8/8/2p5/8/3P4/8/4K3 w", D3, true},
      {"4k3/8/8/8/2p5/8/3P4/4K3 w", D2, true},
      {"4k3/8/2p5/8/3P4/8/8/4K3 w", D4, false},  // rank 4 never
      {"4k3/8/8/2p5/8/3P4/4P3/4K3 w", D3, false},  // supported from e2
      {"4k3/8/8/2p5/3p4/3P4/8/4K3 w", D3, false},  // blocked by an enemy pawn: not this term
  };
  for (const Case& c : cases) {
    SideFrame side = FrameOf(c.fen, WHITE);
    EXPECT_EQ(Backward(side, c.pawn), c.backward) << c.fen;
  }
}

TEST_F(PawnTest, PawnSpanMajority) {
  struct Case {
    const char* fen;
    int eg;
  } cases[] = {
      {"r3k3/3pp3/8/8/8/8/PPPPP3/4K2R w", 24},  // iw = 3: 50 * 1050 / 2150
      {"4k2r/ppppp3/8/8/8/8/3PP3/R3K3 w", -24},
      {"4k3/8/8/8/8/8/P6P/R3K3 w", 68 * 1050 / 1600},  // index 16 against no pawns
      {"4k3/pppp4/8/8/8/8/PPPP4/R3K3 w", 0},
  };
  for (const Case& c : cases) {
    Set(c.fen);
    Scan();
    EXPECT_EQ(PawnSpanMajority(), c.eg) << c.fen;
  }
  Set("4k3/8/8/8/8/8/P6P/R3K3 w");
  Scan();
  int iw, ib;
  PawnSpanIndices(iw, ib);
  EXPECT_EQ(iw, 16);
  EXPECT_EQ(ib, 0);
}

}  // namespace
