// SPDX-License-Identifier: GPL-3.0-or-later
#include "distance.h"

#include <algorithm>
#include <cstdlib>

DistanceTable Distance;

void InitDistanceTable() {
  for (Square a = A1; a <= H8; a++) {
    for (Square b = A1; b <= H8; b++) {
      int df = std::abs(Column(a) - Column(b)), dr = std::abs(Row(a) - Row(b));
      Distance.taxicab[a][b] = static_cast<uint8_t>(df + dr);
      Distance.bishopDistance[a][b] = static_cast<uint8_t>(std::abs(dr - df) + std::max(df, dr));
      Distance.kingDistance[a][b] = static_cast<uint8_t>(std::max(df, dr));
      Distance.lineDistance[a][b] = static_cast<uint8_t>(std::min(df, dr));
    }
  }
}
