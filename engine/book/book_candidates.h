// SPDX-License-Identifier: GPL-3.0-or-later
// The candidate moves a book look-up offers: indices into the caller's legal
// move list with their weights. Both books and the book listing fill one.
// header-only: a plain record.
#pragma once

// Further candidates of a position are dropped.
constexpr int MAX_BOOK_CANDIDATES = 80;
// Weight of a book move; each '!' of a primary-book token adds as much again.
constexpr int BOOK_WEIGHT = 100;

struct BookCandidates {
  int index[MAX_BOOK_CANDIDATES];
  int weight[MAX_BOOK_CANDIDATES];
  int count = 0;

  // False when the list is full and the move was dropped.
  bool Add(int moveIndex) {
    if (count == MAX_BOOK_CANDIDATES) return false;
    index[count] = moveIndex;
    weight[count++] = BOOK_WEIGHT;
    return true;
  }

  int TotalWeight() const {
    int total = 0;
    for (int i = 0; i < count; i++) total += weight[i];
    return total;
  }
};
