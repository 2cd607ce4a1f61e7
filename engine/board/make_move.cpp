// SPDX-License-Identifier: GPL-3.0-or-later
#include "make_move.h"

#include "hash_key.h"
#include "piece_links.h"
#include "position.h"

const uint8_t CastleMask[BOARD_SIZE] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 2, 0, 0, 0, 3, 0, 0, 1, 0,  // a1 long, e1 both, h1 short
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 8, 0, 0, 0, 12, 0, 0, 4, 0,  // a8 long, e8 both, h8 short
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
};

namespace {

// King and rook squares of a castling, by side and special.
struct CastlingSquares {
  Square kingFrom, kingTo, rookFrom, rookTo;
};

inline CastlingSquares CastlingOf(Side side, int special) {
  Square base = side == WHITE ? A1 : A8;
  return special == SPECIAL_SHORT_CASTLING ? CastlingSquares{base + 4, base + 6, base + 7, base + 5}
                                           : CastlingSquares{base + 4, base + 2, base, base + 3};
}

// MirrorSquare by table: a load is cheaper here than the division by 10.
struct MirrorSquareTable {
  uint8_t square[BOARD_SIZE];
  constexpr MirrorSquareTable() : square{} {
    for (Square s = A1; s <= H8; s++) square[s] = static_cast<uint8_t>(MirrorSquare(s));
  }
};
constexpr MirrorSquareTable Mirror;

// The mirrored board's entry for a board square: a piece with its colour
// exchanged, or EMPTY.
inline void SetMirrored(Square s, PieceCode code) {
  Pos.MirroredBoard[Mirror.square[s]] = code == EMPTY ? EMPTY : ColourSwapped(code);
}

// Moves a piece to an empty square, on the board, the mirrored board and in the piece sets.
inline void MoveOnBoard(Square from, Square to) {
  const PieceSet both = SquareBit(from) | SquareBit(to);
  Pos.Pieces[SetIndex(Pos.Board[from])] ^= both;
  Pos.Occupied ^= both;
  Pos.Board[to] = Pos.Board[from];
  Pos.Board[from] = EMPTY;
  Pos.MirroredBoard[Mirror.square[to]] = Pos.MirroredBoard[Mirror.square[from]];
  Pos.MirroredBoard[Mirror.square[from]] = EMPTY;
}

// The piece sets of an ordinary move (promotions and captures included), made
// or taken back: the sets of the three codes flip their bits. An empty
// captured square flips the scratch set.
inline void FlipOrdinaryMove(const Move& m) {
  const PieceSet fromBit = SquareBit(m.from), toBit = SquareBit(m.to);
  Pos.Pieces[SetIndex(m.piece)] ^= fromBit;
  Pos.Pieces[SetIndex(m.newPiece)] ^= toBit;
  Pos.Pieces[SetIndex(m.captured)] ^= toBit;
  Pos.Occupied ^= m.captured == EMPTY ? fromBit | toBit : fromBit;
}

inline void FlipEnPassant(const Move& m, Side enemy) {
  const PieceSet fromBit = SquareBit(m.from), toBit = SquareBit(m.to), takenBit = SquareBit(m.special);
  Pos.Pieces[SetIndex(m.piece)] ^= fromBit | toBit;
  Pos.Pieces[SetIndex(PAWN | enemy)] ^= takenBit;
  Pos.Occupied ^= fromBit | toBit | takenBit;
}

}  // namespace

uint32_t KeyAfterMove(const Move& m) {
  const Side side = Pos.SideToMove;
  uint32_t key = Current().HashKey ^ SideKey;
  if (m.special == 0) {
    key ^= SquareKey(m.piece, m.from) ^ SquareKey(m.newPiece, m.to) ^ SquareKey(m.captured, m.to);
  } else if (m.special <= SPECIAL_LONG_CASTLING) {
    const CastlingSquares c = CastlingOf(side, m.special);
    const PieceCode king = KING | side, rook = ROOK | side;
    key ^= SquareKey(king, c.kingFrom) ^ SquareKey(king, c.kingTo) ^ SquareKey(rook, c.rookFrom) ^ SquareKey(rook, c.rookTo);
  } else {  // en passant: special is the square of the pawn taken
    key ^= SquareKey(m.piece, m.from) ^ SquareKey(m.newPiece, m.to) ^ SquareKey(PAWN | Opponent(side), m.special);
  }
  return key;
}

void MakeMove(const Move& m) { MakeMove(m, KeyAfterMove(m)); }

void MakeMove(const Move& m, uint32_t key) {
  HistoryEntry& old = Pos.GameRecord[Pos.GamePly];
  old.move = m;
  HistoryEntry& now = Pos.GameRecord[++Pos.GamePly];
  now.CastlingLost = old.CastlingLost;
  now.HalfmoveClock = static_cast<uint16_t>(old.HalfmoveClock + 1);
  now.MaterialToMove = old.MaterialOther;
  now.MaterialOther = old.MaterialToMove;
  now.HashKey = key;
  Pos.SearchPly++;
  const Side side = Pos.SideToMove;

  if (m.special == 0) {
    if (m.captured != EMPTY) {
      now.HalfmoveClock = 0;
      now.MaterialToMove = static_cast<int16_t>(now.MaterialToMove - ValueOf(m.captured));
      Unlink(m.to);
    } else if (TypeOf(m.piece) == PAWN) {
      now.HalfmoveClock = 0;
    }
    Relink(m.from, m.to);
    if (m.newPiece != m.piece) now.MaterialOther = static_cast<int16_t>(now.MaterialOther + ValueOf(m.newPiece) - 100);
    FlipOrdinaryMove(m);
    Pos.Board[m.from] = EMPTY;
    Pos.Board[m.to] = m.newPiece;
    Pos.MirroredBoard[Mirror.square[m.from]] = EMPTY;
    Pos.MirroredBoard[Mirror.square[m.to]] = ColourSwapped(m.newPiece);
    now.CastlingLost |= CastleMask[m.from] | CastleMask[m.to];
  } else if (m.special <= SPECIAL_LONG_CASTLING) {
    const CastlingSquares c = CastlingOf(side, m.special);
    now.CastlingLost |= side == WHITE ? 3 : 12;
    Relink(c.kingFrom, c.kingTo);
    Relink(c.rookFrom, c.rookTo);
    MoveOnBoard(c.kingFrom, c.kingTo);
    MoveOnBoard(c.rookFrom, c.rookTo);
  } else {  // en passant: special is the square of the pawn taken
    Pos.Board[m.from] = EMPTY;
    Pos.Board[m.to] = m.newPiece;
    Pos.Board[m.special] = EMPTY;
    Pos.MirroredBoard[Mirror.square[m.from]] = EMPTY;
    Pos.MirroredBoard[Mirror.square[m.to]] = ColourSwapped(m.newPiece);
    Pos.MirroredBoard[Mirror.square[m.special]] = EMPTY;
    FlipEnPassant(m, Opponent(side));
    Relink(m.from, m.to);
    Unlink(m.special);
    now.MaterialToMove = static_cast<int16_t>(now.MaterialToMove - 100);
    now.HalfmoveClock = 0;
  }
  Pos.SideToMove = Opponent(side);
  Pos.RemainingDepth -= m.cost;
}

void TakeBack(const Move& m) {
  const Side side = Pos.SideToMove = Opponent(Pos.SideToMove);
  Pos.RemainingDepth += m.cost;
  Pos.SearchPly--;
  Pos.GamePly--;

  if (m.special == 0) {
    Pos.Board[m.from] = m.piece;
    Pos.Board[m.to] = m.captured;
    Pos.MirroredBoard[Mirror.square[m.from]] = ColourSwapped(m.piece);
    SetMirrored(m.to, m.captured);
    FlipOrdinaryMove(m);
    Relink(m.to, m.from);
    if (m.captured != EMPTY) InsertAfterKing(m.to, Opponent(side));
  } else if (m.special <= SPECIAL_LONG_CASTLING) {
    const CastlingSquares c = CastlingOf(side, m.special);
    Relink(c.kingTo, c.kingFrom);
    Relink(c.rookTo, c.rookFrom);
    MoveOnBoard(c.kingTo, c.kingFrom);
    MoveOnBoard(c.rookTo, c.rookFrom);
  } else {
    Pos.Board[m.from] = m.piece;
    Pos.Board[m.to] = EMPTY;
    Pos.Board[m.special] = PAWN | Opponent(side);
    Pos.MirroredBoard[Mirror.square[m.from]] = ColourSwapped(m.piece);
    Pos.MirroredBoard[Mirror.square[m.to]] = EMPTY;
    Pos.MirroredBoard[Mirror.square[m.special]] = PAWN | side;
    FlipEnPassant(m, Opponent(side));
    Relink(m.to, m.from);
    InsertAfterKing(m.special, Opponent(side));
  }
}
