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
#include "core/settings.h"
#include "move_ordering.h"
#include "platform/platform.h"
#include "principal_variation.h"
#include "search_reporter.h"
#include "search_state.h"
#include "thinking.h"
#include "time_control.h"

Move RootMoves[MAX_MOVES];
int RootMoveCount = 0;
int CurrentRootMove = 0;
int ForcingCount = 0;
int EasyMove = 0;
int BestChanges = 0;
int IterationNumber = 2;
int BestChangeTime = 0;

namespace {

// Nodes each root move took in the current iteration, by list position.
uint32_t RootNodeCounts[MAX_MOVES];

// Depth and score of the last iteration completed beyond three plies.
struct LearningPair {
  int depth, score;
} Learned;

bool Talkative() { return Settings.showThinking && ForAPerson(Settings.xboardMode); }

void Think(int kind) {
  if (SearchReport->ShowsThinking()) SearchReport->Thinking(kind);
}

int GivesCheck() { return IsAttacked(KingSquare(Pos.SideToMove), Opponent(Pos.SideToMove)) != 0; }

// The log records the opponent's move and the board before each search.
void LogPosition() {
  FILE* log = Settings.logFile;
  if (Pos.GamePly >= 1) {
    char move[MOVE_TEXT_SIZE];
    PrintMove(PreviousMove(), move);
    fprintf(log, "\n%s%s\n", Settings.ponder == PonderState::Running ? "  pondering move " : "  opponent plays ", move);
  }
  char board[BOARD_TEXT_SIZE];
  ShowBoard(board);
  fprintf(log, "%s\n", board);
}

// A book move for the root list, or -1; an easy level skips the book at random.
int ChooseBookMove(int count) {
  const bool bookPhase = Pos.GamePly <= 19 || BookMisses <= 3 || Settings.analyzeMode;
  if (!Settings.useBook || !bookPhase) return -1;
  if (Settings.easyLevel && Pos.GamePly > 4 && Random128() < Settings.easyLevel + 4 * Pos.GamePly) {
    BookMisses++;
    return -1;
  }
  const int index = BookMove(RootMoves, count);
  if (index < 0) BookMisses++;
  else BookMisses = 0;
  return index;
}

void PrintEasyMove() {
  char move[MOVE_TEXT_SIZE], text[80];
  PrintMove(RootMoves[0], move);
  snprintf(text, sizeof text, "    -> easy move      (%i)  %s               \n", EasyMove, move);
  SearchReport->Remark(text);
}

}  // namespace

int RootOrder(Move* list, int count) {
  ForcingCount = 0;
  FollowingPV = 0;
  EasyMove = 0;
  int best = -INFINITE_SCORE, second = -INFINITE_SCORE;
  PVTable[0][0] = list[0];
  PVTable[0][1].from = 0;
  RemainingDepth = 100;
  for (int i = 0; i < count; i++) {
    Move& m = list[i];
    MakeMove(m);
    const int v = -Search(-INFINITE_SCORE, INFINITE_SCORE);
    int score = v / 4;
    if (m.captured != EMPTY) {
      score += ValueOf(m.captured);
      ForcingCount++;
    } else if (m.special != 0) {
      score += 100;
      ForcingCount++;
    }
    if (GivesCheck()) {
      score += 150;
      ForcingCount++;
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
  if (count == 1) EasyMove = 3;
  else if (abs(best) > 29900 || best - second > 250) EasyMove = 2;
  else if (best - second > 70) EasyMove = 1;
  if (Talkative() && EasyMove) PrintEasyMove();
  return best;
}

namespace {

// A root move that did not improve moves up past moves that took fewer nodes.
void ReorderByNodes(int r, uint32_t nodes) {
  RootNodeCounts[r] = nodes;
  if (r <= ForcingCount + 1 || nodes <= RootNodeCounts[r - 1]) return;
  const Move m = RootMoves[r];
  int j = r;
  for (; j > ForcingCount + 1 && nodes > RootNodeCounts[j - 1]; j--) {
    RootMoves[j] = RootMoves[j - 1];
    RootNodeCounts[j] = RootNodeCounts[j - 1];
  }
  RootMoves[j] = m;
  RootNodeCounts[j] = nodes;
}

// A new best move goes to the front; the node counts stay where they are.
void MoveToFront(int r) {
  const Move m = RootMoves[r];
  memmove(RootMoves + 1, RootMoves, r * sizeof(Move));
  RootMoves[0] = m;
}

void NoteBestChange(int r) {
  BestChanges++;
  if (r > ForcingCount) ForcingCount++;
  SetPVLine(0, RootMoves[r]);
  BestChangeTime = ReadClock();
  if (EasyMove) {
    EasyMove = 0;
    if (Talkative()) SearchReport->Remark("    -> easy move off                                    \n");
  }
}

// Searches root move r within the window; returns its value. A fail low of
// move 0 lowers alpha to the re-searched value, so later moves meet the true bound.
int SearchRootMove(int r, int& alpha, int beta) {
  Move& m = RootMoves[r];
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
    PVTable[0][0].score = static_cast<int16_t>(beta);
    Think(THINK_FAIL_HIGH);
    v = -Search(-INFINITE_SCORE, -beta);
    if (!StopRequested()) m.score = static_cast<int16_t>(v);
  }
  return v;
}

// One iteration over all root moves; returns the new alpha.
int SearchIteration(int count) {
  int alpha = RootScore - 60, beta = RootScore + 60;
  for (int r = 0; r < count; r++) {
    const uint64_t before = NodeCount;
    CurrentRootMove = r;
    MakeMove(RootMoves[r]);
    int v = SearchRootMove(r, alpha, beta);
    TakeBack(RootMoves[r]);
    if (StopRequested()) {
      if (StopSearch == StopRequest::AtOnce && Settings.showThinking) SearchReport->Remark("search aborted\n");
      break;
    }
    if (v <= alpha) {
      ReorderByNodes(r, static_cast<uint32_t>(NodeCount - before));
    } else {
      SetPVLine(0, RootMoves[r]);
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
    if (StopRequested() || RemainingDepth > 3999) break;
    IterationNumber++;
    BestChanges = 0;
    if (Settings.showThinking && Settings.xboardMode == Protocol::Console) PrintStatusLine(RootMoves, 0, count);
    const int alpha = SearchIteration(count);
    if (!StopRequested() && RemainingDepth > 300) Learned = {RemainingDepth, alpha};
    Think(THINK_ITERATION_END);
    RemainingDepth += 100;
    FollowingPV = 1;
    if (abs(alpha) > MATE_BOUND) {
      if (abs(alpha) + RemainingDepth / 100 > INFINITE_SCORE) break;
      if (EasyMove <= 1) {
        EasyMove = 2;
        if (Talkative()) SearchReport->Remark("    -> forced checkmate -> easy move (2)              \n");
      }
    }
    RootScore = alpha;
  }
}

}  // namespace

Move RootSearch() {
  StopSearch = StopRequest::Run;
  IgnoreStop = 1;
  const int count = GenerateMoves(RootMoves, IsAttacked(KingSquare(Pos.SideToMove), Opponent(Pos.SideToMove)));
  if (Settings.logFile) LogPosition();
  const int book = ChooseBookMove(count);
  if (book >= 0) {
    PVTable[0][1].from = 0;  // a book move offers no move to ponder on
    Move m = RootMoves[book];
    m.score = 0;
    IgnoreStop = 0;
    MakeMove(m);
    return m;
  }
  ResetHistory();
  if (count == 0) {
    IgnoreStop = 0;
    IgnoreInterrupts();
    return Move{};
  }

  Learned = {0, 0};
  SearchCount++;
  NodeCount = 0;
  RootMoveCount = count;
  CurrentRootMove = 0;
  PVTable[0][0].from = 0;
  AllocateTime();
  SearchPly = 0;
  RootScore = RootOrder(RootMoves, count);
  BestChangeTime = ReadClock();
  if (EasyMove == 3 && !Settings.analyzeMode) {
    IgnoreStop = 0;
    MakeMove(RootMoves[0]);
    return RootMoves[0];
  }

  FollowingPV = 1;
  IgnoreStop = 0;
  RemainingDepth = 290;
  SearchPly = 0;
  IterationNumber = 2;
  memset(RootNodeCounts, 0, sizeof RootNodeCounts);
  if (!Settings.polling) ArmInterruptHandler();
  BestChanges = count;
  IterativeDeepening(count);

  RemainingDepth -= 100;
  DepthSum += RemainingDepth;
  const int e = ReadClock() - SearchStart;
  if (e != 0) NpsSum += static_cast<long long>(NodeCount * 100 / static_cast<uint64_t>(e > 0 ? e : 1));
  Think(THINK_SUMMARY);
  if (Settings.useLearning && Learned.depth) LearnStore(Learned.depth, Learned.score);
  const Move best = PVTable[0][0];
  MakeMove(best);
  IgnoreInterrupts();
  return best;
}
