// SPDX-License-Identifier: GPL-3.0-or-later
#include "primary_book.h"

#include <cstring>

#include "board/notation.h"
#include "book_state.h"
#include "core/settings.h"
#include "find_book_line.h"
#include "primary_key.h"

void PrimaryCandidates(const char* line, const Move* moves, int count, BookCandidates& candidates) {
  const char* token = strchr(line, ' ');  // the key is skipped
  while (token) {
    token++;
    if (*token == '\n' || *token == '\r' || *token == '\0') break;  // nothing after the space
    const int index = FindCoordinateMove(token, moves, count);
    // An illegal token adds nothing, and neither do its marks: they belong to it.
    const bool added = index >= 0 && candidates.Add(index);
    for (; *token != ' ' && *token != '\0'; token++)
      if (*token == '!' && added) candidates.weight[candidates.count - 1] += BOOK_WEIGHT;
    if (*token == '\0') break;
  }
}

void LookUpPrimaryBook(const Move* moves, int count, BookCandidates& candidates) {
  candidates.count = 0;
  if (!Books.PrimaryBook) return;
  char key[PRIMARY_KEY_SIZE];
  char line[BOOK_LINE_SIZE];
  PrimaryKey(key);
  if (FindBookLine(Books.PrimaryBook, 0, Books.PrimaryBookSize, key, line) == 0) PrimaryCandidates(line, moves, count, candidates);
}
