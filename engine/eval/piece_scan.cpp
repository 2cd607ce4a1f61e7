// One walk over both piece lists that fills the attack map, the mirrored frame,
// the piece counters, bishop and rook mobility and the pin candidates.
#include <algorithm>

#include "board/position.h"
#include "eval_state.h"
#include "evaluate.h"
#include "threats.h"

namespace {

constexpr int BishopMobility[20] = {-36, -28, -20, -14, -6, -2, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 8};
constexpr int RookMobility[16] = {-9, -5, -2, 0, 2, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6};

constexpr int BISHOP_MOBILITY_START = 4;
constexpr int FIRST_DIAGONAL = 4;  // KingDirections: 0..3 straight, 4..7 diagonal

// Adds one attack of the given kind to colour's byte; the count wraps within the byte.
inline void MarkAttack(Square s, int colour, int kind) {
  const int shift = colour == WHITE ? 0 : 8;
  const uint8_t byte = static_cast<uint8_t>(((AttackMap[s] >> shift) | kind) + ONE_ATTACK);
  AttackMap[s] = static_cast<uint16_t>((AttackMap[s] & ~(0xFF << shift)) | (byte << shift));
}

Know& KnowOf(int colour) { return colour == WHITE ? Wknow : Bknow; }

// Enemy pieces that cannot move along a line: the scanning slider may pin them.
bool IsPinCandidate(PieceCode mover, PieceCode target, int direction) {
  const PieceCode type = TypeOf(target);
  if (type == KNIGHT) return true;
  const bool diagonal = direction >= FIRST_DIAGONAL;
  switch (TypeOf(mover)) {
    case BISHOP: return type == ROOK || type == QUEEN;
    case ROOK: return type == BISHOP || type == QUEEN;
    default: return diagonal ? type == ROOK : type == BISHOP;
  }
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

// Walks one slider ray, marking attacks; returns the mobility it earns.
int ScanRay(Square s, int colour, int direction, int kind) {
  const int step = KingDirections[direction];
  const int forward = colour == WHITE ? 10 : -10;
  const PieceCode mover = Pos.Board[s];
  int n = 0;
  Square t = s + step;
  for (; Pos.Board[t] == EMPTY; t += step) {
    n++;
    MarkAttack(t, colour, kind);
  }
  n++;
  MarkAttack(t, colour, kind);
  const PieceCode blocker = Pos.Board[t];
  if (blocker == OFFBOARD || IsPieceOf(blocker, colour)) {
    n--;
    // A bishop also counts the border and a blocked own pawn as a closed line.
    const bool closed = blocker == OFFBOARD || (TypeOf(blocker) == PAWN && Pos.Board[t + forward] != EMPTY);
    if (TypeOf(mover) == BISHOP && closed) n--;
  } else if (IsPinCandidate(mover, blocker, direction)) {
    TryPin(mover, t, step, colour ^ 3);
  }
  return n;
}

void ScanPawn(Square s, int colour, Know& own) {
  const int file = Column(s);
  PawnFiles[colour][file]++;
  own.minPawnFile = static_cast<uint8_t>(std::min<int>(own.minPawnFile, file));
  own.maxPawnFile = static_cast<uint8_t>(std::max<int>(own.maxPawnFile, file));
  own.pawns++;
  const int forward = colour == WHITE ? 10 : -10;
  MarkAttack(s + forward - 1, colour, PAWN_ATTACK);
  MarkAttack(s + forward + 1, colour, PAWN_ATTACK);
  // A pawn close to promotion with its way open threatens the other side.
  const bool advanced = colour == WHITE ? s > 70 : s < 49;
  if (advanced && Pos.Board[s + forward] == EMPTY) {
    const PieceCode twoAhead = Pos.Board[s + 2 * forward];
    KnowOf(colour ^ 3).hung += (twoAhead == EMPTY || twoAhead == OFFBOARD) ? 20 : 4;
  }
}

void ScanBishop(Square s, int colour, Know& own, int& score) {
  own.bishops++;
  if (colour == WHITE) {
    Wknow.bishopColours |= SquareColour(s);
    Bknow.enemyBishopColours |= 3 - SquareColour(s);
  } else {
    Bknow.bishopColours |= 3 - SquareColour(s);
    Wknow.enemyBishopColours |= SquareColour(s);
  }
  int n = BISHOP_MOBILITY_START;
  for (int d = FIRST_DIAGONAL; d < 8; d++) n += ScanRay(s, colour, d, BISHOP_ATTACK);
  score += colour == WHITE ? BishopMobility[n] : -BishopMobility[n];
  own.minBishopMobility = static_cast<int8_t>(std::min<int>(own.minBishopMobility, n));
}

void ScanRook(Square s, int colour, Know& own, int& score) {
  const bool onSeventh = colour == WHITE ? (s >= 81 && s <= 88) : (s >= 31 && s <= 38);
  if (onSeventh) own.seventh += 2;
  own.rooks++;
  int n = 0;
  for (int d = 0; d < FIRST_DIAGONAL; d++) n += ScanRay(s, colour, d, ROOK_ATTACK);
  score += colour == WHITE ? RookMobility[n] : -RookMobility[n];
}

void ScanQueen(Square s, int colour, Know& own) {
  if (s >= 21 && s <= 48) own.seventh += 1;  // ranks 1-3 of the board for either colour
  own.queens++;
  for (int d = 0; d < 8; d++) ScanRay(s, colour, d, QUEEN_ATTACK);
}

void ScanSide(int colour, int& score) {
  Know& own = KnowOf(colour);
  PieceSquareList& list = PieceSquares[colour];
  for (Square s = Pos.PieceLinks[KingSquare(colour)].next; s != 0; s = Pos.PieceLinks[s].next) {
    const PieceCode piece = Pos.Board[s];
    MirrorBoard[MirrorSquare(s)] = piece ^ 3;
    list.square[list.count++] = static_cast<uint8_t>(colour == WHITE ? s : MirrorSquare(s));
    switch (TypeOf(piece)) {
      case PAWN: ScanPawn(s, colour, own); break;
      case KNIGHT:
        own.knights++;
        for (int jump : KnightOffsets) MarkAttack(s + jump, colour, KNIGHT_ATTACK);
        break;
      case BISHOP: ScanBishop(s, colour, own, score); break;
      case ROOK: ScanRook(s, colour, own, score); break;
      case QUEEN: ScanQueen(s, colour, own); break;
      default: break;
    }
  }
}

}  // namespace

void ScanPieces(int& score) {
  ScanSide(WHITE, score);
  ScanSide(BLACK, score);
}
