// SPDX-License-Identifier: GPL-3.0-or-later
// The piece scan and the threat terms: attack map, mobility, pins, hanging
// pieces, king zones and castling paths.
#include "board/position.h"
#include "eval/both_ways_check.h"
#include "eval/pawn_structure.h"
#include "eval_fixture.h"

namespace {

class ThreatTest : public EvalTest {};

TEST_F(ThreatTest, StartPositionHasNoThreats) {
  Set(StartFen);
  EvaluatePosition();
  EXPECT_EQ(Eval.PinCount, 0);
  for (const Know* k : {&Eval.Wknow, &Eval.Bknow}) {
    EXPECT_EQ(k->minBishopMobility, 2);  // -20 each
    EXPECT_EQ(k->hung, 0);
    EXPECT_EQ(k->kshelter, 7);
    EXPECT_EQ(k->khung, -7 / 3);  // no attacks; reduced by a third of the shelter
    EXPECT_EQ(k->castling, 0);
    EXPECT_EQ(k->quiet, 1);
    EXPECT_EQ(k->pawns, 8);
    EXPECT_EQ(k->minPawnFile, 1);
    EXPECT_EQ(k->maxPawnFile, 8);
    EXPECT_EQ(k->bishopColours, 3);
    EXPECT_EQ(k->enemyBishopColours, 3);
  }
  EXPECT_EQ(Eval.Wknow.ksquare, E1);
  EXPECT_EQ(Eval.Bknow.ksquare, E8);
  EXPECT_EQ(Eval.Wknow.seventh, 1);  // the queen on d1 stands on ranks 1-3 of the board
  EXPECT_EQ(Eval.Bknow.seventh, 0);
}

TEST_F(ThreatTest, MirrorBoardHoldsEveryPieceReflected) {
  Set("r3k2r/pp1n1ppp/8/2b5/8/2N5/PPP2PPP/R3K2R w");
  EvaluatePosition();
  for (Square s = A1; s <= H8; s++) {
    if (Pos.Board[s] == OFFBOARD) continue;
    const PieceCode p = Pos.Board[s];
    EXPECT_EQ(MirrorBoard[MirrorSquare(s)], p == EMPTY ? EMPTY : ColourSwapped(p)) << s;
  }
  EXPECT_EQ(MakeSideFrame(WHITE).ownKing, E1);
  EXPECT_EQ(MakeSideFrame(BLACK).ownKing, E1);  // black's king in its own frame
  const PawnStructure& pawns = *Eval.CurrentPawns;
  EXPECT_EQ(pawns.Of(WHITE).files[3], 1);
  EXPECT_EQ(pawns.Of(BLACK).files[3], 0);
  EXPECT_EQ(pawns.Of(BLACK).files[0] + pawns.Of(BLACK).files[9], 0);
}

TEST_F(ThreatTest, SliderMobility) {
  struct Case {
    const char* fen;
    int score;  // white-view mobility
  } cases[] = {
      {"4k3/8/8/8/8/1P6/1P6/B3K3 w", -36},  // a1 bishop behind b2 with b3 occupied: index 0
      {"n3k3/8/8/8/8/8/7K/R7 w", 6},        // a1 rook, 7 on the rank and 7 on the file: index 14
      {"4k3/8/8/8/8/8/P7/RN2K3 w", -9},     // a1 rook shut in: index 0, the border costs a rook nothing
      {"b3k3/8/8/8/8/8/8/4K3 w", -2},       // black a8 bishop: 4 - 3 + 6 = index 7
      {"4k3/8/8/8/8/8/8/Q3K3 w", 0},        // queens have no mobility term
  };
  for (const Case& c : cases) {
    Set(c.fen);
    EXPECT_EQ(Scan(), c.score) << c.fen;
  }
}

TEST_F(ThreatTest, AttackMapCountsEveryAttacker) {
  Set("k7/8/8/8/8/8/3N1N2/4R1K1 w");
  Scan();
  EXPECT_EQ(Scratch.AttackMap[E4], 2 + 8 + 3 * 32);
  EXPECT_EQ(AttackedBy(E4, BLACK), 0);
  EXPECT_EQ(AttackedBy(E1, WHITE), 0);  // kings mark nothing; the rook's own square neither
  Set("4k3/8/8/8/8/8/8/4K3 w");
  Scan();
  for (int s = 0; s < BOARD_SIZE; s++) EXPECT_EQ(Scratch.AttackMap[s], 0) << s;
}

// The scan takes the attacks from the piece sets; a walk along every ray
// square by square must find the same map, counters, mobility and pins.
TEST_F(ThreatTest, ScanFromThePieceSetsEqualsTheSquareBySquareWalk) {
  for (const char* suite : {"bratko-kopec.epd", "kaufman.epd", "silent-but-deadly.epd", "lct2.epd", "nolot.epd",
                            "selfplay-positions.epd"}) {
    const std::vector<std::string> positions = LoadEpd(suite);
    ASSERT_FALSE(positions.empty()) << suite;
    for (const std::string& fen : positions) {
      for (const std::string& position : {fen, MirrorFen(fen)}) {
        Set(position);
        const int score = Scan();
        const char* difference = PieceScanDifference(score);
        EXPECT_EQ(difference, nullptr) << difference << " in " << position;
      }
    }
  }
}

TEST_F(ThreatTest, AttackCountWrapsWithinItsByte) {
  // Eight black knights attack d4: the count wraps to 0 without touching the
  // white byte.
  Set("4k3/8/2n1n3/1n3n2/8/1n3n2/2n1n3/4K3 w");
  Scan();
  EXPECT_EQ(AttackedBy(D4, BLACK), KNIGHT_ATTACK);
  EXPECT_EQ(AttackedBy(D4, WHITE), 0);
  // Eight white knights and a rook on e4: nine attacks count 1.
  Set("7k/8/3N1N2/2N3N1/8/2N3N1/3N1N2/4R2K w");
  Scan();
  EXPECT_EQ(AttackedBy(E4, WHITE), KNIGHT_ATTACK + ROOK_ATTACK + ONE_ATTACK);
}

TEST_F(ThreatTest, PinsNeedAWorthierPieceBehind) {
  struct Case {
    const char* fen;
    int pins;
  } cases[] = {
      {"8/8/5k2/4n3/8/8/1B6/4K3 w", 1},    // bishop, knight, king on one diagonal
      {"k7/8/5r2/4n3/8/8/1B6/4K3 w", 0},   // a rook behind is no pin for a bishop
      {"4k3/8/8/8/4b3/8/8/4QK2 w", 1},     // queen e1, bishop e4, king e8
      {"4k3/8/8/8/4r3/8/8/4QK2 w", 0},     // a rook moves along the file
      {"7k/8/8/8/3b4/8/8/Q3K3 w", 0},      // a bishop moves along the diagonal
      {"4k3/8/8/8/4q3/8/8/4RK2 w", 1},     // rook pins the queen to the king
      {"8/8/5K2/4N3/8/8/1b6/4k3 b", 1},    // and the same for black
  };
  for (const Case& c : cases) {
    Set(c.fen);
    Scan();
    EXPECT_EQ(Eval.PinCount, c.pins) << c.fen;
  }
}

TEST_F(ThreatTest, PinnedAndHangingKnight) {
  Set("8/8/5k2/4n3/8/8/1B6/4K3 w");
  PrepareSidePasses();
  EXPECT_EQ(Eval.Bknow.hung, 6 + 12);  // pinned, undefended; and hanging
  EXPECT_EQ(Eval.Wknow.hung, 0);
}

TEST_F(ThreatTest, MultipleHangingPiecesCostExtra) {
  Set("4k3/8/8/2p5/1N1B4/8/8/4K3 w");
  PrepareSidePasses();
  EXPECT_EQ(Eval.Wknow.hung, 12 + 12 + 8 * 2);
  EXPECT_EQ(Eval.Bknow.hung, 8);  // the c5 pawn, attacked by the bishop
  EXPECT_EQ(Eval.Wknow.quiet + Eval.Bknow.quiet, 0);  // not yet set: quiet comes with the assembly
}

TEST_F(ThreatTest, PawnDefendedOnlyByAPieceEarnsPerAttacker) {
  Set("4k3/8/5n2/8/4P3/2N5/8/4K3 w");  // e4: attacked by f6, covered by c3
  EXPECT_EQ(PrepareSidePasses(), 5);
  EXPECT_EQ(Eval.Wknow.hung, 0);
  Set(MirrorFen("4k3/8/5n2/8/4P3/2N5/8/4K3 w"));
  EXPECT_EQ(PrepareSidePasses(), -5);
  Set("4k3/8/5n2/8/4P3/2N2P2/8/4K3 w");  // a pawn covers e4 as well: nothing
  EXPECT_EQ(PrepareSidePasses(), 0);
}

TEST_F(ThreatTest, AdvancedPawnsThreatenPromotion) {
  struct Case {
    const char* fen;
    int whiteHung, blackHung;
  } cases[] = {
      {"4k3/1P6/8/8/8/8/8/4K3 w", 0, 20},   // b7, b8 empty
      {"1n2k3/8/1P6/8/8/8/8/4K3 w", 0, 4},  // b6, b7 empty, b8 occupied
      {"4k3/8/1P6/8/8/8/8/4K3 w", 0, 20},   // b6 with b7 and b8 empty
      {"1n2k3/1P6/8/8/8/8/8/4K3 w", 0, 0},  // blocked
      {"4k3/8/8/8/8/8/1p6/4K3 w", 20, 0},   // black b2
      {"4k3/8/8/8/8/1p6/8/1N2K3 w", 4, 0},  // black b3, b1 occupied
  };
  for (const Case& c : cases) {
    Set(c.fen);
    Scan();
    EXPECT_EQ(Eval.Wknow.hung, c.whiteHung) << c.fen;
    EXPECT_EQ(Eval.Bknow.hung, c.blackHung) << c.fen;
  }
}

TEST_F(ThreatTest, AttackedCastlingPaths) {
  struct Case {
    const char* fen;
    int white, black;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w", 0, 0},
      {"r3k2r/8/8/1b6/8/8/8/R3K2R w", 1, 0},  // black bishop on f1's diagonal
      {"r3k2r/8/8/8/6B1/8/8/R3K2R w", 0, 2},  // white bishop g4 attacks c8
      {"r3k3/8/8/8/8/8/8/4K2R w", 2, 1},      // rights lost with the missing rooks
  };
  for (const Case& c : cases) {
    Set(c.fen);
    PrepareSidePasses();
    EXPECT_EQ(Eval.Wknow.castling, c.white) << c.fen;
    EXPECT_EQ(Eval.Bknow.castling, c.black) << c.fen;
  }
}

// Colour-specific rule: only white's king-zone tally counts an attacked square
// that no own piece covers once more.
TEST_F(ThreatTest, KingZoneTallyWithTheWhiteOnlyAddition) {
  Set("4k3/8/8/8/8/8/8/r3K3 w");
  PrepareSidePasses();
  EXPECT_EQ(Eval.Wknow.khung, 1 + 1 + 2);  // d1 attacked and undefended, x-ray to c1
  Set("R3k3/8/8/8/8/8/8/4K3 b");
  PrepareSidePasses();
  EXPECT_EQ(Eval.Bknow.khung, 1 + 2);  // mirrored: no addition for black
}

TEST_F(ThreatTest, KingZoneKnightSquares) {
  Set("4k3/8/8/8/8/8/8/4K3 w");
  PrepareSidePasses();
  EXPECT_EQ(Eval.Wknow.khung, 0);
  // Black knight e3 attacks d1 and f1 (1 + 1 each, undefended) and the knight
  // squares g2 and c2 of the king; c2 belongs to direction -9, which leaves
  // the board, so only g2 counts.
  Set("4k3/8/8/8/8/4n3/8/4K3 b");
  PrepareSidePasses();
  EXPECT_EQ(Eval.Wknow.khung, (1 + 1) * 2 + 2);
}

TEST_F(ThreatTest, OppositeWingKingsOnlyWithEnoughMaterial) {
  Set("r2q1rk1/ppp2ppp/2n5/8/8/2N5/PPP2PPP/2KR3R w");
  PrepareSidePasses();
  EXPECT_EQ(Eval.Wknow.stormKingside, 1);
  EXPECT_EQ(Eval.Bknow.stormQueenside, 1);
  EXPECT_EQ(Eval.Wknow.stormQueenside + Eval.Bknow.stormKingside, 0);
  Set("6k1/ppp2ppp/8/8/8/8/PPP2PPP/2K5 w");
  PrepareSidePasses();
  EXPECT_EQ(Eval.Wknow.stormKingside + Eval.Bknow.stormQueenside, 0);
}

}  // namespace
