// SPDX-License-Identifier: GPL-3.0-or-later
// Static exchange evaluation on set-up positions.
#include <gtest/gtest.h>

#include <cstring>

#include "board/position.h"
#include "board/static_exchange.h"

namespace {

// Turns a lower-case square name into its number on the ten-wide board: "e4" is 5 + 10 * (3 + 2) =
// 55. The text is not checked.
Square Sq(const char* name) { return (name[0] - 'a' + 1) + 10 * (name[1] - '1' + 2); }

// expected is the balance for the side making the first capture, whichever colour it is, when each
// side may stop once going on would lose material.
struct ExchangeCase {
  const char* fen;
  const char *from, *to;
  int expected;
  const char* why;
};

// The order of capture decides the result. In the e5 case the knight wins 100, then 350, 550, 1050
// and 550 change hands; working back gives 50, 300 and finally -200. Were the bishop to enter
// before the queen, the result would be +100.
const ExchangeCase Cases[] = {
    {"4k3/8/8/3n4/4P3/8/8/4K3 w", "e4", "d5", 350, "pawn takes an undefended knight"},
    {"4k3/8/8/3p4/4N3/8/8/4K3 b", "d5", "e4", 350, "the same for black"},
    {"4k3/8/4p3/3p4/8/8/3Q4/4K3 w", "d2", "d5", -950, "queen takes a pawn defended by a pawn"},
    {"4r1k1/4r3/8/4p3/8/2Q2N2/1B6/6K1 w", "f3", "e5", -200, "a queen in front of a bishop enters first"},
    {"4k3/8/1B6/2P1p3/3n4/8/8/3RK3 w", "d1", "d4", -200, "a pawn diagonally in front blocks the bishop behind it"},
    {"3rk3/8/8/4p3/3n4/4P3/5B2/3RK3 w", "d1", "d4", -100, "a bishop behind an attacking pawn joins after it"},
    {"3r4/8/8/8/8/3nk3/2P5/3R3K w", "c2", "d3", 250, "a king next to the square enters last"},
    {"4k3/8/8/8/8/8/8/4K1N1 w", "g1", "f3", 0, "a move to a safe empty square"},
    {"4k3/8/8/4p3/8/8/8/4K1N1 w", "g1", "f4", -350, "a move to an empty square a pawn attacks"},
    {"4k3/8/8/3r4/8/8/8/3QK3 w", "d1", "d5", 550, "the king far away does not defend"},
    {"8/8/8/3r4/3k4/8/Q7/4K3 w", "a2", "d5", -500, "the king takes back an undefended queen"},
    {"8/8/8/3r3R/3k4/8/Q7/4K3 w", "a2", "d5", 550, "the king may not take back on a defended square"},
};

}  // namespace

TEST(StaticExchange, WorkedExchanges) {
  for (const ExchangeCase& c : Cases) {
    ASSERT_EQ(SetPosition(c.fen), 0) << c.fen;
    // StaticExchange works on the live board of the position, so a copy taken beforehand shows
    // whether every square is as it was.
    PieceCode before[BOARD_SIZE];
    memcpy(before, Pos.Board, sizeof before);
    EXPECT_EQ(StaticExchange(Pos.Board, Sq(c.from), Sq(c.to)), c.expected) << c.why << ": " << c.fen;
    EXPECT_EQ(memcmp(before, Pos.Board, sizeof before), 0) << "board changed: " << c.fen;
  }
}
