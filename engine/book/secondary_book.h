// SPDX-License-Identifier: GPL-3.0-or-later
// The secondary book: 6-byte records (position key, move code), least
// significant byte first, sorted by key, one record per book move.
#pragma once
#include <cstdint>

#include "board/move.h"
#include "book_candidates.h"

constexpr int SECONDARY_RECORD_SIZE = 6;

// Collects the book moves of the current position that are in moves, weight
// 100 each: their number, or -1 when the book is missing, the key lies outside
// the book's key range or a read fails.
int SecondaryProbe(BookCandidates& candidates, const Move* moves, int count);
