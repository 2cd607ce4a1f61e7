// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 2: each position of the raw book keeps the moves whose value comes
// close enough to its best move's, written as 6-byte secondary-book records.
#pragma once
#include <cstdint>

// Stage 2: the raw book into 6-byte records; returns the exit status.
int WriteBook();
// Smallest value a move of a position whose best move has value best must have.
uint32_t MoveThreshold(uint32_t best);
