// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of the triangular principal-variation table.
// header-only: inline row operations of the search's table.
#pragma once
#include "search_state.h"

inline void ClearPVRow(int p) { Searcher.PVTable[p][0].from = 0; }

// Row p becomes the move followed by the line of row p + 1.
inline void SetPVLine(int p, const Move& m) {
  Searcher.PVTable[p][0] = m;
  int j = 0;
  for (; j < PV_LENGTH - 2 && Searcher.PVTable[p + 1][j].from != 0; j++) Searcher.PVTable[p][j + 1] = Searcher.PVTable[p + 1][j];
  Searcher.PVTable[p][j + 1].from = 0;
}
