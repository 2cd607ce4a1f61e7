// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation frame: cache, fifty-move scaling, estimate, draw by material,
// endgame dispatch and the assembly of the score.
#include <cstring>

#include "board/generate.h"
#include "board/make_move.h"
#include "board/position.h"
#include "eval/endgame.h"
#include "eval/pawn_ending.h"
#include "eval_fixture.h"

namespace {

class FrameTest : public EvalTest {};

// The side to move gets the tempo, and its development debt drops by 2 first:
// d = 2, u = 29 gives 2 * 29 / 8 + 4 * 2 = 15.
TEST_F(FrameTest, StartPositionIsTheSameForEitherSideToMove) {
  Set(StartFen);
  EXPECT_EQ(EvaluatePosition(), 15 + 4);
  EXPECT_EQ(Eval.TotalMaterial, 8700);
  Set(MirrorFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w"));
  EXPECT_EQ(EvaluatePosition(), 15 + 4);
}

// Plays the move from..to of the current position's legal moves.
void Play(Square from, Square to) {
  Move list[MAX_MOVES];
  const int n = GenerateMoves(list, 0);
  for (int i = 0; i < n; i++) {
    if (list[i].from == from && list[i].to == to) {
      MakeMove(list[i]);
      return;
    }
  }
  FAIL() << "no move " << from << "-" << to;
}

TEST_F(FrameTest, FiftyMoveRuleScalesPositionalAndMaterialParts) {
  Set("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w");  // equal material
  const int positional = EvaluatePosition();
  struct Case {
    int clock;
    int expected;
  } cases[] = {{0, positional},  {76, positional}, {77, positional * 23 / 24}, {88, positional * 12 / 24},
               {100, 0}, {140, 0}};  // past the limit the factor stays 0
  for (const Case& c : cases) {
    Eval.Reset();
    Current().HalfmoveClock = static_cast<uint16_t>(c.clock);
    EXPECT_EQ(Evaluate(), c.expected) << "clock " << c.clock;
  }
}

TEST_F(FrameTest, FiftyMoveRuleScalesMaterialToo) {
  Set("4k3/8/8/8/8/8/8/R3K3 w");  // white a rook up
  const int positional = EvaluatePosition();
  Eval.Reset();
  Current().HalfmoveClock = 88;
  EXPECT_EQ(Evaluate(), positional * 12 / 24 + 550 * 12 / 24);
}

TEST_F(FrameTest, CacheServesStoredScoreAndQuietFlags) {
  Set("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w");
  const int first = Evaluate();
  ASSERT_GE(first, 0);
  const uint8_t whiteQuiet = Eval.Wknow.quiet, blackQuiet = Eval.Bknow.quiet;
  // A changed clock proves the second answer comes from the cache.
  Current().HalfmoveClock = 90;
  Eval.Wknow.quiet = static_cast<uint8_t>(!whiteQuiet);
  Eval.Bknow.quiet = static_cast<uint8_t>(!blackQuiet);
  EXPECT_EQ(Evaluate(), first);
  EXPECT_EQ(Eval.Wknow.quiet, whiteQuiet);
  EXPECT_EQ(Eval.Bknow.quiet, blackQuiet);
}

TEST_F(FrameTest, NegativeScoresAreNeverCached) {
  Set("4k3/8/8/8/8/8/8/R3K3 b");  // black to move, a rook down
  const int first = Evaluate();
  ASSERT_LT(first, 0);
  Current().HalfmoveClock = 88;
  EXPECT_NE(Evaluate(), first);
  EXPECT_EQ(Eval.EvalCache[Current().HashKey & 0xFFFF], 0u);
}

TEST_F(FrameTest, EvaluateRecordsExactPositionalScore) {
  Set("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w");
  Pos.SearchPly = 3;
  PositionalMargin[3] = 77;
  const int v = Evaluate();
  EXPECT_EQ(PositionalScore[3], v);  // equal material
  EXPECT_EQ(PositionalMargin[3], 0);
}

TEST_F(FrameTest, EstimateTurnsTheParentsBeliefRound) {
  Set("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w");
  Pos.SearchPly = 2;
  PositionalScore[1] = 35;
  PositionalMargin[1] = 31;
  EXPECT_EQ(EstimateScore(), -35);
  EXPECT_EQ(PositionalScore[2], -35);
  EXPECT_EQ(PositionalMargin[2], 2 * 31 / 3 + 35 / 8 + 40);
}

TEST_F(FrameTest, EstimateAfterCaptureWidensMargin) {
  Set("4k3/8/8/3p4/4P3/8/8/4K3 w");
  Play(55, 64);  // exd5
  Pos.SearchPly = 1;
  PositionalScore[0] = -20;
  PositionalMargin[0] = 0;
  EXPECT_EQ(EstimateScore(), -100 + 20);
  EXPECT_EQ(PositionalMargin[1], 20 / 8 + 60);
}

TEST_F(FrameTest, EstimateAtTheRootReadsTheEmptyParentSlot) {
  Set(StartFen);
  Pos.SearchPly = 0;
  EXPECT_EQ(EstimateScore(), 0);
  EXPECT_EQ(PositionalMargin[0], 40);
  EXPECT_EQ(PositionalScore[-1], 0);
}

TEST_F(FrameTest, InsufficientMaterial) {
  struct Case {
    const char* fen;
    int expected;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w", 1},          {"4k3/8/8/8/8/8/8/2B1K3 w", 1},  {"4k3/8/8/8/8/8/8/1n2K3 w", 1},
      {"1n2k3/8/8/8/8/8/8/1N2K3 w", 0},      {"4k3/8/8/8/8/8/8/2BBK3 w", 0},  {"4k3/8/8/8/8/8/4P3/4K3 w", 0},
      {"4k3/7p/8/8/8/8/8/2B1K3 w", 0},       {"4k3/8/8/8/8/8/8/R3K3 w", 0},   {"3qk3/8/8/8/8/8/8/4K3 b", 0},
  };
  for (const Case& c : cases) {
    Set(c.fen);
    EXPECT_EQ(IsInsufficientMaterial(), c.expected) << c.fen;
  }
}

TEST_F(FrameTest, KnightAgainstKnightIsDrawnAtEitherPlyParity) {
  Set("1n2k3/8/8/8/8/8/8/1N2K3 w");
  Pos.DrawScore = -20;
  for (int ply : {0, 1, 2}) {
    Pos.SearchPly = ply;
    EXPECT_EQ(EvaluatePosition(), ply % 2 == 0 ? -20 : 20);
  }
}

TEST_F(FrameTest, KnightAgainstKnightAfterACaptureGoesToMinorMate) {
  Set("4k3/8/8/8/3r4/8/4N3/4K2n w");
  Play(35, 54);  // Nxd4: one knight each, reached by a capture
  EXPECT_EQ(EvaluatePosition(), MinorMate(WHITE));
}

TEST_F(FrameTest, TwoKnightsCannotMate) {
  Set("4k3/8/8/8/8/8/8/1N2KN2 w");
  Pos.DrawScore = -20;
  EXPECT_EQ(Evaluate(), -20);
  Eval.Reset();
  Set("4k3/8/8/8/8/8/8/1N2KN2 b");
  Pos.DrawScore = -20;
  EXPECT_EQ(Evaluate(), -20);
  Eval.Reset();
  Set("1n2kn2/8/8/8/8/8/8/4K3 w");
  Pos.DrawScore = -20;
  Pos.SearchPly = 1;
  EXPECT_EQ(Evaluate(), 20);
}

TEST_F(FrameTest, DispatchReachesEachSpecialistEvaluator) {
  struct Case {
    const char* fen;
    int (*evaluator)();
  } cases[] = {
      {"8/8/8/P7/8/8/8/K6k w", PawnEnding},                 // king and pawn against king
      {"4k3/pp6/8/8/8/8/5PPP/4K3 b", PawnEnding},          // pawns only
      {"k7/P7/8/8/8/8/8/1N2K3 w", MinorPawn},               // knight and rook pawn, cornered king
      {"4k3/4p3/8/8/8/8/8/1N2K3 w", MinorPawn},             // knight against pawn
      {"4k3/8/8/4r3/8/8/4P3/R3K3 w", RookPawnRook},         // rook and pawn against rook
      {"k7/8/8/8/8/8/8/2B1KN2 b", [] { return MinorMate(WHITE); }},
      {"k1b2n2/8/8/8/8/8/8/4K3 w", [] { return MinorMate(BLACK); }},
  };
  for (const Case& c : cases) {
    Set(c.fen);
    const int actual = EvaluatePosition();
    EXPECT_EQ(actual, c.evaluator()) << c.fen;
  }
}

TEST_F(FrameTest, EarlyReturnsLeaveKnowRecordsAlone) {
  Set(StartFen);
  EvaluatePosition();
  const Know before = Eval.Wknow;
  Set("4k3/8/8/4r3/8/8/4P3/R3K3 w");
  EvaluatePosition();
  EXPECT_EQ(std::memcmp(&before, &Eval.Wknow, sizeof before), 0);
}

TEST_F(FrameTest, PawnEndingClearsQuietFlags) {
  Set("4k3/pp6/8/8/8/8/5PPP/4K3 w");
  Eval.Wknow.quiet = Eval.Bknow.quiet = 1;
  EvaluatePosition();
  EXPECT_EQ(Eval.Wknow.quiet, 0);
  EXPECT_EQ(Eval.Bknow.quiet, 0);
}

TEST_F(FrameTest, PhaseBlendAtItsBounds) {
  struct Case {
    int total, mg, eg, expected;
  } cases[] = {
      {2999, 90, -30, -30}, {3000, 90, -30, -30}, {4500, 90, -30, 45 + -15},
      {6000, 90, -30, 90},  {6001, 90, -30, 90},  {4000, 10, 10, 3 + 6},  // each quotient truncated
  };
  for (const Case& c : cases) {
    Eval.TotalMaterial = c.total;
    EXPECT_EQ(PhaseBlend(c.mg, c.eg), c.expected) << c.total;
  }
}

TEST_F(FrameTest, MaterialBalanceTradesDownWhenAhead) {
  struct Case {
    const char* fen;
    int mg, eg;
  } cases[] = {
      // White a rook ahead with 4 pawns against nothing: (4 - 0) * 550 / 30 = 73.
      {"4k3/pppp4/8/8/8/8/PPPP4/R3K3 w", 36, 73},
      // Seen from black to move, the same.
      {"4k3/pppp4/8/8/8/8/PPPP4/R3K3 b", 36, 73},
      // A pawnless lead of at most 449: -d / 2.
      {"4k3/8/8/8/8/8/8/2N1K3 w", -87, -175},
      // Black ahead: d is negative.
      {"r3k3/pppp4/8/8/8/8/PPPP4/4K3 w", -36, -73},
  };
  for (const Case& c : cases) {
    Set(c.fen);
    Scan();
    int mg = 0, eg = 0;
    MaterialBalance(mg, eg);
    EXPECT_EQ(mg, c.mg) << c.fen;
    EXPECT_EQ(eg, c.eg) << c.fen;
  }
}

TEST_F(FrameTest, OppositeBishopsHalveAndCharge) {
  // White bishop c1 dark, black bishop c8 light: opposite colours, white two pawns up.
  Set("2b1k3/8/8/8/8/8/PP6/2B1K3 w");
  Scan();
  EXPECT_EQ(OppositeBishops(41), 20 - 50 - 50);
  // Same colours: unchanged.
  Set("3bk3/8/8/8/8/8/PP6/2B1K3 w");
  Scan();
  EXPECT_EQ(OppositeBishops(41), 41);
  // Level material: only halved.
  Set("2b1k3/p7/8/8/8/8/P7/2B1K3 b");
  Scan();
  EXPECT_EQ(OppositeBishops(-41), -20);
}

TEST_F(FrameTest, DevelopmentDifferenceFavoursTheDevelopedSide) {
  Set(StartFen);
  PrepareSidePasses();
  Eval.Wknow.undeveloped = 10;
  Eval.Bknow.undeveloped = 20;
  // White to move and quiet: 10 -> 8; d = 12, u = 20.
  EXPECT_EQ(DevelopmentDifference(), 12 * 20 / 8 + 48);
  EXPECT_EQ(Eval.Wknow.undeveloped, 8);
}

TEST_F(FrameTest, AllocationIsIdempotent) {
  uint32_t* cache = Eval.EvalCache;
  AllocateEvalCache();
  EXPECT_EQ(Eval.EvalCache, cache);
  EXPECT_NE(Eval.EvalCache, nullptr);
}

}  // namespace
