// One side's view of the position for its side pass: its frame board (Board for
// white, MirrorBoard for black) where its own pieces carry white codes and move
// up the board, its Know record and its opponent's, and the pass's two sums.
#pragma once
#include "attack_map.h"
#include "board/piece.h"
#include "eval_state.h"
#include "evaluate.h"

// Frame squares of ranks 2 to 7 (ranks 1 and 8 are named in board/piece.h).
enum : int {
  A2 = 31, B2, C2, D2, E2, F2, G2, H2,
  A3 = 41, B3, C3, D3, E3, F3, G3, H3,
  A4 = 51, B4, C4, D4, E4, F4, G4, H4,
  A5 = 61, B5, C5, D5, E5, F5, G5, H5,
  A6 = 71, B6, C6, D6, E6, F6, G6, H6,
  A7 = 81, B7, C7, D7, E7, F7, G7, H7,
};

constexpr PieceCode OWN_PAWN = PAWN | WHITE;
constexpr PieceCode ENEMY_PAWN = PAWN | BLACK;

struct SideFrame {
  int colour;          // WHITE or BLACK: whose pass this is
  PieceCode* board;    // the frame board
  Know& own;
  Know& enemy;
  const int* ownFiles;    // PawnFiles of the side
  const int* enemyFiles;  // PawnFiles of its opponent
  Square ownKing;         // frame squares
  Square enemyKing;
  bool oppositeWings;
  int mg = 0;
  int eg = 0;

  bool OwnPawn(Square s) const { return board[s] == OWN_PAWN; }
  bool EnemyPawn(Square s) const { return board[s] == ENEMY_PAWN; }
  bool Own(Square s) const { return IsPieceOf(board[s], WHITE); }
  bool Enemy(Square s) const { return IsPieceOf(board[s], BLACK); }
  bool Occupied(Square s) const { return board[s] != EMPTY; }
  bool Holds(Square s, PieceCode code) const { return board[s] == code; }

  // The board square of a frame square, where AttackMap is read.
  Square Real(Square s) const { return colour == WHITE ? s : MirrorSquare(s); }
  int OwnAttacks(Square s) const { return AttackedBy(Real(s), colour); }
  int EnemyAttacks(Square s) const { return AttackedBy(Real(s), colour ^ 3); }

  // Enemy rooks standing on file f, ranks 1-8.
  int EnemyRooksOnFile(int f) const {
    int n = 0;
    for (Square s = 20 + f; s < 100; s += 10) n += board[s] == (ROOK | BLACK);
    return n;
  }
};

// Builds the frame of colour, after the piece scan.
SideFrame MakeSideFrame(int colour);

// The side pass: returns with the pass's mg and eg in the frame.
void SidePass(SideFrame& side);

// Piece terms of the side pass, one per piece kind.
void KnightTerms(SideFrame& side, Square s);
void BishopTerms(SideFrame& side, Square s);
void RookTerms(SideFrame& side, Square s);
void QueenTerms(SideFrame& side, Square s);
void KingTerms(SideFrame& side, Square s);
