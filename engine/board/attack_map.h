// SPDX-License-Identifier: GPL-3.0-or-later
// Per-square attack summary left by the last full evaluation: low byte white's
// attacks, high byte black's. Read by move generation and move ordering.
#pragma once
#include <bit>
#include <cstdint>

#include "piece.h"

extern uint16_t AttackMap[BOARD_SIZE];

// Attacker kinds in each colour's byte of AttackMap; bits 5..7 count attacks.
constexpr int PAWN_ATTACK = 1;
constexpr int KNIGHT_ATTACK = 2;
constexpr int BISHOP_ATTACK = 4;
constexpr int ROOK_ATTACK = 8;
constexpr int QUEEN_ATTACK = 16;
constexpr int ONE_ATTACK = 32;

constexpr int AttackCount(int byte) { return byte >> 5; }

// The bytes of one colour's attacks: entry 2 * s is the square s. The piece
// scan fills the map one byte at a time, and readers read the same bytes, so
// that a read right after the scan takes its value from the byte stores.
inline uint8_t* AttackBytes(int colour) {
  constexpr bool lowByteFirst = std::endian::native == std::endian::little;
  return reinterpret_cast<uint8_t*>(AttackMap) + ((colour == WHITE) == lowByteFirst ? 0 : 1);
}

// The byte of colour c for square s; non-zero means c attacks s.
inline int AttackedBy(Square s, int colour) { return AttackBytes(colour)[2 * s]; }
