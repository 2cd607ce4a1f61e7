// SPDX-License-Identifier: GPL-3.0-or-later
// The one current position and its set-up from FEN text.
#include "position.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "attack.h"
#include "core/log_file.h"
#include "core/settings.h"
#include "hash_key.h"

Position Pos;
const char* const StartFen = "rnbqkbnr/pppppppp/////PPPPPPPP/RNBQKBNR/w";

namespace {

// A placement read from FEN text, checked before it replaces the position.
struct Placement {
  PieceCode board[BOARD_SIZE];
  int kings[3];  // number of kings of each colour
  int pieces[3];
  Square kingSquare[3];
  Side side;
};

PieceCode PieceFromLetter(char c) {
  switch (c) {
    case 'P': return PAWN | WHITE;
    case 'N': return KNIGHT | WHITE;
    case 'B': return BISHOP | WHITE;
    case 'R': return ROOK | WHITE;
    case 'Q': return QUEEN | WHITE;
    case 'K': return KING | WHITE;
    case 'p': return PAWN | BLACK;
    case 'n': return KNIGHT | BLACK;
    case 'b': return BISHOP | BLACK;
    case 'r': return ROOK | BLACK;
    case 'q': return QUEEN | BLACK;
    case 'k': return KING | BLACK;
    default: return EMPTY;
  }
}

void ClearBoard(PieceCode* board) {
  for (int s = 0; s < BOARD_SIZE; s++) board[s] = (s >= A1 && s <= H8 && Column(s) >= 1 && Column(s) <= 8) ? EMPTY : OFFBOARD;
}

int Fail(const char* message) {
  printf("%s\n", message);
  return 1;
}

// Reads the piece placement and the side to move; returns the error text or
// nullptr, and leaves end after the side-to-move letter.
const char* ReadPlacement(const char* text, Placement& p, const char*& end) {
  ClearBoard(p.board);
  int row = 9, column = 1;  // cursor at a8
  const char* c = text;
  while (row >= 2) {
    char ch = *c++;
    if (ch == '\0') return "error: unexpected end of fen line";
    if (ch >= '0' && ch <= '9') {
      column += ch - '0';
      if (column > 9) return "error in fen line: a rank describes more than eight squares";
    } else if (ch == ' ' || ch == '/' || ch == ';') {
      row--;
      column = 1;
    } else if (PieceCode piece = PieceFromLetter(ch)) {
      if (column > 8) return "error in fen line: a rank describes more than eight squares";
      Square s = MakeSquare(column++, row);
      if (TypeOf(piece) == PAWN && (row == 2 || row == 9)) return "error in fen line: a pawn on the first or last rank";
      p.board[s] = piece;
      p.pieces[ColourOf(piece)]++;
      if (TypeOf(piece) == KING) {
        p.kings[ColourOf(piece)]++;
        p.kingSquare[ColourOf(piece)] = s;
      }
    } else {
      return "error in fen line";
    }
  }
  char side = *c;
  end = c + 1;
  if (side == 'w' || side == 'W') p.side = WHITE;
  else if (side == 'b' || side == 'B') p.side = BLACK;
  else return "error: side to move must be either 'w' or 'b'";
  if (p.kings[WHITE] != 1 || p.kings[BLACK] != 1) return "error in fen line: there must be exactly one king of each colour";
  if (p.pieces[WHITE] > 16 || p.pieces[BLACK] > 16) return "error in fen line: more than 16 pieces of one colour";
  return nullptr;
}

// The record fields after the side to move, as read from a whole FEN record.
struct FenFields {
  bool castlingGiven = false;
  uint8_t castlingLost = 15;  // every right lost unless the field grants it
  Square doubleStep = 0;
  int halfmoveClock = 0;
  int moveNumber = 1;
};

// Values beyond these say nothing more: a hundred plies end the game by the
// fifty-move rule, and no game reaches the move number.
constexpr int MaxHalfmoveClock = 100;
constexpr int MaxMoveNumber = 100000;

const char* NextField(const char*& c, const char*& start) {
  while (*c == ' ' || *c == '\t') c++;
  start = c;
  while (*c && *c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') c++;
  return c == start ? nullptr : start;
}

const char* ReadCastling(const char* start, const char* end, FenFields& f) {
  f.castlingGiven = true;
  if (end - start == 1 && *start == '-') return nullptr;
  for (const char* c = start; c < end; c++) {
    switch (*c) {
      case 'K': f.castlingLost &= ~1; break;
      case 'Q': f.castlingLost &= ~2; break;
      case 'k': f.castlingLost &= ~4; break;
      case 'q': f.castlingLost &= ~8; break;
      default: return "error in fen line: the castling field holds other letters than KQkq";
    }
  }
  return nullptr;
}

// The en-passant square must lie behind a pawn of the side that has just moved
// which could have come from its start square: the passed square and the one it
// left are empty.
const char* ReadEnPassant(const char* start, const char* end, const Placement& p, FenFields& f) {
  if (end - start == 1 && *start == '-') return nullptr;
  const char* const bad = "error in fen line: no double step can have passed the en-passant square";
  if (end - start != 2 || start[0] < 'a' || start[0] > 'h') return bad;
  const int rank = start[1] - '0';
  if (rank != (p.side == WHITE ? 6 : 3)) return bad;
  const int forward = p.side == WHITE ? -10 : 10;  // from the passed square towards the pawn
  const Square passed = MakeSquare(start[0] - 'a' + 1, rank + 1);
  const PieceCode pawn = PAWN | Opponent(p.side);
  if (p.board[passed + forward] != pawn || p.board[passed] != EMPTY || p.board[passed - forward] != EMPTY) return bad;
  f.doubleStep = passed + forward;
  return nullptr;
}

const char* ReadCount(const char* start, const char* end, int most, int& value) {
  long long n = 0;
  for (const char* c = start; c < end; c++) {
    if (*c < '0' || *c > '9') return "error in fen line: a move count is not a number";
    if (n < most) n = n * 10 + (*c - '0');
  }
  value = static_cast<int>(n < most ? n : most);
  return nullptr;
}

// The fields after the side to move; missing trailing fields keep their defaults.
const char* ReadFenFields(const char* c, const Placement& p, FenFields& f) {
  if (*c != '\0' && *c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return "error: side to move must be either 'w' or 'b'";
  const char* start = nullptr;
  if (!NextField(c, start)) return nullptr;
  if (const char* error = ReadCastling(start, c, f)) return error;
  if (!NextField(c, start)) return nullptr;
  if (const char* error = ReadEnPassant(start, c, p, f)) return error;
  if (!NextField(c, start)) return nullptr;
  if (const char* error = ReadCount(start, c, MaxHalfmoveClock, f.halfmoveClock)) return error;
  if (!NextField(c, start)) return nullptr;
  if (const char* error = ReadCount(start, c, MaxMoveNumber, f.moveNumber)) return error;
  if (f.moveNumber < 1) f.moveNumber = 1;
  if (NextField(c, start)) return "error in fen line: text after the move number";
  return nullptr;
}

// Puts a placement on the board and rebuilds the position from it; the reason
// when the side that has just moved stands in check (its king could be taken),
// and the old position is back.
const char* Install(const Placement& p) {
  PieceCode oldBoard[BOARD_SIZE];
  PieceLink oldHeads[3];
  memcpy(oldBoard, Pos.Board, sizeof oldBoard);
  memcpy(oldHeads, Pos.PieceLinks, sizeof oldHeads);
  memcpy(Pos.Board, p.board, sizeof Pos.Board);
  Pos.PieceLinks[WHITE].next = static_cast<uint8_t>(p.kingSquare[WHITE]);
  Pos.PieceLinks[BLACK].next = static_cast<uint8_t>(p.kingSquare[BLACK]);
  RebuildPieceSets();
  if (IsAttacked(p.kingSquare[Opponent(p.side)], p.side)) {
    memcpy(Pos.Board, oldBoard, sizeof oldBoard);
    memcpy(Pos.PieceLinks, oldHeads, sizeof oldHeads);
    RebuildPieceSets();
    return "error in fen line: the side not to move is in check";
  }
  Pos.SideToMove = p.side;
  RebuildPosition();
  return nullptr;
}

void LogSetUp(const char* text) { WriteLog("\n\nsetting position\n%s\n\n", text); }

}  // namespace

int SetPosition(const char* text) {
  LogSetUp(text);
  Placement p{};
  const char* end = nullptr;
  if (const char* error = ReadPlacement(text, p, end)) return Fail(error);
  if (const char* error = Install(p)) return Fail(error);
  return 0;
}

const char* SetFullPosition(const char* fen) {
  LogSetUp(fen);
  Placement p{};
  const char* end = nullptr;
  if (const char* error = ReadPlacement(fen, p, end)) return error;
  FenFields f;
  if (const char* error = ReadFenFields(end, p, f)) return error;
  if (const char* error = Install(p)) return error;
  HistoryEntry& e = Current();
  if (f.castlingGiven) e.CastlingLost |= f.castlingLost;  // a right needs its king and rook at home too
  e.HalfmoveClock = static_cast<uint16_t>(f.halfmoveClock);
  Pos.DoubleStepAtSetUp = f.doubleStep;
  Pos.StartPly = 2 * (f.moveNumber - 1) + (p.side == BLACK ? 1 : 0);
  return nullptr;
}

uint32_t ComputeHashKey() {
  uint32_t key = Pos.SideToMove == BLACK ? SideKey : 0;
  for (Square s = A1; s <= H8; s++) {
    PieceCode code = Pos.Board[s];
    if (code != EMPTY && code != OFFBOARD) key ^= PieceKey(code, s);
  }
  return key;
}

namespace {

uint8_t CastlingLostFromPlacement() {
  const PieceCode* b = Pos.Board;
  uint8_t lost = 0;
  bool whiteKingHome = b[E1] == (KING | WHITE), blackKingHome = b[E8] == (KING | BLACK);
  if (!whiteKingHome || b[A1] != (ROOK | WHITE)) lost |= 2;
  if (!whiteKingHome || b[H1] != (ROOK | WHITE)) lost |= 1;
  if (!blackKingHome || b[A8] != (ROOK | BLACK)) lost |= 8;
  if (!blackKingHome || b[H8] != (ROOK | BLACK)) lost |= 4;
  return lost;
}

// Each list: the king, then the colour's other pieces in ascending square order.
void RebuildPieceLists() {
  Square last[3];
  for (Side c : {WHITE, BLACK}) {
    Square king = KingSquare(c);
    Pos.PieceLinks[king] = {static_cast<uint8_t>(c), 0};
    last[c] = king;
  }
  for (Square s = A1; s <= H8; s++) {
    PieceCode code = Pos.Board[s];
    if (code == EMPTY || code == OFFBOARD || TypeOf(code) == KING) continue;
    const Side c = ColourOf(code);
    Pos.PieceLinks[last[c]].next = static_cast<uint8_t>(s);
    Pos.PieceLinks[s] = {static_cast<uint8_t>(last[c]), 0};
    last[c] = s;
  }
}

}  // namespace

void RebuildPieceSets() {
  Pos.Occupied = 0;
  for (PieceSet& set : Pos.Pieces) set = 0;
  for (Square s = 0; s < BOARD_SIZE; s++) Pos.MirroredBoard[s] = Pos.Board[s] == OFFBOARD ? OFFBOARD : EMPTY;
  for (Square s = A1; s <= H8; s++) {
    const PieceCode code = Pos.Board[s];
    if (code == EMPTY || code == OFFBOARD) continue;
    Pos.Occupied |= SquareBit(s);
    Pos.Pieces[SetIndex(code)] |= SquareBit(s);
    Pos.MirroredBoard[MirrorSquare(s)] = ColourSwapped(code);
  }
}

void RebuildPosition() {
  // MakeMove keeps these counters for the search; a new position restarts them,
  // so that the moves of a long run outside any search (a book build from a
  // large game collection, the ECO index) cannot carry them out of the int range.
  Pos.SearchPly = 0;
  Pos.RemainingDepth = 0;
  Pos.GamePly = 0;
  Pos.StartPly = 0;
  Pos.DoubleStepAtSetUp = 0;
  Pos.DrawScore = 0;
  HistoryEntry& e = Current();
  e.HashKey = ComputeHashKey();
  e.HalfmoveClock = 0;
  int material[3] = {0, 0, 0};
  for (Square s = A1; s <= H8; s++) {
    PieceCode code = Pos.Board[s];
    if (code != EMPTY && code != OFFBOARD) material[ColourOf(code)] += ValueOf(code);
  }
  e.MaterialToMove = static_cast<int16_t>(material[Pos.SideToMove]);
  e.MaterialOther = static_cast<int16_t>(material[Opponent(Pos.SideToMove)]);
  e.CastlingLost = CastlingLostFromPlacement();
  e.InCheck = 0;
  RebuildPieceLists();
  RebuildPieceSets();
  Settings.engineSide = Opponent(Pos.SideToMove);
}
