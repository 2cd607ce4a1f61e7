// SPDX-License-Identifier: GPL-3.0-or-later
// The node procedure: draws, transposition table, quiescence, null move,
// extensions, ordering and the principal-variation move loops.
#include "search.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "board/attack.h"
#include "board/generate.h"
#include "board/generate_quiescence.h"
#include "board/hash_key.h"
#include "board/make_move.h"
#include "board/position.h"
#include "book/learning.h"
#include "core/settings.h"
#include "eval/evaluate.h"
#include "move_costs.h"
#include "move_ordering.h"
#include "node_prefetch.h"
#include "poll_input.h"
#include "principal_variation.h"
#include "search_state.h"
#include "time_control.h"
#include "transposition.h"


namespace {

// The same position with the same side to move since the last capture or pawn move.
bool IsRepetition() {
  const HistoryEntry* record = Pos.GameRecord;
  const uint32_t key = record[Pos.GamePly].HashKey;
  for (int i = Pos.GamePly - 2; i >= 0; i -= 2) {
    if (record[i].HashKey == key) return true;
    if (record[i].HalfmoveClock <= 1) return false;
  }
  return false;
}

// A repetition inside the search is a draw, shaded toward the side whose moves
// were extended less (the other side was in check more often).
int RepetitionScore() {
  const HistoryEntry* record = Pos.GameRecord;
  int s = 0;
  for (int k = Pos.GamePly - 1; k > Pos.GamePly - Pos.SearchPly; k -= 2) s += record[k - 1].move.cost - record[k].move.cost;
  if (s > 0) s = std::min(s, 500) + 20 * Pos.SearchPly;
  else if (s < 0) s = std::max(s, -500) - 20 * Pos.SearchPly;
  return s / 10 + DrawValue();
}

const Know& OwnKnow() { return Pos.SideToMove == WHITE ? Eval.Wknow : Eval.Bknow; }
const Know& EnemyKnow() { return Pos.SideToMove == WHITE ? Eval.Bknow : Eval.Wknow; }

// What a node does with a transposition entry: a result, or a narrowed window.
struct Probe {
  const TableEntry* entry = nullptr;
  int value = 0;  // mate distances made relative to this node
};

// Returns true with result set when the entry settles the node.
bool UseTableEntry(Probe& probe, int& alpha, int& beta, int& result) {
  probe.entry = ProbeTable();
  if (!probe.entry) return false;
  int v = probe.entry->value;
  if (v > MATE_BOUND) v -= Pos.SearchPly;
  else if (v < -MATE_BOUND) v += Pos.SearchPly;
  probe.value = v;
  const int depth = probe.entry->Depth();
  if (depth < Pos.RemainingDepth && !(Pos.RemainingDepth <= 299 && abs(v) > MATE_BOUND)) return false;
  switch (probe.entry->Bound()) {
    case BOUND_EXACT:
      result = v;
      return true;
    case BOUND_LOWER:
      if (v >= beta) {
        result = v;
        return true;
      }
      if (v > alpha) alpha = v;
      return false;
    case BOUND_UPPER:
      if (v <= alpha) {
        result = v;
        return true;
      }
      if (v < beta) beta = v;
      return false;
    default:
      return false;
  }
}

// The null move: the side to move passes, and the opponent's replies are searched
// with two plies less. Returns their best score from this node's view.
int SearchNullMove(int staticScore, int alpha, int beta, int depth) {
  HistoryEntry& old = Current();
  old.move = Move{0, 2, SPECIAL_NULL, EMPTY, EMPTY, EMPTY, 0, 100};
  HistoryEntry& now = Pos.GameRecord[++Pos.GamePly];
  now.CastlingLost = old.CastlingLost;
  now.HalfmoveClock = static_cast<uint16_t>(old.HalfmoveClock + 1);
  now.HashKey = old.HashKey ^ SideKey;
  now.MaterialToMove = old.MaterialOther;
  now.MaterialOther = old.MaterialToMove;
  now.InCheck = 0;
  Pos.SearchPly++;
  Pos.SideToMove = Opponent(Pos.SideToMove);
  const int totalMaterial = Eval.TotalMaterial;

  Pos.RemainingDepth = depth - 300;
  Move replies[MAX_MOVES];
  int count;
  if (Pos.RemainingDepth > 0) {
    count = GenerateMoves(replies, 0);
  } else {
    Pos.RemainingDepth = 0;
    count = GenerateTacticalMoves(replies);
  }
  int m;
  if (count) m = -MoveLoop(replies, count, -beta, INFINITE_SCORE);
  else m = Pos.RemainingDepth == 0 ? staticScore : alpha;

  Pos.SideToMove = Opponent(Pos.SideToMove);
  Pos.GamePly--;
  Pos.SearchPly--;
  Pos.RemainingDepth = depth;
  Eval.TotalMaterial = totalMaterial;
  return m;
}

bool NullMoveAllowed(int staticScore, int beta, int depth, int inCheck, const Probe& probe) {
  if (depth < 100 || staticScore + 100 < beta || (staticScore < beta && depth <= 300)) return false;
  if (Searcher.FollowingPV || inCheck || Current().MaterialToMove <= 1400) return false;
  const TableEntry* e = probe.entry;
  return !e || e->Depth() <= depth - 300 || e->Bound() == BOUND_LOWER || probe.value >= beta;
}

bool AtQuietFrontier(int inCheck) {
  return Pos.RemainingDepth > 0 && Pos.RemainingDepth <= 99 && !inCheck && Eval.TotalMaterial > 2000 && OwnKnow().quiet;
}

// Best-first selection over a move list: the highest score, the first of
// equals, each pick swapped into place. A key packs a score with the position
// it stands at (score * 512 + 511 - position), so the largest key is the move
// to pick, and one maximum over the keys finds it.
class MoveSelector {
 public:
  MoveSelector(Move* list, int count) : list_(list), count_(count) {
    for (int j = 0; j < count; j++) {
      key_[j] = Key(list[j].score, j);
      firstBest_ = key_[j] > firstBest_ ? key_[j] : firstBest_;
    }
  }

  // Swaps the pick among moves i and later into place i (the first pick was
  // found while the keys were made, a later one may have been found by Peek),
  // with the key of the position it leads to.
  Move& Select(int i, uint32_t& key) {
    int j;
    if (i == peeked_) {
      j = peekedPick_;
      key = peekedKey_;
    } else {
      j = FindPick(i);
      key = PrefetchNode(list_[j]);
    }
    if (j != i) {
      std::swap(list_[i], list_[j]);
      key_[j] = Key(list_[j].score, j);
    }
    return list_[i];
  }

  // Finds the move Select(i) will pick and starts the loads its node needs.
  void Peek(int i) {
    if (i >= count_) return;
    peeked_ = i;
    peekedPick_ = FindPick(i);
    peekedKey_ = PrefetchNode(list_[peekedPick_]);
  }

 private:
  static constexpr int POSITIONS = 512;  // above MAX_MOVES
  static int32_t Key(int score, int position) { return score * POSITIONS + (POSITIONS - 1 - position); }

  int FindPick(int i) const {
    int32_t best = firstBest_;
    if (i > 0) {
      best = key_[i];
      for (int j = i + 1; j < count_; j++) best = key_[j] > best ? key_[j] : best;
    }
    return POSITIONS - 1 - (best & (POSITIONS - 1));
  }

  Move* list_;
  int count_;
  int32_t firstBest_ = INT32_MIN;
  int peeked_ = -1, peekedPick_ = 0;
  uint32_t peekedKey_ = 0;
  int32_t key_[MAX_MOVES];
};
static_assert(MAX_MOVES <= 512, "move positions fit in the selection keys");

// Plays move i of a loop; the loads its node needs start with the pick of the
// first move, those of each next move while this one is searched.
Move& MakeLoopMove(MoveSelector& selector, int i) {
  uint32_t key;
  Move& m = selector.Select(i, key);
  selector.Peek(i + 1);
  MakeMove(m, key);
  return m;
}

}  // namespace

int MoveLoop(Move* list, int count, int alpha, int beta) {
  if (StopRequested() && !Searcher.IgnoreStop) return 0;
  // Internal iterative deepening: a shallower pass orders the list and marks its best move.
  if (Pos.RemainingDepth > 200 && count > 0) {
    int best = 0;
    for (int j = 1; j < count; j++)
      if (list[j].score > list[best].score) best = j;
    if (list[best].score != 30000) {
      Pos.RemainingDepth -= 200;
      MoveLoop(list, count, alpha, beta);
      Pos.RemainingDepth += 200;
    }
  }
  const int p = Pos.SearchPly;
  int best = -1;
  MoveSelector selector(list, count);
  for (int i = 0; i < count; i++) {
    Move& m = MakeLoopMove(selector, i);
    int r;
    if (i > 0 && Pos.RemainingDepth > 0) {
      r = -Search(-alpha - 1, -alpha);
      if (alpha < r && r < beta) r = -Search(-beta, -alpha - 1);
    } else {
      r = -Search(-beta, -alpha);
    }
    TakeBack(m);
    Searcher.FollowingPV = 0;
    if (r > alpha) {
      SetPVLine(p, m);
      if (r >= beta) {
        m.score = static_cast<int16_t>(Pos.RemainingDepth + 25000);
        return r;
      }
      best = i;
      alpha = r;
    }
  }
  if (best >= 0) list[best].score = static_cast<int16_t>(Pos.RemainingDepth + 25000);
  return alpha;
}

int MateThreatLoop(Move* list, int count, int alpha, int beta, int extension) {
  const int p = Pos.SearchPly;
  MoveSelector selector(list, count);
  for (int i = 0; i < count; i++) {
    Move& m = MakeLoopMove(selector, i);
    int r = -Search(-alpha - 1, -alpha);
    if (r > alpha) {
      Pos.RemainingDepth += extension;
      r = -Search(-beta, -alpha);
      Pos.RemainingDepth -= extension;
    }
    TakeBack(m);
    Searcher.FollowingPV = 0;
    if (r > alpha) {
      SetPVLine(p, m);
      if (r >= beta) return r;
      alpha = r;
      extension = 0;
    }
  }
  return alpha;
}

int Search(int alpha, int beta) {
  const HistoryEntry& entry = Current();
  Eval.TotalMaterial = entry.MaterialToMove + entry.MaterialOther;
  const int expected = Pos.SearchPly % 2 == 0 ? Searcher.RootScore : -Searcher.RootScore;
  // The node count restarts at each root search: its first node finds the next check.
  if (++Searcher.NodeCount == Searcher.NextTimeCheck) TimeCheckStep();
  Searcher.PollInput();

  const int p = Pos.SearchPly;
  if (p > MAX_SEARCH_DEPTH_PLY) {
    ClearPVRow(p);
    return entry.MaterialToMove - entry.MaterialOther;
  }
  if (entry.HalfmoveClock >= 100 || (entry.MaterialToMove <= 399 && IsInsufficientMaterial())) {
    ClearPVRow(p);
    return DrawValue();
  }
  if (entry.HalfmoveClock > 2 && IsRepetition()) {
    ClearPVRow(p);
    return RepetitionScore();
  }

  int result;
  Probe probe;
  if (UseTableEntry(probe, alpha, beta, result)) {
    ClearPVRow(p);
    return result;
  }

  const Side side = Pos.SideToMove;
  const int inCheck = IsAttacked(KingSquare(side), Opponent(side));
  Current().InCheck = static_cast<uint8_t>(inCheck);

  Move list[MAX_MOVES];
  int count = 0;
  int staticScore;
  int threat = 0;
  const bool quiescence = Pos.RemainingDepth <= 0 && !inCheck;
  if (quiescence) {
    staticScore = EstimateScore();
    const int margin = PositionalMargin[p];
    if (Pos.RemainingDepth < -400) {
      ClearPVRow(p);
      result = staticScore;
      goto finish;
    }
    if ((alpha - margin < staticScore && staticScore < beta + margin) || Eval.TotalMaterial <= 450) staticScore = Evaluate();
    if (staticScore >= beta) return staticScore;
    if (staticScore <= alpha - 1150 && Pos.RemainingDepth < -99) return alpha;
    if (entry.MaterialToMove - entry.MaterialOther <= 399 && Pos.RemainingDepth >= -99 && EnemyKnow().khung > 1)
      count = GenerateTacticalMoves(list);
    else
      count = GenerateCaptures(list, alpha - staticScore - 100);
  } else {
    staticScore = EstimateScore();
    if (AtQuietFrontier(inCheck)) {
      const int v = staticScore - PositionalMargin[p];
      if (v >= beta) return beta;
      if (v > alpha) alpha = v;
    }
    if (Pos.RemainingDepth > 0) staticScore = Evaluate();
    if (AtQuietFrontier(inCheck)) {
      if (staticScore >= beta) return beta;
      if (staticScore > alpha) alpha = staticScore;
    }
    const int depth = Pos.RemainingDepth;
    if (NullMoveAllowed(staticScore, beta, depth, inCheck, probe)) {
      const int m = SearchNullMove(staticScore, alpha, beta, depth);
      if (m >= beta) {
        result = m;
        goto finish;
      }
      if (m > alpha) alpha = m;
      else if (m < -29900 && alpha >= -28949 && depth <= 300) threat = 100;
    }
    count = GenerateMoves(list, inCheck);
    if (count == 0) {
      ClearPVRow(p);
      return inCheck ? Pos.SearchPly - INFINITE_SCORE : DrawValue();
    }
    AssignCheckAndPawnCosts(list, count, inCheck, staticScore, expected);
  }

  AssignRecaptureCosts(list, count, staticScore, expected);
  OrderMoves(list, count, probe.entry);
  ClearPVRow(p);
  if (Settings.easyLevel && count > 10) count = WeakenMoveList(list, count);

  if (quiescence) result = MoveLoop(list, count, std::max(alpha, staticScore), beta);
  else if (threat) result = MateThreatLoop(list, count, alpha, beta, threat);
  else result = MoveLoop(list, count, alpha, beta);

finish:
  if (result >= beta && Pos.RemainingDepth > 0) UpdateHistory(Current().move.from, Current().move.to);
  if (Searcher.StopSearch == StopRequest::Run) StoreTable(result, alpha, beta);
  if (Pos.RemainingDepth > 300 && Settings.useLearning && (Pos.RemainingDepth > 400 || Pos.SearchPly <= 2)) {
    int learned = LearnProbe();
    if (learned != LEARN_NONE) {
      ClearPVRow(p);
      if (learned > MATE_BOUND) learned -= Pos.SearchPly;
      else if (learned < -MATE_BOUND) learned += Pos.SearchPly;
      result = learned;
    }
  }
  return result;
}
