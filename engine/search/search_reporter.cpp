// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_reporter.h"

#include <cstdio>

#include "core/settings.h"
#include "thinking.h"

namespace {

// Gives reporters default behaviour for the optional calls; the console reporter overrides just
// the two pure virtual ones and inherits the rest.
class ConsoleSpeech final : public SearchReporter {
 public:
  void Thinking(int kind) override { PrintThinking(kind); }
  void Remark(const char* text) override { fputs(text, stdout); }
};

ConsoleSpeech Console;

}  // namespace

bool SearchReporter::ShowsThinking() const { return Settings.showThinking; }

void SearchReporter::SearchingRootMove(int) {}

// Only the log receives chosen, so the printing call cannot tell a played book move from -1.
void SearchReporter::BookMoves(const BookOffer& offer, const Move* moves, int chosen) {
  PrintBookMoves(offer, moves);
  LogBookMoves(offer, moves, chosen);
}

SearchReporter& ConsoleSearchSpeech() { return Console; }
