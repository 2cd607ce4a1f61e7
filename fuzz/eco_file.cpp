// SPDX-License-Identifier: GPL-3.0-or-later
// The ECO file with any content: the first "bk" in the start position reads it
// whole and indexes where each record's moves lead; later ones look the game's
// positions up and print a record's header line.
#include "book/book_listing.h"
#include "book/book_state.h"
#include "engine_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  fuzzing::ResetEngine();
  Books.EcoFile = fopen(fuzzing::WriteScratchFile("eco.velmora", data, size).c_str(), "rb");
  for (const char* line : fuzzing::BookLines) {
    fuzzing::PlayLine(line);
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    BookListing(list, count);
    if (Books.EcoState == ECO_INDEXED && Pos.GamePly == 0 && Current().HashKey != 0 && Books.EcoIndex.size() > size)
      fuzzing::Fail("more ECO records than bytes");
  }
  return 0;
}
