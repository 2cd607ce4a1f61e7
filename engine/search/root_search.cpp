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
#include "root_lines.h"
#include "search_reporter.h"
#include "search_state.h"
#include "thinking.h"
#include "time_control.h"

namespace {

bool Talkative() { return Settings.showThinking && ForAPerson(Settings.xboardMode); }

// The best line as row 0 of the table holds it now, as far as it is legal.
void RecordBestLine() {
  const Move* row = Searcher.PVTable[0];
  RecordLine(Searcher.Lines[0], row[0], row + 1, row[0].score);
}

void Think(int kind) {
  if (Searcher.SearchReport->ShowsThinking()) Searcher.SearchReport->Thinking(kind);
}

// Call it between MakeMove and TakeBack: the side to move is then the opponent, so the king tested
// is the one the move may attack.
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

// A book move for the root list, or -1: the search runs. An analysis, and a
// search asked for several lines (which a book move cannot give), has the
// books name their moves and searches all the same; an easy level skips the
// books at random.
int ChooseBookMove(int count) {
  const bool bookPhase = Pos.GamePly <= 19 || Searcher.BookMisses <= 3 || Settings.analyzeMode;
  if (!Settings.useBook || !bookPhase) return -1;
  BookOffer offer;
  const bool skipped = Settings.easyLevel && Pos.GamePly > 4 && Random128() < Settings.easyLevel + 4 * Pos.GamePly;
  if (skipped || !LookUpBook(Searcher.RootMoves, count, offer)) {
    Searcher.BookMisses++;
    return -1;
  }
  Searcher.BookMisses = 0;
  const bool namesOnly = Settings.analyzeMode || Settings.multiPV > 1;
  const int chosen = namesOnly ? -1 : ChooseBookCandidate(offer);
  if (Searcher.SearchReport->ShowsThinking()) Searcher.SearchReport->BookMoves(offer, Searcher.RootMoves, chosen);
  return chosen;
}

// The line of a book move: the move, and as its score the engine's own
// quiescence score of the position it leads to (as the root ordering scores a
// move), from the mover's side; the nodes are that search's.
void RecordBookLine(const Move& m) {
  Searcher.RestartNodeCount();
  Searcher.FollowingPV = 0;
  Pos.SearchPly = 0;
  Pos.RemainingDepth = 100;
  MakeMove(m);
  const int score = -Search(-INFINITE_SCORE, INFINITE_SCORE);
  TakeBack(m);
  Searcher.Lines[0] = RootLine{{m}, 1, score, 0};
}

bool Chosen(const Move& m) {
  const RootMoveChoice& choice = Searcher.RootChoice;
  for (int i = 0; i < choice.count; i++)
    if (SameMoveHere(choice.moves[i], m)) return true;
  return false;
}

// The root list keeps the moves a client chose, all of them when it chose
// none of those legal here; returns the count.
int KeepChosenMoves(int count) {
  if (!Searcher.RootChoice.chosen) return count;
  // With none chosen here the partition keeps the list as it was.
  const int kept = static_cast<int>(std::stable_partition(Searcher.RootMoves, Searcher.RootMoves + count, Chosen) -
                                    Searcher.RootMoves);
  return kept == 0 ? count : kept;
}

void PrintEasyMove() {
  char move[MOVE_TEXT_SIZE], text[80];
  PrintMove(Searcher.RootMoves[0], move);
  snprintf(text, sizeof text, "    -> easy move      (%i)  %s               \n", Searcher.EasyMove, move);
  Searcher.SearchReport->Remark(text);
}

}  // namespace

// Gives each root move a full-window search, so the values are comparable and the gap between best
// and second can grade how easy the choice is. The raw value decides the first move; the score
// with its bonuses only sorts the rest.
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
      // ForcingCount counts reasons, not moves: a capture that also gives check adds two.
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
      // After the swap m refers to the former first move, so the line is built from list[0]. Row 1
      // still holds the replies found by the search just finished.
      std::swap(list[i], list[0]);
      second = best;
      best = v;
      SetPVLine(0, list[0]);
    } else if (v > second) {
      second = v;
    }
  }
  // Sorting starts at the second move, so a bonus cannot push the best one off the front.
  std::stable_sort(list + 1, list + count, [](const Move& a, const Move& b) { return a.score > b.score; });
  // A best value of 120 against 30 is a gap of 90 and gives level 1; level 3 means there is no
  // choice at all.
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
  // Positions up to ForcingCount + 1 are fixed, so forcing moves keep their early place.
  if (r <= Searcher.ForcingCount + 1 || nodes <= Searcher.RootNodeCounts[r - 1]) return;
  const Move m = Searcher.RootMoves[r];
  int j = r;
  // Only moves already searched in this iteration change places, so none is skipped or repeated.
  // With ForcingCount 2, a move at 6 with 900 nodes passes counts of 500 and 700 and stops at 4,
  // below one of 1200.
  for (; j > Searcher.ForcingCount + 1 && nodes > Searcher.RootNodeCounts[j - 1]; j--) {
    Searcher.RootMoves[j] = Searcher.RootMoves[j - 1];
    Searcher.RootNodeCounts[j] = Searcher.RootNodeCounts[j - 1];
  }
  Searcher.RootMoves[j] = m;
  Searcher.RootNodeCounts[j] = nodes;
}

// A new best move of the line that starts at first goes to its front; the
// node counts stay where they are.
void MoveToFront(int r, int first) {
  const Move m = Searcher.RootMoves[r];
  memmove(Searcher.RootMoves + first + 1, Searcher.RootMoves + first, (r - first) * sizeof(Move));
  Searcher.RootMoves[first] = m;
}

// Row 0 becomes the best line, and the best line the root search reports with it.
void SetBestLine(const Move& m) {
  SetPVLine(0, m);
  RecordBestLine();
}

void NoteBestChange(int r) {
  Searcher.BestChanges++;
  if (r > Searcher.ForcingCount) Searcher.ForcingCount++;
  SetBestLine(Searcher.RootMoves[r]);
  Searcher.BestChangeTime = ReadClock();
  if (Searcher.EasyMove) {
    Searcher.EasyMove = 0;
    if (Talkative()) Searcher.SearchReport->Remark("    -> easy move off                                    \n");
  }
}

// Searches root move r, one of the line whose moves start at first, within
// the window; returns its value. A fail low of the line's first move lowers
// alpha to the re-searched value, so later moves meet the true bound. Only
// line 1 keeps the root's bookkeeping and reports its window's events.
int SearchRootMove(int r, int first, int& alpha, int beta) {
  const bool lineOne = first == 0;
  Move& m = Searcher.RootMoves[r];
  int v;
  if (r == first) {
    v = -Search(-beta, -alpha);
    if (!StopRequested()) m.score = static_cast<int16_t>(v);
    if (v <= alpha && !StopRequested()) {
      if (lineOne) Think(THINK_FAIL_LOW);
      v = -Search(-alpha, INFINITE_SCORE);
      if (!StopRequested()) {
        alpha = v;
        m.score = static_cast<int16_t>(v);
      }
      if (lineOne) {
        SetBestLine(m);
        Think(THINK_NEW_BEST);
      }
    }
  } else {
    v = -Search(-alpha - 5, -alpha);
    if (!StopRequested()) m.score = static_cast<int16_t>(v);
    if (v > alpha) {
      if (!StopRequested() && lineOne) NoteBestChange(r);
      if (v >= alpha + 5) {
        if (lineOne) Think(THINK_BETTER_MOVE);
        v = -Search(-beta, -alpha);
        if (!StopRequested()) m.score = static_cast<int16_t>(v);
      }
    }
  }
  if (v >= beta) {
    if (lineOne) {
      Searcher.PVTable[0][0].score = static_cast<int16_t>(beta);
      Searcher.Lines[0].score = beta;
      Think(THINK_FAIL_HIGH);
    }
    v = -Search(-INFINITE_SCORE, -beta);
    if (!StopRequested()) m.score = static_cast<int16_t>(v);
  }
  return v;
}

// One line of an iteration: the root moves from first on (line 1 all of
// them), the best put first among them; returns its score. Line 1 keeps the
// root's bookkeeping and reports its new best moves; a further line records
// its line whenever a move becomes its best.
int SearchLine(int first, int count, int alpha, int beta) {
  const bool lineOne = first == 0;
  for (int r = first; r < count; r++) {
    const uint64_t before = Searcher.NodeCount;
    Searcher.CurrentRootMove = r;
    if (Searcher.SearchReport->ShowsThinking()) Searcher.SearchReport->SearchingRootMove(r);
    MakeMove(Searcher.RootMoves[r]);
    const int bound = alpha;
    int v = SearchRootMove(r, first, alpha, beta);
    if (!lineOne && !StopRequested() && (r == first || v > bound))
      RecordLine(Searcher.Lines[first], Searcher.RootMoves[r], Searcher.PVTable[1], v);
    TakeBack(Searcher.RootMoves[r]);
    if (StopRequested()) {
      if (Searcher.StopSearch == StopRequest::AtOnce && Settings.showThinking) Searcher.SearchReport->Remark("search aborted\n");
      break;
    }
    if (v <= alpha) {
      if (lineOne) ReorderByNodes(r, static_cast<uint32_t>(Searcher.NodeCount - before));
    } else {
      if (lineOne) SetBestLine(Searcher.RootMoves[r]);
      alpha = v;
      if (lineOne) Think(THINK_NEW_BEST);
      MoveToFront(r, first);
      beta = v + 60;
    }
  }
  return alpha;
}

// One iteration: line 1 over all root moves, then each further line over the
// moves the lines before it left, in a window around its score of the
// iteration before (an open one in the first); returns the best score.
int SearchIteration(int count) {
  const int alpha = SearchLine(0, count, Searcher.RootScore - 60, Searcher.RootScore + 60);
  if (Searcher.LineCount == 1 || StopRequested()) return alpha;
  for (int k = 1; k < Searcher.LineCount && !StopRequested(); k++) {
    const RootLine& before = Searcher.Lines[k];
    const bool scored = before.depth == Searcher.IterationNumber - 1;
    SearchLine(k, count, scored ? before.score - 60 : -INFINITE_SCORE, scored ? before.score + 60 : INFINITE_SCORE);
  }
  if (StopRequested()) return alpha;
  if (SortLines()) {
    Searcher.BestChanges++;
    Searcher.BestChangeTime = ReadClock();
  }
  // The table settles many nodes of the further lines, which line 1 searched
  // before them: their lines go on from it.
  for (int k = 0; k < Searcher.LineCount; k++) ExtendFromTable(Searcher.Lines[k], Searcher.IterationNumber);
  return Searcher.Lines[0].score;
}

// A found mate ends the search unless a client waits for the search's own end
// (an analysis, a search to its depth or to "stop").
bool MateEndsSearch() { return !Settings.analyzeMode && !Settings.searchToLimit; }

// A mate search ends once it has proved a mate in mateLimit moves or fewer.
bool MateLimitReached(int score) {
  return Settings.mateLimit > 0 && score >= INFINITE_SCORE - (2 * Settings.mateLimit - 1);
}

void IterativeDeepening(int count) {
  for (;;) {
    if (Settings.ponder != PonderState::Running && !TimeForNextIteration() && !Settings.analyzeMode) break;
    if (StopRequested() || Pos.RemainingDepth > 3999) break;
    Searcher.IterationNumber++;
    Searcher.BestChanges = 0;
    if (Settings.showThinking && Settings.xboardMode == Protocol::Console) PrintStatusLine(Searcher.RootMoves, 0, count);
    const int alpha = SearchIteration(count);
    const bool mateProved = !StopRequested() && MateLimitReached(alpha);
    if (mateProved) CompleteMatingLine(Searcher.Lines[0]);
    if (!StopRequested() && Pos.RemainingDepth > 300) Searcher.Learned = {Pos.RemainingDepth, alpha};
    Think(THINK_ITERATION_END);
    Pos.RemainingDepth += 100;
    Searcher.FollowingPV = 1;
    if (abs(alpha) > MATE_BOUND) {
      if (abs(alpha) + Pos.RemainingDepth / 100 > INFINITE_SCORE) {  // the mate lies within the depth searched
        if (MateEndsSearch()) break;
      } else if (Searcher.EasyMove <= 1) {
        Searcher.EasyMove = 2;
        if (Talkative()) Searcher.SearchReport->Remark("    -> forced checkmate -> easy move (2)              \n");
      }
    }
    if (mateProved) break;
    Searcher.RootScore = alpha;
  }
}

}  // namespace

Move RootSearch() {
  Searcher.StopSearch = StopRequest::Run;
  Searcher.IgnoreStop = 1;
  const int count = KeepChosenMoves(
      GenerateMoves(Searcher.RootMoves, IsAttacked(KingSquare(Pos.SideToMove), Opponent(Pos.SideToMove))));
  if (Settings.logFile) LogPosition();
  Searcher.LineCount = 1;
  const int book = ChooseBookMove(count);
  if (book >= 0) {
    Searcher.PVTable[0][1].from = 0;  // a book move offers no move to ponder on
    Move m = Searcher.RootMoves[book];
    m.score = 0;
    RecordBookLine(m);
    Searcher.IgnoreStop = 0;
    MakeMove(m);
    return m;
  }
  ResetHistory();
  if (count == 0) {
    Searcher.LineCount = 0;
    Searcher.IgnoreStop = 0;
    IgnoreInterrupts();
    return Move{};
  }

  BeginLines(std::min(Settings.multiPV, count));
  Searcher.Learned = {0, 0};
  Searcher.SearchCount++;
  Searcher.RestartNodeCount();
  Searcher.RootMoveCount = count;
  Searcher.CurrentRootMove = 0;
  Searcher.PVTable[0][0].from = 0;
  AllocateTime();
  Pos.SearchPly = 0;
  Searcher.RootScore = RootOrder(Searcher.RootMoves, count);
  RecordBestLine();
  Searcher.BestChangeTime = ReadClock();
  if (Searcher.EasyMove == 3 && !Settings.analyzeMode && !Settings.searchToLimit) {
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
  if (e != 0)
    Searcher.NpsSum += static_cast<long long>(Searcher.NodeCount * 100 / static_cast<uint64_t>(e > 0 ? e : 1));
  Think(THINK_SUMMARY);
  if (Settings.useLearning && Searcher.Learned.depth) LearnStore(Searcher.Learned.depth, Searcher.Learned.score);
  const Move best = Searcher.PVTable[0][0];
  MakeMove(best);
  IgnoreInterrupts();
  return best;
}

void ChooseRootMoves(const Move* moves, int count) {
  RootMoveChoice& choice = Searcher.RootChoice;
  choice.chosen = true;
  choice.count = std::clamp(count, 0, MAX_MOVES);
  std::copy(moves, moves + choice.count, choice.moves);
}

const RootMoveChoice& ChosenRootMoves() { return Searcher.RootChoice; }

void SearchAllRootMoves() { Searcher.RootChoice = RootMoveChoice{}; }
