// SPDX-License-Identifier: GPL-3.0-or-later
// One walk over both piece lists that fills the attack map, the mirrored frame,
// the piece counters, bishop and rook mobility and the pin candidates.
#include <algorithm>
#include <initializer_list>

#include "board/position.h"
#include "both_ways_check.h"
#include "eval_state.h"
#include "evaluate.h"
#include "pawn_cache.h"
#include "threats.h"

namespace {

constexpr int BishopMobility[20] = {-36, -28, -20, -14, -6, -2, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 8};
constexpr int RookMobility[16] = {-9, -5, -2, 0, 2, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6};

constexpr int BISHOP_MOBILITY_START = 4;

// Adds one attack of the given kind to a colour's byte of a square (from
// AttackBytes); the count in bits 5..7 wraps within the byte.
inline void MarkAttack(uint8_t* bytes, Square s, int kind) {
  uint8_t& byte = bytes[2 * s];
  byte = static_cast<uint8_t>((byte | kind) + ONE_ATTACK);
}

Know& KnowOf(int colour) { return colour == WHITE ? Wknow : Bknow; }

// Enemy pieces that cannot move along a line: the scanning slider may pin them.
template <PieceCode Mover>
bool IsPinCandidate(PieceCode target, bool diagonal) {
  const PieceCode type = TypeOf(target);
  if (type == KNIGHT) return true;
  if constexpr (Mover == BISHOP) return type == ROOK || type == QUEEN;
  if constexpr (Mover == ROOK) return type == BISHOP || type == QUEEN;
  return diagonal ? type == ROOK : type == BISHOP;
}

// Records x as pinned when the piece behind it on the line is worth more.
void TryPin(PieceCode mover, Square x, int step, int enemy) {
  PinList[PinCount] = x;
  Square t = x + step;
  while (Pos.Board[t] == EMPTY) t += step;
  const PieceCode behind = Pos.Board[t];
  if (!IsPieceOf(behind, enemy)) return;
  const PieceCode type = TypeOf(behind);
  if (type == KING || (type == QUEEN && TypeOf(mover) != QUEEN)) PinCount++;
}

// Walks one ray of a slider of type Mover and colour Colour, marking attacks
// of kind Kind; returns the mobility it earns.
template <int Colour, PieceCode Mover, int Kind>
int ScanRay(Square s, int step, bool diagonal) {
  const PieceCode* board = Pos.Board;
  uint8_t* bytes = AttackBytes(Colour);
  Square t = s + step;
  int n = 1;  // the squares the ray reaches, the blocker's included
  for (; board[t] == EMPTY; t += step, n++) MarkAttack(bytes, t, Kind);
  MarkAttack(bytes, t, Kind);
  const PieceCode blocker = board[t];
  if (blocker == OFFBOARD || IsPieceOf(blocker, Colour)) {
    n--;
    if constexpr (Mover == BISHOP) {
      // A bishop also counts the border and a blocked own pawn as a closed line.
      constexpr int forward = Colour == WHITE ? 10 : -10;
      if (blocker == OFFBOARD || (TypeOf(blocker) == PAWN && board[t + forward] != EMPTY)) n--;
    }
  } else if (IsPinCandidate<Mover>(blocker, diagonal)) {
    TryPin(board[s], t, step, Colour ^ 3);
  }
  return n;
}

// A pawn's files and counts come from the pawn cache (LoadPawnFacts).
template <int Colour>
void ScanPawn(Square s) {
  constexpr int forward = Colour == WHITE ? 10 : -10;
  uint8_t* bytes = AttackBytes(Colour);
  MarkAttack(bytes, s + forward - 1, PAWN_ATTACK);
  MarkAttack(bytes, s + forward + 1, PAWN_ATTACK);
  // A pawn close to promotion with its way open threatens the other side.
  const bool advanced = Colour == WHITE ? s > 70 : s < 49;
  if (advanced && Pos.Board[s + forward] == EMPTY) {
    const PieceCode twoAhead = Pos.Board[s + 2 * forward];
    KnowOf(Colour ^ 3).hung += (twoAhead == EMPTY || twoAhead == OFFBOARD) ? 20 : 4;
  }
}

template <int Colour>
void ScanKnight(Square s, Know& own) {
  own.knights++;
  uint8_t* bytes = AttackBytes(Colour);
  for (int jump : KnightOffsets) MarkAttack(bytes, s + jump, KNIGHT_ATTACK);
}

template <int Colour>
void ScanBishop(Square s, Know& own, int& score) {
  own.bishops++;
  if (Colour == WHITE) {
    Wknow.bishopColours |= SquareColour(s);
    Bknow.enemyBishopColours |= 3 - SquareColour(s);
  } else {
    Bknow.bishopColours |= 3 - SquareColour(s);
    Wknow.enemyBishopColours |= SquareColour(s);
  }
  int n = BISHOP_MOBILITY_START;
  for (int step : BishopDirections) n += ScanRay<Colour, BISHOP, BISHOP_ATTACK>(s, step, true);
  score += Colour == WHITE ? BishopMobility[n] : -BishopMobility[n];
  own.minBishopMobility = static_cast<int8_t>(std::min<int>(own.minBishopMobility, n));
}

template <int Colour>
void ScanRook(Square s, Know& own, int& score) {
  const bool onSeventh = Colour == WHITE ? (s >= 81 && s <= 88) : (s >= 31 && s <= 38);
  if (onSeventh) own.seventh += 2;
  own.rooks++;
  int n = 0;
  for (int step : RookDirections) n += ScanRay<Colour, ROOK, ROOK_ATTACK>(s, step, false);
  score += Colour == WHITE ? RookMobility[n] : -RookMobility[n];
}

template <int Colour>
void ScanQueen(Square s, Know& own) {
  if (s >= 21 && s <= 48) own.seventh += 1;  // ranks 1-3 of the board for either colour
  own.queens++;
  for (int step : RookDirections) ScanRay<Colour, QUEEN, QUEEN_ATTACK>(s, step, false);
  for (int step : BishopDirections) ScanRay<Colour, QUEEN, QUEEN_ATTACK>(s, step, true);
}

template <int Colour>
void ScanSide(int& score) {
  Know& own = KnowOf(Colour);
  for (Square s = Pos.PieceLinks[KingSquare(Colour)].next; s != 0; s = Pos.PieceLinks[s].next) {
    const PieceCode piece = Pos.Board[s];
    switch (TypeOf(piece)) {
      case PAWN: ScanPawn<Colour>(s); break;
      case KNIGHT: ScanKnight<Colour>(s, own); break;
      case BISHOP: ScanBishop<Colour>(s, own, score); break;
      case ROOK: ScanRook<Colour>(s, own, score); break;
      case QUEEN: ScanQueen<Colour>(s, own); break;
      default: break;
    }
  }
}

// The pawn counts and files of both sides, from the pawn cache.
void LoadPawnFacts() {
  const PawnStructure& pawns = ProbePawnCache();
  CurrentPawns = &pawns;
  for (int colour : {WHITE, BLACK}) {
    const PawnSideStructure& side = pawns.Of(colour);
    Know& own = KnowOf(colour);
    own.pawns = side.count;
    own.minPawnFile = side.minFile;
    own.maxPawnFile = side.maxFile;
  }
  if constexpr (EvalCheck) CheckPawnFacts();
}

}  // namespace

void ScanPieces(int& score) {
  if constexpr (EvalCheck) CheckPositionState();
  LoadPawnFacts();
  ScanSide<WHITE>(score);
  ScanSide<BLACK>(score);
}
