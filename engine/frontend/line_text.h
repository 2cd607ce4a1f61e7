// SPDX-License-Identifier: GPL-3.0-or-later
// A thinking line built piece by piece in a fixed buffer, for the protocol
// reporters: no allocation while the search reports.
// header-only: it is small and every reporter inlines it.
#pragma once
#include <cstddef>
#include <cstring>

#include "board/notation.h"
#include "book/book_move.h"
#include "search/thinking.h"

// Appends to a line buffer; what does not fit is dropped.
struct LineText {
  char text[THINKING_LINE_SIZE] = "";
  size_t length = 0;

  void Add(const char* piece) {
    const size_t n = strlen(piece);
    if (length + n >= sizeof text) return;
    memcpy(text + length, piece, n + 1);
    length += n;
  }

  void AddMove(const Move& m) {
    char move[MOVE_TEXT_SIZE];
    FormatCoordinateMove(m, move);
    Add(move);
  }

  // Moves, each after a blank.
  void AddMoves(const Move* moves, int count) {
    for (int i = 0; i < count; i++) {
      Add(" ");
      AddMove(moves[i]);
    }
  }

  // The moves the books offer (indices into moves), each after a blank.
  void AddBookMoves(const BookOffer& offer, const Move* moves) {
    for (int i = 0; i < offer.candidates.count; i++) {
      Add(" ");
      AddMove(moves[offer.candidates.index[i]]);
    }
  }
};
