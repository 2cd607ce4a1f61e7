// SPDX-License-Identifier: GPL-3.0-or-later
// The move record passed around the whole engine, and its 16-bit code.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "piece.h"

// special: 0 ordinary, 1 short castling, 2 long castling, SPECIAL_NULL the search's
// null move, any other value an en-passant capture taking the pawn on that square.
constexpr uint8_t SPECIAL_SHORT_CASTLING = 1;
constexpr uint8_t SPECIAL_LONG_CASTLING = 2;
constexpr uint8_t SPECIAL_NULL = 20;

struct Move {
  uint8_t from;
  uint8_t to;
  uint8_t special;
  PieceCode piece;
  PieceCode captured;
  PieceCode newPiece;
  int16_t score;  // ordering score
  int16_t cost;   // depth the move consumes, in hundredths of a ply
};

static_assert(sizeof(Move) == 10 && offsetof(Move, score) == 6 && offsetof(Move, cost) == 8, "Move is ten packed bytes");

// Writes a generated move (special 0, score 0, cost 100) with two stores
// instead of one per field. The second writes score and cost as one 32-bit
// constant (over the head's zero score), which takes one instruction where a
// 16-bit constant takes two.
inline void WriteMove(Move* at, Square from, Square to, PieceCode piece, PieceCode captured, PieceCode newPiece) {
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t head = static_cast<uint64_t>(from) | static_cast<uint64_t>(to) << 8 | static_cast<uint64_t>(piece) << 24 |
                          static_cast<uint64_t>(captured) << 32 | static_cast<uint64_t>(newPiece) << 40;
    const uint32_t scoreAndCost = uint32_t{100} << 16;
    std::memcpy(at, &head, sizeof head);
    std::memcpy(&at->score, &scoreAndCost, sizeof scoreAndCost);
  } else {
    *at = Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0, piece, captured, newPiece, 0, 100};
  }
}

// No legal position has this many moves; every position SetPosition accepts
// (at most 16 pieces a side) fits, even 15 queens and a king.
constexpr int MAX_MOVES = 420;

// The same generated move: every field but the ordering score and cost, so
// that a move of another position does not pass for it.
constexpr bool SameMoveRecord(const Move& a, const Move& b) {
  return a.from == b.from && a.to == b.to && a.special == b.special && a.piece == b.piece && a.captured == b.captured &&
         a.newPiece == b.newPiece;
}

// The same move of one position, as a client names it: its squares, its kind
// and its promotion.
constexpr bool SameMoveHere(const Move& a, const Move& b) {
  return a.from == b.from && a.to == b.to && a.special == b.special && a.newPiece == b.newPiece;
}

constexpr bool IsCastling(const Move& m) { return m.special == SPECIAL_SHORT_CASTLING || m.special == SPECIAL_LONG_CASTLING; }
constexpr bool IsEnPassant(const Move& m) { return m.special > SPECIAL_LONG_CASTLING && m.special != SPECIAL_NULL; }

// from * 256 + low byte: special when non-zero, else to, shifted for under-promotions.
uint16_t MoveCode(const Move& m);
