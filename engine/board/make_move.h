// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a move on the one position and taking it back.
#pragma once
#include "move.h"

// Plays a move generated for the current position and pushes a record entry.
void MakeMove(const Move& m);

// The same, given the key it leads to (KeyAfterMove) already computed.
void MakeMove(const Move& m, uint32_t key);

// The HashKey of the position the move leads to, without playing it.
uint32_t KeyAfterMove(const Move& m);

// Takes back the move most recently made; it must be given the same record.
void TakeBack(const Move& m);

// Sets the bits of castlings lost when a move leaves or enters a square.
extern const uint8_t CastleMask[BOARD_SIZE];
