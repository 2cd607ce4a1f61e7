// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_move.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/notation.h"
#include "core/log_file.h"
#include "core/settings.h"
#include "primary_book.h"
#include "secondary_book.h"

namespace {

constexpr const char* ConsoleReportStart = "Book moves ";
constexpr const char* XboardReportStart = "   0      0       0      0  book";
// Counted against XboardReportStart: the log's line then begins "   0  book1 ", so a change to
// that string's columns needs a new count here.
constexpr int XboardLogSkip = 22;  // the log leaves out the xboard line's leading columns
// 64 covers the longer start (32 characters), the "1 " or "2 " and the newline; a full candidate
// list gets MOVE_TEXT_SIZE for each move.
constexpr int BookLineSize = 64 + MAX_BOOK_CANDIDATES * MOVE_TEXT_SIZE;

// Walks the running sum of the weights until it reaches r.
int Choose(const BookCandidates& candidates, int r) {
  // Needs at least one candidate and r below the total weight, which keeps k inside the list. With
  // weights 100 and 200, r = 100 stops at index 0 and r = 101 goes on to index 1.
  int sum = candidates.weight[0];
  int k = 0;
  while (sum < r) sum += candidates.weight[++k];
  return k;
}

void FormatBookLine(const BookOffer& offer, const Move* moves, char* line) {
  const char* start = Settings.xboardMode != Protocol::Console ? XboardReportStart : ConsoleReportStart;
  int length = snprintf(line, BookLineSize, "%s%s", start, offer.primary ? "1 " : "2 ");
  for (int i = 0; i < offer.candidates.count; i++) {
    PrintMove(moves[offer.candidates.index[i]], line + length);
    // Steps to the terminator of the move just printed, where the next one starts.
    length += static_cast<int>(strlen(line + length));
  }
  snprintf(line + length, BookLineSize - length, "\n");
}

}  // namespace

bool LookUpBook(const Move* moves, int count, BookOffer& offer) {
  offer = BookOffer{};
  LookUpPrimaryBook(moves, count, offer.candidates);
  offer.primary = offer.candidates.count > 0;
  // The secondary book is probed only while the list is still empty, so one offer never mixes the
  // two books.
  if (!offer.primary) SecondaryProbe(offer.candidates, moves, count);
  return offer.candidates.count > 0;
}

int ChooseBookCandidate(const BookOffer& offer) {
  // An empty offer would make this a remainder by zero: call it only after LookUpBook returned
  // true.
  return offer.candidates.index[Choose(offer.candidates, rand() % offer.candidates.TotalWeight())];
}

void PrintBookMoves(const BookOffer& offer, const Move* moves) {
  char line[BookLineSize];
  FormatBookLine(offer, moves, line);
  fputs(line, stdout);
}

void LogBookMoves(const BookOffer& offer, const Move* moves, int chosen) {
  if (!Settings.logFile || PonderSearchRunning()) return;
  char line[BookLineSize];
  FormatBookLine(offer, moves, line);
  // The line goes in as an argument, not as the format, so its text is never read as conversions.
  WriteLog("%s", Settings.xboardMode != Protocol::Console ? line + XboardLogSkip : line);
  if (chosen < 0) return;
  char chosenText[MOVE_TEXT_SIZE];
  PrintMove(moves[chosen], chosenText);
  WriteLog("  selected move %s\n", chosenText);
}

int BookMove(Move* moves, int count) {
  BookOffer offer;
  if (!LookUpBook(moves, count, offer)) return -1;
  const int chosen = ChooseBookCandidate(offer);
  if (Settings.showThinking) {
    PrintBookMoves(offer, moves);
    LogBookMoves(offer, moves, chosen);
  }
  return chosen;
}
