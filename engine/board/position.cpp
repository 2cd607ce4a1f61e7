// SPDX-License-Identifier: GPL-3.0-or-later
// The one current position and its set-up from FEN text.
#include "position.h"

#include <cstdio>
#include <cstring>

#include "attack.h"
#include "core/settings.h"
#include "hash_key.h"

Position Pos;
int DrawScore = -20;
const char* const StartFen = "rnbqkbnr/pppppppp/////PPPPPPPP/RNBQKBNR/w";

namespace {

// A placement read from FEN text, checked before it replaces the position.
struct Placement {
  PieceCode board[BOARD_SIZE];
  int kings[3];  // number of kings of each colour
  int pieces[3];
  Square kingSquare[3];
  int side;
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

// Reads the piece placement and the side to move; returns the error text or nullptr.
const char* ReadPlacement(const char* text, Placement& p) {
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
  if (side == 'w' || side == 'W') p.side = WHITE;
  else if (side == 'b' || side == 'B') p.side = BLACK;
  else return "error: side to move must be either 'w' or 'b'";
  if (p.kings[WHITE] != 1 || p.kings[BLACK] != 1) return "error in fen line: there must be exactly one king of each colour";
  if (p.pieces[WHITE] > 16 || p.pieces[BLACK] > 16) return "error in fen line: more than 16 pieces of one colour";
  return nullptr;
}

}  // namespace

int SetPosition(const char* text) {
  if (Settings.logFile) fprintf(Settings.logFile, "\n\nsetting position\n%s\n\n", text);
  Placement p{};
  if (const char* error = ReadPlacement(text, p)) return Fail(error);

  // The side that has just moved may not stand in check: its king could be taken.
  // Try the placement on the board and put the old one back if it fails.
  PieceCode oldBoard[BOARD_SIZE];
  PieceLink oldHeads[3];
  memcpy(oldBoard, Pos.Board, sizeof oldBoard);
  memcpy(oldHeads, Pos.PieceLinks, sizeof oldHeads);
  memcpy(Pos.Board, p.board, sizeof Pos.Board);
  Pos.PieceLinks[WHITE].next = static_cast<uint8_t>(p.kingSquare[WHITE]);
  Pos.PieceLinks[BLACK].next = static_cast<uint8_t>(p.kingSquare[BLACK]);
  RebuildPieceSets();
  if (IsAttacked(p.kingSquare[p.side ^ 3], p.side)) {
    memcpy(Pos.Board, oldBoard, sizeof oldBoard);
    memcpy(Pos.PieceLinks, oldHeads, sizeof oldHeads);
    RebuildPieceSets();
    return Fail("error in fen line: the side not to move is in check");
  }
  Pos.SideToMove = p.side;
  RebuildPosition();
  return 0;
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
  for (int c = WHITE; c <= BLACK; c++) {
    Square king = KingSquare(c);
    Pos.PieceLinks[king] = {static_cast<uint8_t>(c), 0};
    last[c] = king;
  }
  for (Square s = A1; s <= H8; s++) {
    PieceCode code = Pos.Board[s];
    if (code == EMPTY || code == OFFBOARD || TypeOf(code) == KING) continue;
    int c = ColourOf(code);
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
    Pos.MirroredBoard[MirrorSquare(s)] = code ^ 3;
  }
}

void RebuildPosition() {
  Pos.GamePly = 0;
  DrawScore = 0;
  HistoryEntry& e = Current();
  e.HashKey = ComputeHashKey();
  e.HalfmoveClock = 0;
  int material[3] = {0, 0, 0};
  for (Square s = A1; s <= H8; s++) {
    PieceCode code = Pos.Board[s];
    if (code != EMPTY && code != OFFBOARD) material[ColourOf(code)] += ValueOf(code);
  }
  e.MaterialToMove = static_cast<int16_t>(material[Pos.SideToMove]);
  e.MaterialOther = static_cast<int16_t>(material[Pos.SideToMove ^ 3]);
  e.CastlingLost = CastlingLostFromPlacement();
  e.InCheck = 0;
  RebuildPieceLists();
  RebuildPieceSets();
  Settings.engineSide = Pos.SideToMove ^ 3;
}
