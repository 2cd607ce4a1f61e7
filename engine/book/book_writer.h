// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 2: each position of the raw book keeps the moves whose value comes
// close enough to its best move's, written as 6-byte secondary-book records.
#pragma once
#include <cstdint>

// Stage 2: the raw book into 6-byte records; returns the exit status. The new
// book replaces an earlier one only when it holds records. rawBookReused: the
// raw book is an earlier run's (stage 1 was skipped).
int WriteBook(bool rawBookReused);
// Smallest value a move of a position whose best move has value best must have.
uint32_t MoveThreshold(uint32_t best);
