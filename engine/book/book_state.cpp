// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_state.h"

BookState Books;

namespace {

void Close(FILE*& file) {
  if (file) fclose(file);
  file = nullptr;
}

}  // namespace

void BookState::Reset() {
  Close(PrimaryBook);
  Close(SecondaryBook);
  Close(EcoFile);
  Close(LearnFile);
  PrimaryBookSize = SecondaryBookSize = LearnFileSize = EcoFileSize = 0;
  SecondaryFirstKey = SecondaryLastKey = 0;
  PrimaryBookPath.clear();
  SecondaryBookPath.clear();
  EcoFilePath.clear();
  LearnFilePath.clear();
  EcoState = ECO_NOT_INDEXED;
  EcoIndex.clear();
  EcoIndex.shrink_to_fit();
}
