// SPDX-License-Identifier: GPL-3.0-or-later
// The console's words, which xboard protocol 1 reads as well: "my move is"
// with the move in the engine's long notation (and, for an xboard client, the
// "N. ... MOVE" line), the user's move repeated, thinking lines in columns.
#include "console_reporter.h"

#include <cstdio>
#include <cstring>

#include "board/notation.h"
#include "board/position.h"
#include "core/settings.h"
#include "frontend/frontend_state.h"
#include "frontend/game_result.h"
#include "platform/platform.h"
#include "search/root_search.h"
#include "search/thinking.h"

namespace {

constexpr long long StatusLineSpacing = 20;  // milliseconds between two status lines

class ConsoleSpeech final : public Reporter {
 public:
  void Thinking(int kind) override { ConsoleSearchSpeech().Thinking(kind); }
  void Remark(const char* text) override { ConsoleSearchSpeech().Remark(text); }

  void EngineMove(const Move& m) override {
    printf("my move is ");
    PrintMove(m);
    if (Settings.xboardMode != Protocol::Console) {
      printf("\n%i. ... ", (Pos.GamePly + 1) / 2);
      PrintCoordinateMove(m);
    }
    printf("\n");
  }

  void UserMove(const Move& m) override {
    printf("\nyour move is ");
    PrintMove(m);
    printf("\n");
  }

  void IllegalMove(const char* text) override {
    printf("Illegal move: %.*s\n", static_cast<int>(strcspn(text, "\n")), text);
  }

  void Result(GameState gameState) override { PrintResult(gameState); }

  void Resign() override {
    if (Settings.xboardMode != Protocol::Console) printf("tellics resign\n");
    // The engine has just moved: White to move means the engine played Black.
    printf(Pos.SideToMove == WHITE ? "1-0 {Black resigns}\n" : "0-1 {White resigns}\n");
  }

  void Interrupted() override { printf("interrupted\n"); }

  void PonderHint(const Move& m) override {
    printf("Hint: ");
    PrintMove(m);
    printf("\n");
  }

  void Acknowledge(const char* text) override { fputs(text, stdout); }
  void Refusal(const char* text, const char*) override { printf("%s\n", text); }
  void UserError(const char* text) override { printf("%s\n", text); }
  void Notice(const char* text) override { printf("%s\n", text); }
  void TellUser(const char* text) override { printf("telluser %s\n", text); }

  // Polls come every few milliseconds; a person reads the line at most fifty times a second.
  void SearchProgress() override {
    if (!Settings.showThinking || Settings.xboardMode != Protocol::Console) return;
    const long long now = WallClockMilliseconds();
    if (now - FrontEnd.LastStatusLine >= StatusLineSpacing || now < FrontEnd.LastStatusLine) {
      FrontEnd.LastStatusLine = now;
      PrintStatusLine(Searcher.RootMoves, Searcher.CurrentRootMove, Searcher.RootMoveCount);
    }
  }
};

ConsoleSpeech Console;

}  // namespace

Reporter& ConsoleReporter() { return Console; }
