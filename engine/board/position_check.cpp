// SPDX-License-Identifier: GPL-3.0-or-later
#include "position_check.h"

#include <initializer_list>

#include "hash_key.h"
#include "position.h"

namespace {

// Walks a colour's list: king first, each prev pointing back, every piece of the colour once.
const char* ListFault(Side colour) {
  const PieceLink* links = Pos.PieceLinks;
  Square king = links[colour].next;
  // An empty list has next 0, a border square, so it fails here too.
  if (Pos.Board[king] != (KING | colour)) return "list head does not point at the king";
  if (links[king].prev != colour) return "king's prev is not the list head";
  int listed = 0, onBoard = 0;
  // A next of 0 ends the list. The walk starts with previous set to the colour because the head
  // entry has that same index, 1 or 2.
  for (Square s = king, previous = colour; s != 0; previous = s, s = links[s].next) {
    if (s < A1 || s > H8 || !IsPieceOf(Pos.Board[s], colour)) return "list runs through a square without its piece";
    if (links[s].prev != previous) return "broken prev link";
    if (++listed > 64) return "list does not end";
  }
  for (Square s = A1; s <= H8; s++) onBoard += IsPieceOf(Pos.Board[s], colour);
  // The prev checks above rule out a square listed twice, so equal counts prove that no piece on
  // the board was left out.
  return listed == onBoard ? nullptr : "list misses pieces on the board";
}

// Kings add 0 through PieceValue, so a bare king gives 0.
int MaterialOf(Side colour) {
  int sum = 0;
  for (Square s = A1; s <= H8; s++)
    if (IsPieceOf(Pos.Board[s], colour)) sum += ValueOf(Pos.Board[s]);
  return sum;
}

// The piece sets hold exactly the squares of the board's pieces.
bool PieceSetsAgree() {
  PieceSet occupied = 0;
  PieceSet pieces[PIECE_SET_COUNT] = {};
  for (Square s = A1; s <= H8; s++) {
    const PieceCode code = Pos.Board[s];
    if (code == EMPTY || code == OFFBOARD) continue;
    occupied |= SquareBit(s);
    pieces[SetIndex(code)] |= SquareBit(s);
  }
  if (occupied != Pos.Occupied) return false;
  // Set 0 belongs to EMPTY and is scratch, so its contents may differ without being a fault.
  for (int i = 1; i < PIECE_SET_COUNT; i++)
    if (pieces[i] != Pos.Pieces[i]) return false;
  return true;
}

bool MirroredBoardAgrees() {
  for (Square s = 0; s < BOARD_SIZE; s++) {
    const PieceCode code = Pos.Board[s];
    if (code == OFFBOARD) {
      if (Pos.MirroredBoard[s] != OFFBOARD) return false;
    } else if (Pos.MirroredBoard[MirrorSquare(s)] != (code == EMPTY ? EMPTY : ColourSwapped(code))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Takes the board as the truth and compares each derived part with a fresh computation from it,
// changing nothing.
const char* PositionFault() {
  for (Side colour : {WHITE, BLACK})
    if (const char* fault = ListFault(colour)) return fault;
  if (!PieceSetsAgree()) return "piece sets disagree with the board";
  if (!MirroredBoardAgrees()) return "mirrored board disagrees with the board";
  const HistoryEntry& e = Current();
  if (e.HashKey != ComputeHashKey()) return "incremental key differs from the recomputed key";
  // The two fields are relative to the side to move, not to white and black, so they must trade
  // places whenever the turn passes.
  if (e.MaterialToMove != MaterialOf(Pos.SideToMove) || e.MaterialOther != MaterialOf(Opponent(Pos.SideToMove)))
    return "material fields disagree with the board";
  const PieceCode* b = Pos.Board;
  // A set bit means the right is lost, so only a clear bit demands king and rook at home. The
  // reverse is no fault: both may have moved and come back.
  if (!(e.CastlingLost & 1) && (b[E1] != (KING | WHITE) || b[H1] != (ROOK | WHITE))) return "white short castling kept without king and rook";
  if (!(e.CastlingLost & 2) && (b[E1] != (KING | WHITE) || b[A1] != (ROOK | WHITE))) return "white long castling kept without king and rook";
  if (!(e.CastlingLost & 4) && (b[E8] != (KING | BLACK) || b[H8] != (ROOK | BLACK))) return "black short castling kept without king and rook";
  if (!(e.CastlingLost & 8) && (b[E8] != (KING | BLACK) || b[A8] != (ROOK | BLACK))) return "black long castling kept without king and rook";
  return nullptr;
}
