// SPDX-License-Identifier: GPL-3.0-or-later
// The primary book: a sorted text file of lines "<position key> <move> <move>...",
// where each move is in coordinate notation and may carry '!' marks of emphasis.
// A line's key is primary_key.h, its look-up in the file find_book_line.h.
#pragma once
#include <cstdio>

#include "board/move.h"
#include "book_candidates.h"

// A position key plus its space fits in this many characters.
constexpr int PRIMARY_KEY_LENGTH = 80;
// Buffer of a key: the longest key is 67 characters, the buffer leaves room.
constexpr int PRIMARY_KEY_SIZE = PRIMARY_KEY_LENGTH + 1;
// Lines are read into this many bytes: at most 99 characters with the newline.
constexpr int BOOK_LINE_SIZE = 100;

// Reads the moves of a found line into candidates: every token naming a legal
// move of moves adds it with weight 100, every '!' of that token 100 more.
void PrimaryCandidates(const char* line, const Move* moves, int count, BookCandidates& candidates);

// Looks the current position up in the open primary book and collects its
// candidates; an absent book or line leaves candidates empty.
void LookUpPrimaryBook(const Move* moves, int count, BookCandidates& candidates);
