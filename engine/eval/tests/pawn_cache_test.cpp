// SPDX-License-Identifier: GPL-3.0-or-later
// The pawn cache: its sums finished by the side pass equal the pawn-by-pawn
// terms (the comparison of the debug check), and an entry is only ever used
// for the placement it describes.
#include <algorithm>
#include <utility>

#include "eval/both_ways_check.h"
#include "eval/pawn_cache.h"
#include "eval/pawns.h"
#include "eval_fixture.h"

namespace {

class PawnCacheTest : public EvalTest {
 protected:
  // The pawn terms of colour in the current position both ways, with the game
  // phase set to material (the terms branch on it).
  static void Compare(Side colour, int material, const std::string& where) {
    Eval.TotalMaterial = material;
    SideFrame side = MakeSideFrame(colour);
    if (material > 2999) side.own.undeveloped = static_cast<uint8_t>(Undeveloped(side));
    FinishPawnTerms(side, Eval.CurrentPawns->Of(colour));
    const char* difference = PawnTermsDifference(side, side.mg, side.eg);
    EXPECT_EQ(difference, nullptr) << difference << " in " << where << " at material " << material;
  }

  static void CompareEverywhere(const std::string& fen) {
    Set(fen);
    const int material = Current().MaterialToMove + Current().MaterialOther;
    PrepareSidePasses();
    for (int phase : {material, 1000, 2000, 4000, 7000}) {
      for (Side colour : {WHITE, BLACK}) Compare(colour, phase, fen);
    }
  }
};

TEST_F(PawnCacheTest, CachedTermsEqualThePawnByPawnTermsOnTheSuites) {
  for (const char* suite : {"bratko-kopec.epd", "kaufman.epd", "silent-but-deadly.epd", "lct2.epd", "nolot.epd",
                            "selfplay-positions.epd"}) {
    const std::vector<std::string> positions = LoadEpd(suite);
    ASSERT_FALSE(positions.empty()) << suite;
    for (const std::string& fen : positions) {
      CompareEverywhere(fen);
      CompareEverywhere(MirrorFen(fen));
    }
  }
}

// The terms the cache leaves to the side pass, each met on purpose.
TEST_F(PawnCacheTest, CachedTermsEqualThePawnByPawnTermsWherePiecesDecide) {
  const char* positions[] = {
      // Pawns stopped by pieces: with and without support to advance, on d2/e2.
      "4k3/8/8/3n4/2PP4/8/3PB3/4K3 w",
      "r3k2r/8/2b1n3/2P1P3/3P4/8/8/R3K2R w",
      // Opposite wings with blocked pawns on both wings (storm flags).
      "1k1r3r/ppp2ppp/1n3n2/P5P1/1P3N1P/2N5/2P2P2/5RK1 w",
      "2kr3r/pbpq1ppp/1pn1pn2/3p4/3P1PP1/2N1PN1P/PPPQ4/2KR1B1R b",
      // Backward pawns on files the enemy rooks use; isolated pawns and rooks.
      "r3r1k1/8/2p5/8/1P6/P7/8/R3K2R w",
      "3rr1k1/pp3ppp/8/8/4P3/8/PP3PPP/3R1RK1 w",
      // Weak pawns on the colour of the own bishops, in the centre and elsewhere.
      "4k3/8/3p4/3P4/2B5/4P3/8/4K2B w",
      // Castled kings with advanced wing pawns, undeveloped pieces.
      "rn1q1rk1/pp3pp1/2p4p/P5P1/1P5P/8/2PPPP2/RNBQKBNR w",
      "r1bq1rk1/6pp/8/pp6/PP6/8/6PP/R1BQ1RK1 w",
  };
  for (const char* fen : positions) {
    CompareEverywhere(fen);
    CompareEverywhere(MirrorFen(fen));
  }
}

TEST_F(PawnCacheTest, APlacementIsComputedOnceAndFoundAgain) {
  Set("4k3/pp3ppp/8/8/8/8/PP3PPP/4K3 w");
  PawnCache.Reset();
  const PawnStructure& first = ProbePawnCache();
  EXPECT_EQ(PawnCache.Stats.misses, 1u);
  const PawnStructure& again = ProbePawnCache();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(PawnCache.Stats.probes, 2u);
  EXPECT_EQ(PawnCache.Stats.misses, 1u);
  EXPECT_EQ(again.Of(WHITE).count, 5);
  EXPECT_EQ(again.Of(BLACK).minFile, 1);
}

// A free slot must not pass for the placement without pawns.
TEST_F(PawnCacheTest, NoPawnsOnAFreshTable) {
  Set("4k3/8/8/8/8/8/8/R3K3 w");
  PawnCache.Reset();
  const PawnStructure& pawns = ProbePawnCache();
  EXPECT_EQ(PawnCache.Stats.misses, 1u);
  for (Side colour : {WHITE, BLACK}) {
    EXPECT_EQ(pawns.Of(colour).count, 0);
    EXPECT_EQ(pawns.Of(colour).minFile, 9);
    EXPECT_EQ(pawns.Of(colour).maxFile, 0);
  }
}

// FEN text with the kings on e1 and e8 and one pawn of each colour.
std::string TwoPawns(Square white, Square black) {
  char board[8][9] = {};
  for (auto& rank : board) std::fill(rank, rank + 8, '1');
  board[0][4] = 'k';
  board[7][4] = 'K';
  board[9 - Row(white)][Column(white) - 1] = 'P';
  board[9 - Row(black)][Column(black) - 1] = 'p';
  std::string fen;
  for (int r = 0; r < 8; r++) fen += std::string(board[r]) + (r < 7 ? "/" : " w");
  return fen;
}

// Two placements that share a slot replace each other and are never confused.
TEST_F(PawnCacheTest, PlacementsSharingASlotAreToldApart) {
  using Placement = std::pair<Square, Square>;  // the white pawn's square, the black pawn's
  std::vector<Placement> bySlot(PAWN_CACHE_SIZE, {0, 0});
  Placement first{0, 0}, second{0, 0};
  for (Square w = A2; w <= H7 && second.first == 0; w++) {
    for (Square b = A2; b <= H7 && second.first == 0; b++) {
      if (Column(w) < 1 || Column(w) > 8 || Column(b) < 1 || Column(b) > 8 || w == b) continue;
      const unsigned slot = PawnCacheSlot(SetTables.bit[w], SetTables.bit[b]);
      if (bySlot[slot].first == 0) {
        bySlot[slot] = {w, b};
      } else {
        first = bySlot[slot];
        second = {w, b};
      }
    }
  }
  ASSERT_NE(second.first, 0) << "no two placements of one pawn each share a slot";
  PawnCache.Reset();
  for (const Placement& p : {first, second, first, second}) {
    Set(TwoPawns(p.first, p.second));
    const PawnStructure& pawns = ProbePawnCache();
    EXPECT_EQ(pawns.whitePawns, SetTables.bit[p.first]);
    EXPECT_EQ(pawns.blackPawns, SetTables.bit[p.second]);
    EXPECT_EQ(pawns.Of(WHITE).minFile, Column(p.first));
    EXPECT_EQ(pawns.Of(BLACK).minFile, Column(p.second));
  }
  EXPECT_EQ(PawnCache.Stats.misses, 4u);
}

}  // namespace
