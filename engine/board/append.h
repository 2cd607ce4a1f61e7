// SPDX-License-Identifier: GPL-3.0-or-later
// The append step shared by the generators: in check, and for the pieces
// marked in PinTable, moves join the list only when they leave the own king safe.
// header-only: inline steps the move generators call on every move.
#pragma once
#include "attack.h"
#include "direction.h"
#include "make_move.h"
#include "move.h"
#include "piece_links.h"
#include "position.h"

// The reference test: make the move, look at the own king, take it back.
inline bool LeavesKingSafe(const Move& m) {
  const Side side = Pos.SideToMove;
  MakeMove(m);
  const bool safe = IsAttacked(KingSquare(side), Opponent(side)) == 0;
  TakeBack(m);
  return safe;
}

// A king step is safe when its destination is not attacked with the king
// lifted off its square (IsAttacked reads the board through Occupied).
inline bool KingStepSafe(Square from, Square to) {
  const PieceSet kingBit = SquareBit(from);
  Pos.Occupied ^= kingBit;
  const bool safe = IsAttacked(to, Opponent(Pos.SideToMove)) == 0;
  Pos.Occupied ^= kingBit;
  return safe;
}

// The same answer as LeavesKingSafe for a move of a marked piece, without
// playing the move. Out of check a pinned piece must stay on the line of its
// pin; in check another piece must be unpinned and take the checker or block
// its line. It leaves what a make and take-back leaves behind besides the
// position: a captured piece relinked behind its king (and the move in the
// record entry, which the callers write).
inline bool PassesLegalityTest(Square from, Square to, PieceCode captured) {
  if (captured != EMPTY) {
    Unlink(to);
    InsertAfterKing(to, Opponent(Pos.SideToMove));
  }
  const Square king = KingSquare(Pos.SideToMove);
  if (from == king) return KingStepSafe(from, to);
  if (Scratch.EveryMoveTested) return Scratch.PinTable[from] == 0 && Scratch.CheckResolvers[to] != 0;
  return LineStep(king, to) == LineStep(king, from);
}

// Whether the moves of the piece on from need the legality test.
inline bool NeedsTest(Square from) { return Scratch.EveryMoveTested || Scratch.PinTable[from] != 0; }

inline Move MakeOrdinaryMove(Square from, Square to, PieceCode newPiece) {
  return Move{static_cast<uint8_t>(from), static_cast<uint8_t>(to), 0, Pos.Board[from], Pos.Board[to], newPiece, 0, 100};
}

// Appends the move at out; Tested says whether its piece needs the legality
// test. A tested move is written to the record entry first, as a make and
// take-back would leave it.
template <bool Tested>
inline void Append(Move*& out, Square from, Square to, PieceCode piece, PieceCode captured, PieceCode newPiece) {
  if constexpr (Tested) {
    WriteMove(&Current().move, from, to, piece, captured, newPiece);
    if (!PassesLegalityTest(from, to, captured)) return;
  }
  WriteMove(out++, from, to, piece, captured, newPiece);
}

inline void Append(Move*& out, const Move& m) {
  if (NeedsTest(m.from)) Append<true>(out, m.from, m.to, m.piece, m.captured, m.newPiece);
  else Append<false>(out, m.from, m.to, m.piece, m.captured, m.newPiece);
}
