// SPDX-License-Identifier: GPL-3.0-or-later
// The step that leads from one square to another along a rank, file or
// diagonal, so a test of alignment is one table read instead of a walk.
// header-only: a table computed at compile time and its inline reader.
#pragma once
#include <cstdint>

#include "piece.h"

struct DirectionTable {
  int8_t step[BOARD_SIZE][BOARD_SIZE];  // 0 when the squares share no line (or are the same)

  constexpr DirectionTable() : step{} {
    for (Square a = A1; a <= H8; a++) {
      for (Square b = A1; b <= H8; b++) {
        if (a == b || !OnBoard(a) || !OnBoard(b)) continue;
        const int df = Column(b) - Column(a), dr = Row(b) - Row(a);
        const int sf = (df > 0) - (df < 0), sr = (dr > 0) - (dr < 0);
        if (df == 0 || dr == 0 || df == dr || df == -dr) step[a][b] = static_cast<int8_t>(10 * sr + sf);
      }
    }
  }

 private:
  static constexpr bool OnBoard(Square s) { return Column(s) >= 1 && Column(s) <= 8; }
};

inline constexpr DirectionTable Directions;

// The step from a towards b along their common line, or 0.
inline int LineStep(Square a, Square b) { return Directions.step[a][b]; }
