// SPDX-License-Identifier: GPL-3.0-or-later
// Move generation: order, special moves, legality, attacks and the quiescence generators.
#include <algorithm>

#include "board/attack.h"
#include "board/attack_map.h"
#include "board/make_move.h"
#include "board/generate_quiescence.h"
#include "board_fixture.h"
#include "board/position.h"

using GenerateTest = BoardTest;

namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

const Move* FindMove(const std::vector<Move>& moves, const char* text) {
  return ParseMove(text, moves.data(), static_cast<int>(moves.size()));
}

}  // namespace

TEST_F(GenerateTest, StartPositionInListAndTableOrder) {
  Setup(StartFen);
  std::vector<std::string> expected = {"Nb1-c3", "Nb1-a3", "Ng1-h3", "Ng1-f3"};
  for (char file = 'a'; file <= 'h'; file++) {
    expected.push_back(std::string("P") + file + "2-" + file + "3");
    expected.push_back(std::string("P") + file + "2-" + file + "4");
  }
  EXPECT_EQ(Texts(LegalMoves()), expected);
  for (const Move& m : LegalMoves()) {
    EXPECT_EQ(m.cost, 100);
    EXPECT_EQ(m.score, 0);
    EXPECT_EQ(m.special, 0);
  }
}

// Black's list runs king, rank 7, rank 8 after a set-up; its pawns step by
// -10 and -20 and take on -9 before -11, its jumps follow the same table.
TEST_F(GenerateTest, BlackMovesInListAndTableOrder) {
  Setup("rnbqkbnr/pppppppp/////PPPPPPPP/RNBQKBNR/b");
  std::vector<std::string> expected;
  for (char file = 'a'; file <= 'h'; file++) {
    expected.push_back(std::string("P") + file + "7-" + file + "6");
    expected.push_back(std::string("P") + file + "7-" + file + "5");
  }
  for (const char* move : {"Nb8-a6", "Nb8-c6", "Ng8-f6", "Ng8-h6"}) expected.push_back(move);
  EXPECT_EQ(Texts(LegalMoves()), expected);

  Setup("4k3/8/3p4/2P1P3/8/8/8/4K3 b");
  std::vector<std::string> texts = Texts(LegalMoves());
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
            (std::vector<std::string>{"Pd6-d5", "Pd6xe5", "Pd6xc5"}));
  Setup("4k3/8/8/2p1p3/3P4/8/8/4K3 w");
  texts = Texts(LegalMoves());
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
            (std::vector<std::string>{"Pd4-d5", "Pd4xc5", "Pd4xe5"}));
}

TEST_F(GenerateTest, PromotionsQueenFirstAlsoOnCaptures) {
  Setup("1n2k3/P7/8/8/8/8/8/4K3 w");
  std::vector<std::string> texts = Texts(LegalMoves());  // the king's moves come first
  std::vector<std::string> promotions(texts.end() - 8, texts.end());
  EXPECT_EQ(promotions, (std::vector<std::string>{"Pa7-a8Q", "Pa7-a8R", "Pa7-a8B", "Pa7-a8N", "Pa7xb8Q", "Pa7xb8R",
                                                  "Pa7xb8B", "Pa7xb8N"}));
  Setup("4k3/8/8/8/8/8/7p/4K1N1 b");
  texts = Texts(LegalMoves());
  EXPECT_TRUE(Contains(texts, "Ph2-h1Q") && Contains(texts, "Ph2xg1N"));
}

TEST_F(GenerateTest, PinnedPiecesMoveOnlyAlongThePin) {
  struct Case {
    const char* fen;
    std::vector<std::string> allowed, refused;
  } cases[] = {
      {"4k3/8/8/q7/8/8/3B4/4K3 w", {"Bd2-c3", "Bd2-b4", "Bd2xa5"}, {"Bd2-e3", "Bd2-c1"}},
      {"4k3/4r3/8/8/8/8/4R3/4K3 w", {"Re2xe7", "Re2-e5"}, {"Re2-d2", "Re2-f2"}},
      {"4k3/8/8/8/1b6/2P5/3K4/8 w", {"Pc3xb4"}, {"Pc3-c4"}},
      {"4k3/8/8/8/8/8/4N3/4K2r w", {"Ke1-d2", "Ne2-g1"}, {"Ne2-c3", "Ke1-d1"}},  // check: block or step away
      {"8/8/8/KPp4r/8/8/8/4k3 w", {"Pb5-b6"}, {"Pb5xc6"}},     // never after a set-up anyway
  };
  for (const Case& c : cases) {
    Setup(c.fen);
    const std::vector<std::string> texts = Texts(LegalMoves());
    for (const std::string& t : c.allowed) EXPECT_TRUE(Contains(texts, t)) << c.fen << " " << t;
    for (const std::string& t : c.refused) EXPECT_FALSE(Contains(texts, t)) << c.fen << " " << t;
  }
}

TEST_F(GenerateTest, EnPassantOnlyInTheVeryNextPosition) {
  Setup("4k3/2p5/8/3P4/8/8/8/4K3 b");
  std::vector<Move> moves = LegalMoves();
  MakeMove(*FindMove(moves, "c5"));
  moves = LegalMoves();
  const Move* ep = FindMove(moves, "d5c6");
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(ep->special, Sq("c5"));
  EXPECT_EQ(ep->captured, EMPTY);
  EXPECT_TRUE(Contains(Texts(moves), "Pd5xc6"));

  // One quiet move each later the capture is gone.
  MakeMove(*FindMove(moves, "Ke2"));
  moves = LegalMoves();
  MakeMove(*FindMove(moves, "Ke7"));
  EXPECT_EQ(FindMove(LegalMoves(), "d5c6"), nullptr);

  // A pinned capturer may not take en passant when it would expose its king on the rank.
  Setup("4k3/2p5/8/K2P3r/8/8/8/8 b");
  moves = LegalMoves();
  MakeMove(*FindMove(moves, "c5"));
  EXPECT_EQ(FindMove(LegalMoves(), "d5c6"), nullptr);
}

TEST_F(GenerateTest, CastlingRules) {
  struct Case {
    const char* fen;
    bool shortCastling, longCastling;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w", true, true},
      {"r3k2r/8/8/8/8/8/8/R3K2R b", true, true},
      {"4k3/8/8/8/8/8/8/RN2K1NR w", false, false},   // squares between occupied
      {"4k3/8/8/8/8/8/8/R3K2R w", true, true},
      {"4kr2/8/8/8/8/8/8/R3K2R w", false, true},     // f1 attacked
      {"3rk3/8/8/8/8/8/8/R3K2R w", true, false},     // d1 attacked
      {"1r2k3/8/8/8/8/8/8/R3K2R w", true, true},     // b1 attacked: long castling still allowed
      {"4k3/8/8/8/8/8/6p1/R3K2R w", false, true},    // f1 attacked by a pawn
      {"4r1k1/8/8/8/8/8/8/R3K2R w", false, false},   // in check: never
      {"r3k2r/8/8/8/8/8/8/4K3 b", true, true},
      {"r3k2r/8/8/8/8/8/8/2R1K3 b", true, false},    // c8 attacked
  };
  for (const Case& c : cases) {
    Setup(c.fen);
    const std::vector<std::string> texts = Texts(LegalMoves());
    EXPECT_EQ(Contains(texts, "O-O"), c.shortCastling) << c.fen;
    EXPECT_EQ(Contains(texts, "O-O-O"), c.longCastling) << c.fen;
  }
}

TEST_F(GenerateTest, CastlingMoveRecord) {
  Setup("4k3/8/8/8/8/8/8/R3K2R w");
  for (const Move& m : LegalMoves()) {
    if (!IsCastling(m)) continue;
    EXPECT_EQ(m.from, 21);
    EXPECT_EQ(m.to, 21);
    EXPECT_EQ(m.captured, EMPTY);
    EXPECT_EQ(m.cost, 100);
    EXPECT_EQ(m.piece, KING | WHITE);
  }
}

TEST_F(GenerateTest, IsAttackedTellsTheKingApart) {
  Setup("4k3/8/8/8/8/8/8/4K3 w");
  EXPECT_EQ(IsAttacked(Sq("e2"), WHITE), 1);
  EXPECT_EQ(IsAttacked(Sq("e3"), WHITE), 0);
  Setup("4k3/8/8/8/8/8/3P4/4K3 w");
  EXPECT_EQ(IsAttacked(Sq("e3"), WHITE), 2);  // pawn
  EXPECT_EQ(IsAttacked(Sq("d2"), WHITE), 1);  // only the king defends it
  Setup("4k3/8/8/8/8/5n2/8/R3K3 w");
  EXPECT_EQ(IsAttacked(Sq("e1"), BLACK), 2);  // knight
  EXPECT_EQ(IsAttacked(Sq("a8"), WHITE), 2);  // rook along the file
  EXPECT_EQ(IsAttacked(Sq("e8"), WHITE), 0);  // blocked by nothing but out of line
}

TEST_F(GenerateTest, CapturesAboveThresholdWithoutLosingExchanges) {
  // The queen may take the pawn on d5 only if it is not defended: here e6 defends it.
  Setup("4k3/8/4p3/3p4/8/8/3Q4/4K3 w");
  Pos.RemainingDepth = 0;
  Move list[MAX_MOVES];
  EXPECT_EQ(GenerateCaptures(list, 0), 0);
  Setup("4k3/8/8/3p4/8/8/3Q4/4K3 w");
  int count = GenerateCaptures(list, 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(Texts({list[0]}), std::vector<std::string>{"Qd2xd5"});
  // A threshold above a pawn's value leaves the pawn alone.
  EXPECT_EQ(GenerateCaptures(list, 101), 0);
  // Promotions count as captures and go first for the pawn.
  Setup("4k3/1P6/8/8/8/8/8/4K3 w");
  count = GenerateCaptures(list, 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(Texts({list[0]}), std::vector<std::string>{"Pb7-b8Q"});
}

TEST_F(GenerateTest, DeepQuiescenceUsesTheAttackMap) {
  Setup("4k3/8/4p3/3p4/8/8/3Q4/4K3 w");
  Move list[MAX_MOVES];
  Pos.RemainingDepth = -300;
  for (uint16_t& a : Scratch.AttackMap) a = 0;  // no attacks known: the capture is kept
  EXPECT_EQ(GenerateCaptures(list, 0), 1);
  Scratch.AttackMap[Sq("d5")] = 0x100;  // black attacks d5
  EXPECT_EQ(GenerateCaptures(list, 0), 0);
  Pos.RemainingDepth = 0;
  for (uint16_t& a : Scratch.AttackMap) a = 0;
}

TEST_F(GenerateTest, TacticalMovesAddDirectChecks) {
  Setup("4k3/8/8/8/8/8/8/R3K1N1 w");
  Pos.RemainingDepth = 0;
  Move list[MAX_MOVES];
  const int count = GenerateTacticalMoves(list);
  std::vector<std::string> texts = Texts(std::vector<Move>(list, list + count));
  EXPECT_TRUE(Contains(texts, "Ra1-a8"));   // rook check on the back rank
  EXPECT_FALSE(Contains(texts, "Ng1-f3"));
  EXPECT_FALSE(Contains(texts, "Ra1-a2"));  // quiet moves stay out
  for (const std::string& t : texts) EXPECT_NE(t.rfind("K", 0), 0u) << t;  // a king never checks
  // Knight checks from the squares a knight's jump from the king.
  Setup("4k3/8/8/8/4N3/8/8/4K3 w");
  const int knightCount = GenerateTacticalMoves(list);
  texts = Texts(std::vector<Move>(list, list + knightCount));
  EXPECT_EQ(texts, (std::vector<std::string>{"Ne4-f6", "Ne4-d6"}));
  // A slider's checks ray by ray, outwards, each ray's capture at its end:
  // the queen's ray up the a-file crosses a diagonal (a4) and the back rank (a8).
  Setup("4k3/8/8/8/8/2r5/8/Q3K3 w");
  const int sliderCount = GenerateTacticalMoves(list);
  texts = Texts(std::vector<Move>(list, list + sliderCount));
  EXPECT_EQ(texts, (std::vector<std::string>{"Qa1-a4", "Qa1-a8", "Qa1xc3"}));
  // Promotions: queen then knight.
  Setup("4k3/1P6/8/8/8/8/8/4K3 w");
  const int promotionCount = GenerateTacticalMoves(list);
  texts = Texts(std::vector<Move>(list, list + promotionCount));
  EXPECT_TRUE(Contains(texts, "Pb7-b8Q") && Contains(texts, "Pb7-b8N"));
  EXPECT_FALSE(Contains(texts, "Pb7-b8R"));
}
