// SPDX-License-Identifier: GPL-3.0-or-later
// Square-distance tables, computed at compile time.
#pragma once
#include <cstdint>

#include "piece.h"

struct DistanceTable {
  uint8_t taxicab[BOARD_SIZE][BOARD_SIZE];         // files + ranks apart
  uint8_t bishopDistance[BOARD_SIZE][BOARD_SIZE];  // |ranks - files| + max(files, ranks)
  uint8_t kingDistance[BOARD_SIZE][BOARD_SIZE];    // max(files, ranks)
  uint8_t lineDistance[BOARD_SIZE][BOARD_SIZE];    // min(files, ranks)
};

extern const DistanceTable Distance;
