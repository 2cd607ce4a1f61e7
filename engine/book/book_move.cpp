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
constexpr int XboardLogSkip = 22;  // the log leaves out the xboard line's leading columns

// Walks the running sum of the weights until it reaches r.
int Choose(const BookCandidates& candidates, int r) {
  int sum = candidates.weight[0];
  int k = 0;
  while (sum < r) sum += candidates.weight[++k];
  return k;
}

void Report(const BookCandidates& candidates, const Move* moves, int primary, int chosen) {
  char line[64 + MAX_BOOK_CANDIDATES * MOVE_TEXT_SIZE];
  const char* start = Settings.xboardMode != Protocol::Console ? XboardReportStart : ConsoleReportStart;
  int length = snprintf(line, sizeof line, "%s%s", start, primary ? "1 " : "2 ");
  for (int i = 0; i < candidates.count; i++) {
    PrintMove(moves[candidates.index[i]], line + length);
    length += static_cast<int>(strlen(line + length));
  }
  snprintf(line + length, sizeof line - length, "\n");
  fputs(line, stdout);
  if (!Settings.logFile || PonderSearchRunning()) return;
  WriteLog("%s", Settings.xboardMode != Protocol::Console ? line + XboardLogSkip : line);
  char chosenText[MOVE_TEXT_SIZE];
  PrintMove(moves[chosen], chosenText);
  WriteLog("  selected move %s\n", chosenText);
}

}  // namespace

int BookMove(Move* moves, int count) {
  BookCandidates candidates;
  LookUpPrimaryBook(moves, count, candidates);
  const int primary = candidates.count > 0;
  if (!primary) SecondaryProbe(candidates, moves, count);
  if (candidates.count < 1) return -1;

  const int chosen = candidates.index[Choose(candidates, rand() % candidates.TotalWeight())];
  if (Settings.showThinking) Report(candidates, moves, primary, chosen);
  return chosen;
}
