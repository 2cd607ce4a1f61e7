// SPDX-License-Identifier: GPL-3.0-or-later
// The root of the search: book, one-ply ordering, iterative deepening with an
// aspiration window, and the move finally played.
#include "root_search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/attack.h"
#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/show_board.h"
#include "book/book_move.h"
#include "book/learning.h"
#include "core/log_file.h"
#include "core/settings.h"
#include "move_ordering.h"
#include "platform/platform.h"
#include "principal_variation.h"
#include "search_reporter.h"
#include "search_state.h"
#include "thinking.h"
#include "time_control.h"

namespace {

bool Talkative() { return Settings.showThinking && ForAPerson(Settings.xboardMode); }

void Think(int kind) {
  if (Searcher.SearchReport->ShowsThinking()) Searcher.SearchReport->Thinking(kind);
}

int GivesCheck() { return IsAttacked(KingSquare(Pos.SideToMove), Opponent(Pos.SideToMove)) != 0; }

// The log records the opponent's move and the board before each search.
void LogPosition() {
  if (Pos.GamePly >= 1) {
    char move[MOVE_TEXT_SIZE];
    PrintMove(PreviousMove(), move);
    WriteLog("\n%s%s\n", Settings.ponder == PonderState::Running ? "  pondering move " : "  opponent plays ", move);
  }
  char board[BOARD_TEXT_SIZE];
  ShowBoard(board);
  WriteLog("%s\n", board);
}

// A book move for the root list, or -1; an easy level skips the book at random.
int ChooseBookMove(int count) {
  const bool bookPhase = Pos.GamePly <= 19 || Searcher.BookMisses <= 3 || Settings.analyzeMode;
  if (!Settings.useBook || !bookPhase) return -1;
  if (Settings.easyLevel && Pos.GamePly > 4 && Random128() < Settings.easyLevel + 4 * Pos.GamePly) {
    Searcher.BookMisses++;
    return -1;
  }
  const int index = BookMove(Searcher.RootMoves, count);
  if (index < 0) Searcher.BookMisses++;
  else Searcher.BookMisses = 0;
  return index;
}

void PrintEasyMove() {
  char move[MOVE_TEXT_SIZE], text[80];
  PrintMove(Searcher.RootMoves[0], move);
  snprintf(text, sizeof text, "    -> easy move      (%i)  %s               \n", Searcher.EasyMove, move);
  Searcher.SearchReport->Remark(text);
}

}  // namespace

int RootOrder(Move* list, int count) {
  Searcher.ForcingCount = 0;
  Searcher.FollowingPV = 0;
  Searcher.EasyMove = 0;
  int best = -INFINITE_SCORE, second = -INFINITE_SCORE;
  Searcher.PVTable[0][0] = list[0];
  Searcher.PVTable[0][1].from = 0;
  Pos.RemainingDepth = 100;
  for (int i = 0; i < count; i++) {
    Move& m = list[i];
    MakeMove(m);
    const int v = -Search(-INFINITE_SCORE, INFINITE_SCORE);
    int score = v / 4;
    if (m.captured != EMPTY) {
      score += ValueOf(m.captured);
      Searcher.ForcingCount++;
    } else if (m.special != 0) {
      score += 100;
      Searcher.ForcingCount++;
    }
    if (GivesCheck()) {
      score += 150;
      Searcher.ForcingCount++;
    }
    m.score = static_cast<int16_t>(score);
    TakeBack(m);
    if (v > best) {
      std::swap(list[i], list[0]);
      second = best;
      best = v;
      SetPVLine(0, list[0]);
    } else if (v > second) {
      second = v;
    }
  }
  std::stable_sort(list + 1, list + count, [](const Move& a, const Move& b) { return a.score > b.score; });
  if (count == 1) Searcher.EasyMove = 3;
  else if (abs(best) > 29900 || best - second > 250) Searcher.EasyMove = 2;
  else if (best - second > 70) Searcher.EasyMove = 1;
  if (Talkative() && Searcher.EasyMove) PrintEasyMove();
  return best;
}

namespace {

// A root move that did not improve moves up past moves that took fewer nodes.
void ReorderByNodes(int r, uint32_t nodes) {
  Searcher.RootNodeCounts[r] = nodes;
  if (r <= Searcher.ForcingCount + 1 || nodes <= Searcher.RootNodeCounts[r - 1]) return;
  const Move m = Searcher.RootMoves[r];
  int j = r;
  for (; j > Searcher.ForcingCount + 1 && nodes > Searcher.RootNodeCounts[j - 1]; j--) {
    Searcher.RootMoves[j] = Searcher.RootMoves[j - 1];
    Searcher.RootNodeCounts[j] = Searcher.RootNodeCounts[j - 1];
  }
  Searcher.RootMoves[j] = m;
  Searcher.RootNodeCounts[j] = nodes;
}

// A new best move goes to the front; the node counts stay where they are.
void MoveToFront(int r) {
  const Move m = Searcher.RootMoves[r];
  memmove(Searcher.RootMoves + 1, Searcher.RootMoves, r * sizeof(Move));
  Searcher.RootMoves[0] = m;
}

void NoteBestChange(int r) {
  Searcher.BestChanges++;
  if (r > Searcher.ForcingCount) Searcher.ForcingCount++;
  SetPVLine(0, Searcher.RootMoves[r]);
  Searcher.BestChangeTime = ReadClock();
  if (Searcher.EasyMove) {
    Searcher.EasyMove = 0;
    if (Talkative()) Searcher.SearchReport->Remark("    -> easy move off                                    \n");
  }
}

// Searches root move r within the window; returns its value. A fail low of
// move 0 lowers alpha to the re-searched value, so later moves meet the true bound.
int SearchRootMove(int r, int& alpha, int beta) {
  Move& m = Searcher.RootMoves[r];
  int v;
  if (r == 0) {
    v = -Search(-beta, -alpha);
    if (!StopRequested()) m.score = static_cast<int16_t>(v);
    if (v <= alpha && !StopRequested()) {
      Think(THINK_FAIL_LOW);
      v = -Search(-alpha, INFINITE_SCORE);
      if (!StopRequested()) {
        alpha = v;
        m.score = static_cast<int16_t>(v);
      }
      SetPVLine(0, m);
      Think(THINK_NEW_BEST);
    }
  } else {
    v = -Search(-alpha - 5, -alpha);
    if (!StopRequested()) m.score = static_cast<int16_t>(v);
    if (v > alpha) {
      if (!StopRequested()) NoteBestChange(r);
      if (v >= alpha + 5) {
        Think(THINK_BETTER_MOVE);
        v = -Search(-beta, -alpha);
        if (!StopRequested()) m.score = static_cast<int16_t>(v);
      }
    }
  }
  if (v >= beta) {
    Searcher.PVTable[0][0].score = static_cast<int16_t>(beta);
    Think(THINK_FAIL_HIGH);
    v = -Search(-INFINITE_SCORE, -beta);
    if (!StopRequested()) m.score = static_cast<int16_t>(v);
  }
  return v;
}

// One iteration over all root moves; returns the new alpha.
int SearchIteration(int count) {
  int alpha = Searcher.RootScore - 60, beta = Searcher.RootScore + 60;
  for (int r = 0; r < count; r++) {
    const uint64_t before = Searcher.NodeCount;
    Searcher.CurrentRootMove = r;
    MakeMove(Searcher.RootMoves[r]);
    int v = SearchRootMove(r, alpha, beta);
    TakeBack(Searcher.RootMoves[r]);
    if (StopRequested()) {
      if (Searcher.StopSearch == StopRequest::AtOnce && Settings.showThinking) Searcher.SearchReport->Remark("search aborted\n");
      break;
    }
    if (v <= alpha) {
      ReorderByNodes(r, static_cast<uint32_t>(Searcher.NodeCount - before));
    } else {
      SetPVLine(0, Searcher.RootMoves[r]);
      alpha = v;
      Think(THINK_NEW_BEST);
      MoveToFront(r);
      beta = v + 60;
    }
  }
  return alpha;
}

void IterativeDeepening(int count) {
  for (;;) {
    if (Settings.ponder != PonderState::Running && !TimeForNextIteration() && !Settings.analyzeMode) break;
    if (StopRequested() || Pos.RemainingDepth > 3999) break;
    Searcher.IterationNumber++;
    Searcher.BestChanges = 0;
    if (Settings.showThinking && Settings.xboardMode == Protocol::Console) PrintStatusLine(Searcher.RootMoves, 0, count);
    const int alpha = SearchIteration(count);
    if (!StopRequested() && Pos.RemainingDepth > 300) Searcher.Learned = {Pos.RemainingDepth, alpha};
    Think(THINK_ITERATION_END);
    Pos.RemainingDepth += 100;
    Searcher.FollowingPV = 1;
    if (abs(alpha) > MATE_BOUND) {
      if (abs(alpha) + Pos.RemainingDepth / 100 > INFINITE_SCORE) break;
      if (Searcher.EasyMove <= 1) {
        Searcher.EasyMove = 2;
        if (Talkative()) Searcher.SearchReport->Remark("    -> forced checkmate -> easy move (2)              \n");
      }
    }
    Searcher.RootScore = alpha;
  }
}

}  // namespace

Move RootSearch() {
  Searcher.StopSearch = StopRequest::Run;
  Searcher.IgnoreStop = 1;
  const int count = GenerateMoves(Searcher.RootMoves, IsAttacked(KingSquare(Pos.SideToMove), Opponent(Pos.SideToMove)));
  if (Settings.logFile) LogPosition();
  const int book = ChooseBookMove(count);
  if (book >= 0) {
    Searcher.PVTable[0][1].from = 0;  // a book move offers no move to ponder on
    Move m = Searcher.RootMoves[book];
    m.score = 0;
    Searcher.IgnoreStop = 0;
    MakeMove(m);
    return m;
  }
  ResetHistory();
  if (count == 0) {
    Searcher.IgnoreStop = 0;
    IgnoreInterrupts();
    return Move{};
  }

  Searcher.Learned = {0, 0};
  Searcher.SearchCount++;
  Searcher.NodeCount = 0;
  Searcher.RootMoveCount = count;
  Searcher.CurrentRootMove = 0;
  Searcher.PVTable[0][0].from = 0;
  AllocateTime();
  Pos.SearchPly = 0;
  Searcher.RootScore = RootOrder(Searcher.RootMoves, count);
  Searcher.BestChangeTime = ReadClock();
  if (Searcher.EasyMove == 3 && !Settings.analyzeMode) {
    Searcher.IgnoreStop = 0;
    MakeMove(Searcher.RootMoves[0]);
    return Searcher.RootMoves[0];
  }

  Searcher.FollowingPV = 1;
  Searcher.IgnoreStop = 0;
  Pos.RemainingDepth = 290;
  Pos.SearchPly = 0;
  Searcher.IterationNumber = 2;
  memset(Searcher.RootNodeCounts, 0, sizeof Searcher.RootNodeCounts);
  if (!Settings.polling) ArmInterruptHandler();
  Searcher.BestChanges = count;
  IterativeDeepening(count);

  Pos.RemainingDepth -= 100;
  Searcher.DepthSum += Pos.RemainingDepth;
  const int e = ReadClock() - Searcher.SearchStart;
  if (e != 0) Searcher.NpsSum += static_cast<long long>(Searcher.NodeCount * 100 / static_cast<uint64_t>(e > 0 ? e : 1));
  Think(THINK_SUMMARY);
  if (Settings.useLearning && Searcher.Learned.depth) LearnStore(Searcher.Learned.depth, Searcher.Learned.score);
  const Move best = Searcher.PVTable[0][0];
  MakeMove(best);
  IgnoreInterrupts();
  return best;
}
