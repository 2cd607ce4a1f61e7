// SPDX-License-Identifier: GPL-3.0-or-later
// One side's view of the position for its side pass: its frame board (Board for
// white, MirrorBoard for black) where its own pieces carry white codes and move
// up the board, its Know record and its opponent's, and the pass's two sums.
// The pass that builds and fills it is side_pass.h; its terms are pawns.h and
// piece_terms.h.
// header-only: a record and its inline readers, on every term's hot path.
#pragma once
#include "board/attack_map.h"
#include "board/piece.h"
#include "board/piece_sets.h"
#include "board/position.h"
#include "eval_state.h"
#include "evaluate.h"

constexpr PieceCode OWN_PAWN = PAWN | WHITE;
constexpr PieceCode ENEMY_PAWN = PAWN | BLACK;

struct SideFrame {
  Side colour;          // WHITE or BLACK: whose pass this is
  PieceCode* board;    // the frame board
  Know& own;
  Know& enemy;
  const uint8_t* ownFiles;    // own pawns per file 1..8 (0 and 9 stay 0)
  const uint8_t* enemyFiles;  // the same for its opponent
  Square ownKing;         // frame squares
  Square enemyKing;
  bool oppositeWings;
  PieceSet ownPawns;      // the frame's pawns as sets of frame squares
  PieceSet enemyPawns;
  int mg = 0;
  int eg = 0;

  bool OwnPawn(Square s) const { return board[s] == OWN_PAWN; }
  bool EnemyPawn(Square s) const { return board[s] == ENEMY_PAWN; }
  bool Own(Square s) const { return IsPieceOf(board[s], WHITE); }
  bool Enemy(Square s) const { return IsPieceOf(board[s], BLACK); }
  bool Occupied(Square s) const { return board[s] != EMPTY; }
  bool Holds(Square s, PieceCode code) const { return board[s] == code; }

  // The side's pieces of a type, as a set of frame squares.
  PieceSet OwnPieces(PieceCode type) const {
    return colour == WHITE ? PiecesOf(type | WHITE) : FlipRanks(PiecesOf(type | BLACK));
  }

  // The board square of a frame square, where AttackMap is read.
  Square Real(Square s) const { return colour == WHITE ? s : MirrorSquare(s); }
  int OwnAttacks(Square s) const { return AttackedBy(Real(s), colour); }
  int EnemyAttacks(Square s) const { return AttackedBy(Real(s), Opponent(colour)); }

  // Enemy rooks standing on file f, ranks 1-8.
  int EnemyRooksOnFile(int f) const {
    int n = 0;
    for (Square s = 20 + f; s < 100; s += 10) n += board[s] == (ROOK | BLACK);
    return n;
  }
};
