// SPDX-License-Identifier: GPL-3.0-or-later
// The attack map's layout and its readers. The map itself, Scratch.AttackMap
// (board_scratch.h), is filled by the last full evaluation.
#pragma once
#include <bit>
#include <cstdint>

#include "board_scratch.h"
#include "piece.h"
#include "piece_sets.h"

// Attacker kinds in each colour's byte of AttackMap; bits 5..7 count attacks.
constexpr int PAWN_ATTACK = 1;
constexpr int KNIGHT_ATTACK = 2;
constexpr int BISHOP_ATTACK = 4;
constexpr int ROOK_ATTACK = 8;
constexpr int QUEEN_ATTACK = 16;
constexpr int ONE_ATTACK = 32;

constexpr int AttackCount(int byte) { return byte >> 5; }

// The bytes of one colour's attacks: entry 2 * s is the square s.
inline uint8_t* AttackBytes(Side colour) {
  constexpr bool lowByteFirst = std::endian::native == std::endian::little;
  return reinterpret_cast<uint8_t*>(Scratch.AttackMap) + ((colour == WHITE) == lowByteFirst ? 0 : 1);
}

// The byte of colour c for square s; non-zero means c attacks s.
inline int AttackedBy(Square s, Side colour) { return AttackBytes(colour)[2 * s]; }

// Indices of the attacker kinds in AttackSets, in the order of their bits.
enum AttackKind { PAWN_ATTACK_KIND, KNIGHT_ATTACK_KIND, BISHOP_ATTACK_KIND, ROOK_ATTACK_KIND, QUEEN_ATTACK_KIND };

// One colour's attacks as sets, from which the map is written: the squares
// each kind of piece attacks, and the number of attacks on each square as a
// three-bit counter in bit planes, which wraps as the map's count does.
struct AttackSets {
  PieceSet kind[5];
  PieceSet count[3];

  // The squares attacked at all.
  PieceSet Any() const { return kind[0] | kind[1] | kind[2] | kind[3] | kind[4]; }

  // Adds the squares one piece (or one pawn direction) attacks.
  void Add(AttackKind k, PieceSet attacks) {
    kind[k] |= attacks;
    const PieceSet carry = count[0] & attacks;
    count[0] ^= attacks;
    const PieceSet carry2 = count[1] & carry;
    count[1] ^= carry;
    count[2] ^= carry2;
  }
};

// Writes the map's 64 real squares from both colours' attack sets; the
// border entries, which no reader uses, are left as they are.
void WriteAttackMap(const AttackSets& white, const AttackSets& black);
