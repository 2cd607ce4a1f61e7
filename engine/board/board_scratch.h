// SPDX-License-Identifier: GPL-3.0-or-later
// The move generators' scratch tables, in one object: the pins and check
// resolvers of the side to move, and the attack map the evaluation leaves for
// move generation and move ordering. Each is refilled before it is read, so
// nothing here outlives a node.
#pragma once
#include <cstdint>

#include "piece.h"

struct BoardScratch {
  // Non-zero marks a square whose piece's moves must be made and tested for
  // legality: the king (1) and each pinned piece (the step of its pin line, 1,
  // 10, 11 or 9). Set by ComputePins.
  uint8_t PinTable[BOARD_SIZE];
  // When the side to move is in check every move is tested, and a move of a
  // piece other than the king is legal only when the piece is not pinned and
  // its destination is marked in CheckResolvers (the checker's square and the
  // squares between it and the king).
  bool EveryMoveTested = false;
  uint8_t CheckResolvers[BOARD_SIZE];
  // Per-square attack summary left by the last full evaluation: low byte
  // white's attacks, high byte black's (attack_map.h).
  uint16_t AttackMap[BOARD_SIZE];

  // Back to the start-up state: every table cleared.
  void Reset() { *this = BoardScratch{}; }
};

extern BoardScratch Scratch;
