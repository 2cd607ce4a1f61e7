// SPDX-License-Identifier: GPL-3.0-or-later
// The words of xboard protocol 2: "move e2e4" in coordinate notation every
// client reads (castling as the king's move), thinking lines of ply, score,
// time, nodes and principal variation, results and errors in the forms the
// protocol gives them. What the console says for a person (confirmations,
// the user's move repeated, remarks on the search) is left out: a client
// reads every line it gets.
#include "xboard2_reporter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "board/notation.h"
#include "core/settings.h"
#include "frontend/game_result.h"
#include "frontend/line_text.h"
#include "search/root_lines.h"
#include "search/root_search.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/thinking.h"

namespace {

constexpr int MateScoreBase = 100000;  // the protocol's mate in N: 100000 + N

// Mate scores as the protocol writes them, in moves; others in centipawns.
int ProtocolScore(int score) {
  if (score > MATE_BOUND) return MateScoreBase + (INFINITE_SCORE + 1 - score) / 2;
  if (score < -MATE_BOUND) return -MateScoreBase - (INFINITE_SCORE + score) / 2;
  return score;
}

// "ply score time nodes" and a reported line; a fail low ends in "?", a fail
// high or a move about to be searched again in "!".
void PrintThinkingLine(int kind, const RootLine& best, int elapsed) {
  LineText line;
  char head[96];
  snprintf(head, sizeof head, "%d %d %d %llu", Searcher.IterationNumber, ProtocolScore(best.score), elapsed,
           static_cast<unsigned long long>(Searcher.NodeCount));
  line.Add(head);
  switch (kind) {
    case THINK_FAIL_LOW:
      line.AddMoves(best.moves, 1);
      line.Add("?");
      break;
    case THINK_BETTER_MOVE:
    case THINK_FAIL_HIGH:
      line.AddMoves(best.moves, 1);
      line.Add("!");
      break;
    default: line.AddMoves(best.moves, best.length); break;
  }
  line.Add("\n");
  fputs(line.text, stdout);
}

class Xboard2Speech final : public Reporter {
 public:
  void Thinking(int kind) override {
    if (kind == THINK_SUMMARY) return PrintThinking(kind);  // the whisper to a chess server
    const int elapsed = ThinkingElapsed();
    if (!ThinkingLineDue(kind, elapsed)) return;
    LogThinking(kind, elapsed);
    if (Searcher.LineCount == 1) return PrintThinkingLine(kind, Searcher.Lines[0], elapsed);
    // Several lines: each one the iteration that has just ended scored, best first.
    if (kind != THINK_ITERATION_END) return;
    for (int k = 0; k < LinesScored(); k++) PrintThinkingLine(kind, Searcher.Lines[k], elapsed);
  }

  void Remark(const char*) override {}

  // A thinking line that names the moves in coordinates, marked as no search:
  // "0 0 0 0 (book e2e4 d2d4)"; the log has the console's line.
  void BookMoves(const BookOffer& offer, const Move* moves, int chosen) override {
    LogBookMoves(offer, moves, chosen);
    if (!Settings.showThinking) return;
    LineText line;
    line.Add("0 0 0 0 (book");
    line.AddBookMoves(offer, moves);
    line.Add(")\n");
    fputs(line.text, stdout);
  }

  void EngineMove(const Move& m) override {
    char move[MOVE_TEXT_SIZE];
    FormatCoordinateMove(m, move);
    printf("move %s\n", move);
  }

  void UserMove(const Move&) override {}

  void IllegalMove(const char* text) override {
    printf("Illegal move: %.*s\n", static_cast<int>(strcspn(text, "\n")), text);
  }

  void Result(GameState gameState) override { PrintResult(gameState); }
  void Resign() override { printf("resign\n"); }
  void Interrupted() override {}

  void PonderHint(const Move& m) override {
    char move[MOVE_TEXT_SIZE];
    FormatCoordinateMove(m, move);
    printf("Hint: %s\n", move);
  }

  void Acknowledge(const char*) override {}
  void Refusal(const char*, const char* command) override { printf("Error (command not legal now): %s\n", command); }
  void UserError(const char* text) override { printf("tellusererror %s\n", text); }
  void Notice(const char* text) override { printf("%s\n", text); }
  void TellUser(const char* text) override { printf("telluser %s\n", text); }
  void SearchProgress() override {}  // the status line is the console's
};

Xboard2Speech Xboard2;

}  // namespace

Reporter& Xboard2Reporter() { return Xboard2; }
