// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the attack map from attack sets: every kind and count bit of either
// colour lands on its own square, in its own bit of its colour's byte.
#include <gtest/gtest.h>

#include <cstring>

#include "board/attack_map.h"

namespace {

// Squares are numbered ten to a rank, so the range A1 to H8 also takes in border squares such as
// 29 and 30; the column test drops them.
bool RealSquare(Square s) { return s >= A1 && s <= H8 && Column(s) >= 1 && Column(s) <= 8; }

TEST(AttackMapTest, EachSetBitLandsInItsSquaresByte) {
  for (Side colour : {WHITE, BLACK}) {
    for (int bit = 0; bit < 8; bit++) {
      for (Square s = A1; s <= H8; s++) {
        if (!RealSquare(s)) continue;
        AttackSets sets[3] = {};
        // Bits 0 to 4 are the kinds, bits 5 to 7 the three binary digits of the count; bit 6, for
        // example, sets count[1] alone.
        PieceSet& target = bit < 5 ? sets[colour].kind[bit] : sets[colour].count[bit - 5];
        target = SquareBit(s);
        std::memset(Scratch.AttackMap, 0, sizeof Scratch.AttackMap);
        WriteAttackMap(sets[WHITE], sets[BLACK]);
        // Reading the border squares too catches a bit written off the board.
        for (Square t = 0; t < BOARD_SIZE; t++) {
          const int expected = t == s ? 1 << bit : 0;
          ASSERT_EQ(AttackedBy(t, colour), expected) << "bit " << bit << " square " << s << " read at " << t;
          ASSERT_EQ(AttackedBy(t, Opponent(colour)), 0) << "bit " << bit << " square " << s << " read at " << t;
        }
      }
    }
  }
}

TEST(AttackMapTest, CountWrapsAtEightAttacks) {
  AttackSets white{}, black{};
  const PieceSet e4 = SquareBit(55);
  // Three count bits hold the attacks modulo 8: nine adds leave 1, while the kind bit stays set.
  for (int i = 0; i < 9; i++) white.Add(KNIGHT_ATTACK_KIND, e4);
  black.Add(PAWN_ATTACK_KIND, e4);
  black.Add(QUEEN_ATTACK_KIND, e4);
  WriteAttackMap(white, black);
  EXPECT_EQ(AttackedBy(55, WHITE), KNIGHT_ATTACK + ONE_ATTACK);
  EXPECT_EQ(AttackedBy(55, BLACK), PAWN_ATTACK + QUEEN_ATTACK + 2 * ONE_ATTACK);
  // White fills the low byte and black the high byte of the square's 16-bit entry.
  EXPECT_EQ(Scratch.AttackMap[55], (KNIGHT_ATTACK + ONE_ATTACK) | (PAWN_ATTACK + QUEEN_ATTACK + 2 * ONE_ATTACK) << 8);
}

}  // namespace
