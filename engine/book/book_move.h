// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's book move: the primary book first, the secondary book when the
// primary offers no legal move, then a random choice weighted by the candidates.
#pragma once
#include "board/move.h"
#include "book_candidates.h"

// What the books offer for the current position: candidates (indices into
// the caller's legal move list) and whether the primary book gave them.
struct BookOffer {
  BookCandidates candidates;
  bool primary = false;
};

// Fills the offer for the legal moves of the current position; false when
// neither book has a legal move for it.
bool LookUpBook(const Move* moves, int count, BookOffer& offer);

// One of the offer's candidates at random, in proportion to their weights:
// its index into the moves.
int ChooseBookCandidate(const BookOffer& offer);

// The line naming the candidates, as the console and xboard protocol 1 print
// it ("Book moves 1 Pe2-e4  ..." or the xboard columns and "book1 ..."), on
// standard output.
void PrintBookMoves(const BookOffer& offer, const Move* moves);

// The log's copy of that line (in xboard mode without its leading columns)
// and the move chosen (chosen -1: none, the book only named its moves);
// nothing without a log file or during a ponder search.
void LogBookMoves(const BookOffer& offer, const Move* moves, int chosen);

// Index into moves (the legal moves of the current position) of the chosen book
// move, or -1; with showThinking on, prints the candidates. The look-up, the
// choice and the line in one step, for the book's tests and fuzz targets: the
// searches take the steps one by one and their reporter words the line.
int BookMove(Move* moves, int count);
