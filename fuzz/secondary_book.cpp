// SPDX-License-Identifier: GPL-3.0-or-later
// The secondary book as a file of any bytes, opened as the program does at
// start-up (size, first and last key), then probed by interpolation for a few
// positions: every candidate must be a move of the legal list, a chosen book
// move one of them.
#include "book/book_candidates.h"
#include "book/book_move.h"
#include "book/book_state.h"
#include "book/secondary_book.h"
#include "engine_fuzzing.h"
#include "frontend/command_line.h"
#include "frontend/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  fuzzing::ResetEngine();
  fuzzing::WriteScratchFile("sbook.velmora", data, size);
  Settings.useLearning = false;
  DataDirectories directories;
  directories.primaryBook = directories.secondaryBook = fuzzing::ScratchFolder().c_str();
  OpenDataFiles(directories);
  if (!Books.SecondaryBook) fuzzing::Fail("the secondary book did not open");
  for (const char* line : fuzzing::BookLines) {
    fuzzing::PlayLine(line);
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    BookCandidates candidates;
    const int found = SecondaryProbe(candidates, list, count);
    if (found != -1 && found != candidates.count) fuzzing::Fail("the probe miscounted its candidates");
    for (int i = 0; i < candidates.count; i++)
      if (candidates.index[i] < 0 || candidates.index[i] >= count) fuzzing::Fail("a candidate outside the legal list");
    const int chosen = BookMove(list, count);
    if (chosen < -1 || chosen >= count) fuzzing::Fail("the book move is no move of the list");
  }
  return 0;
}
