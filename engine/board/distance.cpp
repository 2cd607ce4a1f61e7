// SPDX-License-Identifier: GPL-3.0-or-later
#include "distance.h"

namespace {

// Works out file and rank differences for each pair of indices from A1 to H8 and combines them
// into four tables, so readers only index Distance.
constexpr int Difference(int a, int b) { return a > b ? a - b : b - a; }
constexpr int Larger(int a, int b) { return a > b ? a : b; }
constexpr int Smaller(int a, int b) { return a < b ? a : b; }

constexpr DistanceTable ComputeDistances() {
  DistanceTable table{};
  for (Square a = A1; a <= H8; a++) {
    for (Square b = A1; b <= H8; b++) {
      const int df = Difference(Column(a), Column(b)), dr = Difference(Row(a), Row(b));
      table.taxicab[a][b] = static_cast<uint8_t>(df + dr);
      // Squares 1 file and 3 ranks apart get 2 + 3 = 5; squares 3 apart on a diagonal get 0 + 3 =
      // 3.
      table.bishopDistance[a][b] = static_cast<uint8_t>(Difference(dr, df) + Larger(df, dr));
      table.kingDistance[a][b] = static_cast<uint8_t>(Larger(df, dr));
      table.lineDistance[a][b] = static_cast<uint8_t>(Smaller(df, dr));
    }
  }
  return table;
}

}  // namespace

constexpr DistanceTable Distance = ComputeDistances();
