// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_listing.h"

#include <cstdio>

#include "board/notation.h"
#include "core/settings.h"
#include "eco_index.h"
#include "primary_book.h"
#include "primary_key.h"
#include "secondary_book.h"

namespace {

// Candidates one per line, a repeated move printed once; with shares when asked.
void PrintCandidates(const BookCandidates& candidates, const Move* moves, bool shares) {
  if (candidates.count < 1) {
    printf("   no move found\n");
    return;
  }
  // The list is not empty here and each entry adds a positive weight, so the division below cannot
  // be by zero. Shares are cut to whole percents: three equal moves show 33% each.
  const int total = candidates.TotalWeight();
  for (int i = 0; i < candidates.count; i++) {
    // Only neighbours are compared, so a repeated move is dropped when its entries stand next to
    // each other.
    if (i > 0 && candidates.index[i] == candidates.index[i - 1]) continue;
    printf("   ");
    PrintMove(moves[candidates.index[i]]);
    if (shares)
      printf("%3d%%\n", candidates.weight[i] * 100 / total);
    else
      printf("\n");
  }
}

}  // namespace

// Both books are asked and shown in any case, while BookMove turns to the secondary book only when
// the primary has nothing.
void BookListing(Move* moves, int count) {
  BuildEcoIndexAtStart();
  PrintEcoName();

  BookCandidates candidates;
  LookUpPrimaryBook(moves, count, candidates);
  printf(" primary book moves\n");
  PrintCandidates(candidates, moves, true);

  SecondaryProbe(candidates, moves, count);
  printf(" secondary book moves\n");
  PrintCandidates(candidates, moves, false);

  if (!ForAPerson(Settings.xboardMode)) printf("\n");
  char key[PRIMARY_KEY_SIZE];
  PrimaryKey(key);
  printf("%s\n", key);
}
