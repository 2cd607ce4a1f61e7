// SPDX-License-Identifier: GPL-3.0-or-later
// The primary book as a file of any bytes: the look-up by bisection and linear
// scan, the reading of a line's move tokens, the weighted choice with its
// report, and the "bk" listing, for a few positions. A chosen move must be one
// of the legal list and every candidate weigh at least one book move.
#include "book/book_candidates.h"
#include "book/book_listing.h"
#include "book/book_move.h"
#include "book/book_state.h"
#include "book/primary_book.h"
#include "engine_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  fuzzing::ResetEngine();
  Books.PrimaryBook = fopen(fuzzing::WriteScratchFile("pbook.velmora", data, size).c_str(), "rb");
  Books.PrimaryBookSize = static_cast<long>(size);
  Settings.showThinking = true;
  for (const char* line : fuzzing::BookLines) {
    fuzzing::PlayLine(line);
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    BookCandidates candidates;
    LookUpPrimaryBook(list, count, candidates);
    for (int i = 0; i < candidates.count; i++)
      if (candidates.index[i] < 0 || candidates.index[i] >= count || candidates.weight[i] < BOOK_WEIGHT)
        fuzzing::Fail("a primary candidate outside the legal list");
    const int chosen = BookMove(list, count);
    if (chosen < -1 || chosen >= count || (chosen >= 0) != (candidates.count > 0))
      fuzzing::Fail("the book move is no candidate");
    BookListing(list, count);
  }
  return 0;
}
