// SPDX-License-Identifier: GPL-3.0-or-later
// The quiescence search's generators: good captures, and captures with checks.
#include "generate_quiescence.h"

#include "append.h"
#include "attack_map.h"
#include "board/position.h"
#include "generate.h"
#include "static_exchange.h"

#include <cstring>
#include <initializer_list>


// Builds the two move lists of the quiescence search by walking the mover's piece list from the
// king and handing each square to a helper for its piece type. The helpers share one output
// cursor, passed by reference and moved on with each append, so the returned count is its distance
// from the start of the list. GenerateCaptures keeps targets worth at least a threshold.
// GenerateTacticalMoves takes targets of any value and adds quiet checks, found through
// Scratch.CheckSquares, which it must fill before the walk. Pieces other than pawns go through
// AddCapture, which drops losing moves, while pawns append directly.
void AddCapture(Move*& out, Square from, Square to) {
  PieceCode* board = Pos.Board;
  // The exchange is worked out only when the victim is worth less than the attacker: rook takes
  // queen is kept untested, queen takes pawn is tested.
  const bool gainsLess = ValueOf(board[to]) < ValueOf(board[from]);
  // RemainingDepth is in hundredths of a ply and a generated move costs 100, so this branch begins
  // more than two plies below zero.
  if (Pos.RemainingDepth < -200) {
    // Deep in quiescence the last evaluation's attack map stands in for the exchange.
    if (gainsLess && AttackedBy(to, Opponent(Pos.SideToMove))) return;
  } else if (gainsLess && StaticExchange(board, from, to) < 0) {
    return;
  }
  Append(out, MakeOrdinaryMove(from, to, board[from]));
}

namespace {

// Both end ranks count, 21 to 28 and 91 to 98, without asking for the side, because a pawn moving
// forward cannot arrive on its own first rank.
bool IsLastRankSquare(Square s) { return s > 90 || s < 29; }

void AppendPromotion(Move*& out, Square from, Square to, PieceCode type) {
  Append(out, MakeOrdinaryMove(from, to, type | Pos.SideToMove));
}

int PawnForward(Side side) { return side == WHITE ? 10 : -10; }

// Promotions ignore the threshold. Captures bypass AddCapture, since a pawn takes nothing cheaper
// than itself. The target square must hold an enemy piece, so en passant is not produced here.
void CapturesOfPawn(Move*& out, Square from, Side side, int threshold) {
  const int forward = PawnForward(side);
  // A white pawn on e7 (85) looks at e8 (95), above 90; a black pawn on a2 (31) looks at a1 (21),
  // below 29.
  if (IsLastRankSquare(from + forward) && Pos.Board[from + forward] == EMPTY)
    AppendPromotion(out, from, from + forward, QUEEN);
  for (int offset : {forward - 1, forward + 1}) {
    const Square to = from + offset;
    if (!IsPieceOf(Pos.Board[to], Opponent(side))) continue;
    if (IsLastRankSquare(to)) AppendPromotion(out, from, to, QUEEN);
    else if (ValueOf(Pos.Board[to]) >= threshold) Append(out, MakeOrdinaryMove(from, to, Pos.Board[from]));
  }
}

bool WorthCapturing(PieceCode target, Side side, int threshold) {
  return IsPieceOf(target, Opponent(side)) && ValueOf(target) >= threshold;
}

// The piece first met on each ray of KingDirections First..Last - 1.
template <int First, int Last>
void CapturesOfSlider(Move*& out, Square from, Side side, int threshold) {
  for (int d = First; d < Last; d++) {
    const Square to = FirstOccupied(Pos.Occupied, from, d);
    // Square 0 means the ray met no piece. The piece met may also be the mover's own, which
    // WorthCapturing rejects.
    if (to != 0 && WorthCapturing(Pos.Board[to], side, threshold)) AddCapture(out, from, to);
  }
}

void CapturesOfJumper(Move*& out, Square from, const int (&offsets)[8], Side side, int threshold) {
  for (int offset : offsets)
    if (WorthCapturing(Pos.Board[from + offset], side, threshold)) AddCapture(out, from, from + offset);
}

}  // namespace

int GenerateCaptures(Move* list, int threshold) {
  ComputePins(0);
  const Side side = Pos.SideToMove;
  Move* out = list;
  // The king heads its side's list and a link of 0 ends it; 0 lies outside the board, so it cannot
  // be a piece's square.
  for (Square from = KingSquare(side); from != 0; from = Pos.PieceLinks[from].next) {
    switch (TypeOf(Pos.Board[from])) {
      case PAWN: CapturesOfPawn(out, from, side, threshold); break;
      case KNIGHT: CapturesOfJumper(out, from, KnightOffsets, side, threshold); break;
      case KING: CapturesOfJumper(out, from, KingDirections, side, threshold); break;
      // KingDirections holds the rook's four directions first and the bishop's four after them, so
      // an index range selects the rays of each slider.
      case BISHOP: CapturesOfSlider<4, 8>(out, from, side, threshold); break;
      case ROOK: CapturesOfSlider<0, 4>(out, from, side, threshold); break;
      case QUEEN: CapturesOfSlider<0, 8>(out, from, side, threshold); break;
      default: break;
    }
  }
  return static_cast<int>(out - list);
}

namespace {

// Marks the empty squares from which a piece of each type would check the enemy king.
void MarkCheckSquares(Square enemyKing) {
  // Bytes 20 to 99 take in the whole board, 21 to 98. Marks left by an earlier position would
  // otherwise pass for checks.
  memset(Scratch.CheckSquares + 20, 0, 80);
  for (int direction : KingDirections) {
    const bool straight = direction == 1 || direction == -1 || direction == 10 || direction == -10;
    // The ray ends at the first piece or the border, so nothing behind a blocker is marked. With
    // the king on e8 (95), e7 (85), e6 (75) and so on become ROOK while they are empty.
    for (Square s = enemyKing + direction; Pos.Board[s] == EMPTY; s += direction) Scratch.CheckSquares[s] = straight ? ROOK : BISHOP;
  }
  // No square is both a knight's jump from the king and on a line with it, so one byte per square
  // is enough and this loop overwrites no ray mark.
  for (int offset : KnightOffsets)
    if (Pos.Board[enemyKing + offset] == EMPTY) Scratch.CheckSquares[enemyKing + offset] = KNIGHT;
}

// CheckSquares is not read for pawns: a push is listed only when it promotes.
void TacticalMovesOfPawn(Move*& out, Square from, Side side) {
  const int forward = PawnForward(side);
  if (IsLastRankSquare(from + forward) && Pos.Board[from + forward] == EMPTY) {
    AppendPromotion(out, from, from + forward, QUEEN);
    AppendPromotion(out, from, from + forward, KNIGHT);
  }
  for (int offset : {forward - 1, forward + 1}) {
    const Square to = from + offset;
    if (!IsPieceOf(Pos.Board[to], Opponent(side))) continue;
    if (IsLastRankSquare(to)) {
      AppendPromotion(out, from, to, QUEEN);
      AppendPromotion(out, from, to, KNIGHT);
    } else {
      Append(out, MakeOrdinaryMove(from, to, Pos.Board[from]));
    }
  }
}

void TacticalMovesOfJumper(Move*& out, Square from, const int (&offsets)[8], Side side) {
  const PieceCode type = TypeOf(Pos.Board[from]);
  for (int offset : offsets) {
    const Square to = from + offset;
    const PieceCode target = Pos.Board[to];
    // CheckSquares holds 0, ROOK, BISHOP or KNIGHT, so for a king the second half is never true
    // and it only captures.
    if (IsPieceOf(target, Opponent(side)) || (target == EMPTY && Scratch.CheckSquares[to] == type)) AddCapture(out, from, to);
  }
}

template <int N>
void TacticalMovesOfSlider(Move*& out, Square from, const int (&directions)[N], Side side) {
  const PieceCode type = TypeOf(Pos.Board[from]);
  for (int direction : directions) {
    Square to = from + direction;
    // Any empty square on the way may give check, so this steps along the board where
    // CapturesOfSlider jumps straight to the first piece.
    for (; Pos.Board[to] == EMPTY; to += direction) {
      const uint8_t check = Scratch.CheckSquares[to];
      // A queen checks from rook and bishop squares alike; the other sliders need their own mark.
      if (type == QUEEN ? (check != 0 && check != KNIGHT) : check == type) AddCapture(out, from, to);
    }
    if (IsPieceOf(Pos.Board[to], Opponent(side))) AddCapture(out, from, to);
  }
}

}  // namespace

int GenerateTacticalMoves(Move* list) {
  ComputePins(0);
  const Side side = Pos.SideToMove;
  MarkCheckSquares(KingSquare(Opponent(side)));
  Move* out = list;
  for (Square from = KingSquare(side); from != 0; from = Pos.PieceLinks[from].next) {
    switch (TypeOf(Pos.Board[from])) {
      case PAWN: TacticalMovesOfPawn(out, from, side); break;
      case KNIGHT: TacticalMovesOfJumper(out, from, KnightOffsets, side); break;
      case KING: TacticalMovesOfJumper(out, from, KingDirections, side); break;
      case BISHOP: TacticalMovesOfSlider(out, from, BishopDirections, side); break;
      case ROOK: TacticalMovesOfSlider(out, from, RookDirections, side); break;
      case QUEEN: TacticalMovesOfSlider(out, from, KingDirections, side); break;
      default: break;
    }
  }
  return static_cast<int>(out - list);
}
