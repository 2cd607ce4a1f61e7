// SPDX-License-Identifier: GPL-3.0-or-later
// The full positional evaluation: endgame dispatch, piece scan, threats, one
// pass per side, and the assembly of the middlegame and endgame sums.
#include <initializer_list>

#include "board/position.h"
#include "endgame.h"
#include "evaluate_position.h"
#include "eval_state.h"
#include "evaluate.h"
#include "pawn_ending.h"
#include "pawns.h"
#include "piece_scan.h"
#include "side_pass.h"
#include "threats.h"

namespace {

constexpr int MIDDLEGAME_MATERIAL = 2999;  // middlegame-only terms run above this
constexpr int PHASE_LOW = 3000;            // pure endgame below
constexpr int PHASE_HIGH = 6000;           // pure middlegame above
constexpr int QUIET_HUNG = 9;

int CountOf(Side colour, PieceCode type) {
  int n = 0;
  for (Square s = Pos.PieceLinks[KingSquare(colour)].next; s != 0; s = Pos.PieceLinks[s].next) {
    n += TypeOf(Pos.Board[s]) == type;
  }
  return n;
}

int NonKingPieces() {
  int n = 0;
  for (Side colour : {WHITE, BLACK}) {
    for (Square s = Pos.PieceLinks[KingSquare(colour)].next; s != 0; s = Pos.PieceLinks[s].next) n++;
  }
  return n;
}

// Two knights cannot force mate: the value cancels the material difference.
int TwoKnights(int owner) { return Pos.SideToMove == owner ? DrawValue() - 700 : DrawValue() + 700; }

// Step 1: material configurations with their own evaluator. True with the
// value in result when one applies.
bool EndgameDispatch(int& result) {
  const HistoryEntry& now = Current();
  switch (Eval.TotalMaterial) {
    case 700: {
      if (now.MaterialToMove == 350 && !ArrivedByCapture()) {
        result = DrawValue();
        return true;
      }
      const int whiteKnights = CountOf(WHITE, KNIGHT);
      if (whiteKnights == 1) result = MinorMate(WHITE);
      if (whiteKnights == 2) result = TwoKnights(WHITE);
      if (whiteKnights == 1 || whiteKnights == 2) return true;
      if (whiteKnights > 0) return false;
      const int blackKnights = CountOf(BLACK, KNIGHT);
      if (blackKnights == 1) result = MinorMate(BLACK);
      if (blackKnights == 2) result = TwoKnights(BLACK);
      return blackKnights == 1 || blackKnights == 2;
    }
    case 450: {
      const int r = MinorPawn();
      if (r == 0) return false;
      result = r + DrawValue();
      return true;
    }
    case 1200:
      if ((now.MaterialToMove - now.MaterialOther == 100 || now.MaterialOther - now.MaterialToMove == 100) &&
          NonKingPieces() == 3) {
        result = RookPawnRook();
        return true;
      }
      return false;
    default: return false;
  }
}

bool OnlyBishops(const Know& k) { return k.knights == 0 && k.rooks == 0 && k.queens == 0; }

}  // namespace

// Step 2: scratch state for a fresh evaluation.
void ResetScratch() {
  Eval.Wknow = Know{};
  Eval.Bknow = Know{};
  Eval.PinCount = 0;
  for (Side colour : {WHITE, BLACK}) {
    Know& own = colour == WHITE ? Eval.Wknow : Eval.Bknow;
    const Square king = KingSquare(colour);
    own.ksquare = static_cast<uint8_t>(king);
    own.minBishopMobility = 100;
    own.minPawnFile = 9;
  }
}

// Step 7, middlegame: the side further behind in development pays, growing
// with the larger debt.
int DevelopmentDifference() {
  Know& toMove = Pos.SideToMove == WHITE ? Eval.Wknow : Eval.Bknow;
  if (toMove.undeveloped > 1 && toMove.hung <= QUIET_HUNG) toMove.undeveloped -= 2;
  const int d = Eval.Bknow.undeveloped - Eval.Wknow.undeveloped;
  const int u = Eval.Bknow.undeveloped > Eval.Wknow.undeveloped ? Eval.Bknow.undeveloped : Eval.Wknow.undeveloped;
  return (d * u) / 8 + 4 * d;
}

// Step 11: trade down when ahead, keep pawns; without pawns a small lead is
// worth little.
void MaterialBalance(int& mg, int& eg) {
  int d = Current().MaterialToMove - Current().MaterialOther;
  if (Pos.SideToMove == BLACK) d = -d;
  if (d == 0) return;
  const Know& ahead = d > 0 ? Eval.Wknow : Eval.Bknow;
  const Know& behind = d > 0 ? Eval.Bknow : Eval.Wknow;
  const int lead = d > 0 ? d : -d;
  int x;
  if (ahead.pawns == 0 && lead <= 449) {
    x = -d / 2;
  } else {
    x = (ahead.pawns - (behind.knights + behind.bishops + behind.rooks + 2 * behind.queens)) * d / 30;
  }
  eg += x;
  mg += x / 2;
}

int PhaseBlend(int mg, int eg) {
  const int t = Eval.TotalMaterial;
  if (t < PHASE_LOW) return eg;
  if (t > PHASE_HIGH) return mg;
  return ((t - PHASE_LOW) * mg) / 3000 + ((PHASE_HIGH - t) * eg) / 3000;
}

// Step 13: bishops of opposite colours draw; both side's own colour bits are
// compared on the real board (white's frame).
int OppositeBishops(int score) {
  const int white = Eval.Wknow.bishopColours, black = Eval.Wknow.enemyBishopColours;
  if (Eval.TotalMaterial >= PHASE_LOW || (white != 1 && white != 2) || (black != 1 && black != 2) || white == black ||
      !OnlyBishops(Eval.Wknow) || !OnlyBishops(Eval.Bknow)) {
    return score;
  }
  const int q = (Current().MaterialToMove - Current().MaterialOther) / 4;
  score /= 2;
  if (q == 0) return score;
  const bool whiteAhead = (q > 0) == (Pos.SideToMove == WHITE);
  const int loss = 50 + (q > 0 ? q : -q);
  return whiteAhead ? score - loss : score + loss;
}

int EvaluatePosition() {
  Eval.TotalMaterial = Current().MaterialToMove + Current().MaterialOther;

  // 1. Endgame dispatch.
  int special;
  if (EndgameDispatch(special)) return special;

  // 2. Reset.  3. Piece scan.
  ResetScratch();
  int score = 0;
  ScanPieces(score);

  // 4. Pure pawn ending.
  if (Eval.TotalMaterial == 100 * (Eval.Wknow.pawns + Eval.Bknow.pawns)) return PawnEnding();

  // 5. Threats.
  ScorePins(score);
  ScoreHangingPieces(score);
  ScoreKingZones();
  MarkOppositeWings();
  int mg = Eval.Bknow.hung - Eval.Wknow.hung;
  int eg = mg;
  SetCastlingPaths();

  // 6. Side passes.
  SideFrame white = MakeSideFrame(WHITE);
  SidePass(white);
  mg += white.mg;
  eg += white.eg;
  SideFrame black = MakeSideFrame(BLACK);
  SidePass(black);
  mg -= black.mg;
  eg -= black.eg;

  // 7. Development difference, or the endgame pawn-span majority.
  if (Eval.TotalMaterial > MIDDLEGAME_MATERIAL) {
    mg += DevelopmentDifference();
  } else {
    eg += PawnSpanMajority();
  }

  // 8.-10. King pressure, less what the shelter absorbs; quiet flags.
  mg += 2 * (Eval.Bknow.khung - Eval.Wknow.khung);
  Eval.Wknow.khung = static_cast<int8_t>(Eval.Wknow.khung - Eval.Wknow.kshelter / 3);
  Eval.Bknow.khung = static_cast<int8_t>(Eval.Bknow.khung - Eval.Bknow.kshelter / 3);
  if (Eval.Wknow.khung > 1) mg -= Eval.Wknow.khung * Eval.Wknow.khung;
  if (Eval.Bknow.khung > 1) mg += Eval.Bknow.khung * Eval.Bknow.khung;
  Eval.Wknow.quiet = Eval.Wknow.hung <= QUIET_HUNG && Eval.Wknow.khung <= 1;
  Eval.Bknow.quiet = Eval.Bknow.hung <= QUIET_HUNG && Eval.Bknow.khung <= 1;

  // 11. Material balance.  12. Phase blend.  13. Opposite-coloured bishops.
  MaterialBalance(mg, eg);
  score += PhaseBlend(mg, eg);
  score = OppositeBishops(score);

  // 14. Tempo for the side to move, and its point of view.
  return Pos.SideToMove == WHITE ? score + 4 : -score + 4;
}
