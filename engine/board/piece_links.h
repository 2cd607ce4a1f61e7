// SPDX-License-Identifier: GPL-3.0-or-later
// Relinking the per-colour piece lists, shared by making and taking back moves
// and by the legality tests that stand in for a make and take-back.
// header-only: inline relinking on the make and take-back hot path.
#pragma once
#include "position.h"

inline void Unlink(Square s) {
  PieceLink* links = Pos.PieceLinks;
  links[links[s].prev].next = links[s].next;
  links[links[s].next].prev = links[s].prev;
}

// Moves a list entry to another square, keeping its place in the list.
inline void Relink(Square from, Square to) {
  PieceLink* links = Pos.PieceLinks;
  links[to] = links[from];
  links[links[to].next].prev = static_cast<uint8_t>(to);
  links[links[to].prev].next = static_cast<uint8_t>(to);
}

// Puts a square back into its colour's list directly behind the king.
inline void InsertAfterKing(Square s, Side colour) {
  PieceLink* links = Pos.PieceLinks;
  Square king = links[colour].next;
  links[s].next = links[king].next;
  links[s].prev = static_cast<uint8_t>(king);
  links[links[king].next].prev = static_cast<uint8_t>(s);
  links[king].next = static_cast<uint8_t>(s);
}
