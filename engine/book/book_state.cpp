// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_state.h"

#include "core/close_file.h"

BookState Books;

void BookState::Reset() {
  CloseFile(PrimaryBook);
  CloseFile(SecondaryBook);
  CloseFile(EcoFile);
  CloseFile(LearnFile);
  PrimaryBookSize = SecondaryBookSize = LearnFileSize = EcoFileSize = 0;
  SecondaryFirstKey = SecondaryLastKey = 0;
  PrimaryBookPath.clear();
  SecondaryBookPath.clear();
  EcoFilePath.clear();
  LearnFilePath.clear();
  EcoState = ECO_NOT_INDEXED;
  EcoIndex.clear();
  // clear() alone keeps the vector's capacity; this asks for the memory of the old index to be
  // given back too.
  EcoIndex.shrink_to_fit();
}
