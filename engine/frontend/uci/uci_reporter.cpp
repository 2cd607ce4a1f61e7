// SPDX-License-Identifier: GPL-3.0-or-later
// The words of UCI: "info" lines of depth, selective depth, score, nodes,
// speed, time and principal variation in coordinate notation; "bestmove" with
// the reply to ponder on; every message as "info string". A UCI client reads
// nothing else: no prompts, no confirmations, no results, no resignation.
#include "uci_reporter.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "board/notation.h"
#include "board/position.h"
#include "frontend/input_polling.h"
#include "frontend/line_text.h"
#include "frontend/reporter.h"
#include "search/root_lines.h"
#include "search/root_search.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/thinking.h"
#include "search/transposition.h"
#include "uci_state.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long long ProgressSpacing = 1000;  // milliseconds between lines on a long iteration
constexpr long long CurrentMoveDelay = 1000;  // milliseconds before the root moves are named: none in fast games

long long Milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Uci.Go.start).count();
}

// "cp X" from the side to move's view, or "mate N": N moves to the mate the
// engine gives, negative when it is mated. A side mated at ply p scores
// p - 30000, so the engine mates in (30001 - score) / 2 moves of its own and is
// mated after (30000 + score) / 2 moves.
void FormatScore(int score, char* text, size_t size) {
  if (score > MATE_BOUND) snprintf(text, size, "mate %d", (INFINITE_SCORE + 1 - score) / 2);
  else if (score < -MATE_BOUND) snprintf(text, size, "mate %d", -((INFINITE_SCORE + score) / 2));
  else snprintf(text, size, "cp %d", score);
}

// How an info line is told apart: with several lines which one it is
// ("multipv K", K from 1; 0 for none), and whether it ends an iteration,
// which tells how full the table is.
struct InfoKind {
  int multipv = 0;
  bool iterationEnd = false;
};

// The info line of a reported line at a depth.
void PrintInfoLine(const RootLine& reported, int depth, InfoKind kind) {
  const long long time = Milliseconds();
  const uint64_t nodes = Searcher.NodeCount;
  const uint64_t nps = nodes * 1000 / static_cast<uint64_t>(std::max(time, 1LL));
  char score[32], which[24] = "", fullness[24] = "", head[240];
  FormatScore(reported.score, score, sizeof score);
  if (kind.multipv > 0) snprintf(which, sizeof which, " multipv %d", kind.multipv);
  if (kind.iterationEnd) snprintf(fullness, sizeof fullness, " hashfull %d", TableFullness());
  snprintf(head, sizeof head, "info depth %d seldepth %d%s score %s nodes %" PRIu64 " nps %" PRIu64 "%s time %lld",
           depth, std::max(FrontEnd.DeepestPly, 1), which, score, nodes, nps, fullness, time);
  LineText line;
  line.Add(head);
  if (reported.length > 0) {
    line.Add(" pv");
    line.AddMoves(reported.moves, reported.length);
  }
  line.Add("\n");
  fputs(line.text, stdout);
  Uci.Go.lastLine = time;
}

// The best line as it stands in the running iteration, or at its end.
void PrintBestLine(bool iterationEnd = false) {
  PrintInfoLine(Searcher.Lines[0], Searcher.IterationNumber, {Searcher.LineCount > 1 ? 1 : 0, iterationEnd});
}

// Each line the iteration that has just ended scored, best first.
void PrintIterationLines() {
  for (int k = 0; k < LinesScored(); k++) PrintInfoLine(Searcher.Lines[k], Searcher.IterationNumber, {k + 1, true});
}

// The second move of the best line when m, which is on the board, is its first.
const Move* PonderReply(const Move& m) {
  const RootLine& best = Searcher.Lines[0];
  if (best.length < 2 || best.moves[0].from != m.from || best.moves[0].to != m.to) return nullptr;
  return &best.moves[1];
}

void PrintInfoString(const char* text) { printf("info string %.*s\n", static_cast<int>(strcspn(text, "\n")), text); }

class UciSpeech final : public Reporter {
 public:
  // A UCI client always reads the search's lines.
  bool ShowsThinking() const override { return true; }

  // Each new best line and each finished iteration, or with several lines
  // all of them at the end of each iteration; the final line waits for "bestmove".
  void Thinking(int kind) override {
    if (kind == THINK_SUMMARY) {
      Uci.Go.summaryDue = true;
      return;
    }
    if (StopRequested() || (kind != THINK_NEW_BEST && kind != THINK_ITERATION_END)) return;
    if (Searcher.LineCount > 1 && kind != THINK_ITERATION_END) return;
    Uci.Go.linesBegun = true;
    if (Searcher.LineCount > 1) PrintIterationLines();
    else PrintBestLine(kind == THINK_ITERATION_END);
  }

  // Once the search has run a while, the root move it takes up.
  void SearchingRootMove(int index) override {
    if (StopRequested() || Milliseconds() < CurrentMoveDelay) return;
    char move[MOVE_TEXT_SIZE];
    FormatCoordinateMove(Searcher.RootMoves[index], move);
    printf("info depth %d currmove %s currmovenumber %d\n", Searcher.IterationNumber, move, index + 1);
  }

  void SearchProgress() override {
    if (Uci.Go.linesBegun && !StopRequested() && Milliseconds() - Uci.Go.lastLine >= ProgressSpacing) PrintBestLine();
  }

  void Remark(const char*) override {}

  // An analysis names the book's moves; a book move played is reported by
  // ReportBookMove.
  void BookMoves(const BookOffer& offer, const Move* moves, int chosen) override {
    if (chosen >= 0) return;
    LineText line;
    line.Add("info string book moves");
    line.AddBookMoves(offer, moves);
    line.Add("\n");
    fputs(line.text, stdout);
  }

  // The move the search chose, still on the board; a null move when there is none.
  void EngineMove(const Move& m) override {
    if (Uci.Go.summaryDue) PrintBestLine();
    char move[MOVE_TEXT_SIZE], reply[MOVE_TEXT_SIZE];
    FormatCoordinateMove(m, move);
    const Move* ponder = m.special == SPECIAL_NULL ? nullptr : PonderReply(m);
    if (!ponder) return (void)printf("bestmove %s\n", move);
    FormatCoordinateMove(*ponder, reply);
    printf("bestmove %s ponder %s\n", move, reply);
  }

  void UserMove(const Move&) override {}
  void IllegalMove(const char* text) override {
    char line[96];
    snprintf(line, sizeof line, "illegal move: %.*s", static_cast<int>(strcspn(text, "\n")), text);
    PrintInfoString(line);
  }
  void Result(GameState) override {}
  void Resign() override {}
  void Interrupted() override {}
  void PonderHint(const Move&) override {}
  void Acknowledge(const char*) override {}
  void Refusal(const char* text, const char*) override { PrintInfoString(text); }
  void UserError(const char* text) override { PrintInfoString(text); }
  void Notice(const char* text) override { PrintInfoString(text); }
  void TellUser(const char* text) override { PrintInfoString(text); }
};

UciSpeech Speech;

}  // namespace

Reporter& UciReporter() { return Speech; }

void ReportBookMove() {
  const RootLine& book = Searcher.Lines[0];
  PrintInfoString("book move");
  char score[32], move[MOVE_TEXT_SIZE];
  FormatScore(book.score, score, sizeof score);
  FormatCoordinateMove(book.moves[0], move);
  printf("info depth 0 score %s nodes %" PRIu64 " time %lld pv %s\n", score, Searcher.NodeCount, Milliseconds(), move);
}

void UciSearchBegins() { Uci.Go = GoRecord{Clock::now()}; }
