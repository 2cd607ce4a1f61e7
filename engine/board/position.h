// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's one current position: board, piece lists, side to move and game record.
#pragma once
#include <cstdint>

#include "move.h"
#include "piece.h"
#include "piece_sets.h"

// Per-colour doubly linked piece lists threaded through the squares. Entries 1
// and 2 are the heads of WHITE and BLACK; a head's next is that colour's king,
// which is always first. Entry 0 is scratch for the prev of "after the last".
struct PieceLink {
  uint8_t prev;
  uint8_t next;
};

struct HistoryEntry {
  Move move;               // the move made from this position
  uint32_t HashKey;
  uint16_t HalfmoveClock;  // plies since the last capture or pawn move
  uint8_t CastlingLost;    // 1 white short, 2 white long, 4 black short, 8 black long
  uint8_t InCheck;         // written by the search when it visits the node
  int16_t MaterialToMove;
  int16_t MaterialOther;
};

// The longest game the fifty-move rule allows is under 12,000 plies; the record
// has room for it plus the deepest search, so no game can run past its end.
constexpr int MAX_GAME_PLY = 12000;
constexpr int MAX_SEARCH_PLY = 64;
constexpr int GAME_RECORD_SIZE = MAX_GAME_PLY + MAX_SEARCH_PLY;

struct Position {
  PieceCode Board[BOARD_SIZE];
  // The board seen from black's side: every piece on MirrorSquare of its
  // square with its colour exchanged, the border OFFBOARD. Black's frame in
  // the evaluation; kept with the board like the piece sets.
  PieceCode MirroredBoard[BOARD_SIZE];
  PieceLink PieceLinks[BOARD_SIZE];
  Side SideToMove;
  int GamePly;
  // Plies of the game before record entry 0, as the set-up's FEN counts them
  // (its move number and side to move); 0 for a set-up that gives none.
  int StartPly;
  // The square of a pawn that had just made a double step when the position
  // was set up (a FEN's en-passant field), or 0: it may be taken en passant at
  // GamePly 0, where no previous move records the step.
  Square DoubleStepAtSetUp;
  PieceSet Occupied;                     // the squares of Board that hold a piece
  PieceSet Pieces[PIECE_SET_COUNT];      // by SetIndex of the piece code
  // The running search's counters, kept by MakeMove and TakeBack and reset by
  // the root search: plies from the root, and hundredths of a ply left before
  // the horizon. Move generation, the evaluation and the learning file read
  // them. (DrawScore sits between them: two adjacent counters invite the
  // compiler to update them as one vector, which costs more than it saves.)
  int SearchPly = 0;
  // Value of a drawn position for the side to move at even search plies; the
  // front end sets it for the game.
  int DrawScore = -20;
  int RemainingDepth = 0;
  HistoryEntry GameRecord[GAME_RECORD_SIZE];
};

extern Position Pos;

// The value of a drawn position for the side to move at the current ply.
inline int DrawValue() { return Pos.SearchPly % 2 == 0 ? Pos.DrawScore : -Pos.DrawScore; }

extern const char* const StartFen;

// Sets up the position from FEN text: 0 on success, 1 after printing an error
// line. A rejected text leaves the previous position untouched.
int SetPosition(const char* text);

// Sets up the position from a whole FEN record as GUIs send it: placement and
// side to move, then castling rights, en-passant square, halfmove clock and move
// number (missing trailing fields: castling as the placement allows, none, 0
// and 1). Returns null on success, else the reason, and prints nothing; a
// rejected record leaves the previous position untouched.
const char* SetFullPosition(const char* fen);

// Recomputes the derived state of the first record entry and the piece lists from
// the board; the set-up then has no move number and no en-passant square.
void RebuildPosition();

// Recomputes Occupied, Pieces and MirroredBoard from the board.
void RebuildPieceSets();

inline PieceSet PiecesOf(PieceCode code) { return Pos.Pieces[SetIndex(code)]; }

// The piece sets of one colour, indexed by the SetIndex of a type alone: for a
// colour known only at run time one addition stands in for a SetIndex per code.
inline const PieceSet* SetsOfColour(Side colour) { return Pos.Pieces + (colour >> 1); }
static_assert(SetIndex(ROOK | WHITE) == SetIndex(ROOK) && SetIndex(ROOK | BLACK) == SetIndex(ROOK) + 1 &&
                  (WHITE >> 1) == 0 && (BLACK >> 1) == 1,
              "a colour's sets follow each type's white set");

inline HistoryEntry& Current() { return Pos.GameRecord[Pos.GamePly]; }
inline Square KingSquare(Side colour) { return Pos.PieceLinks[colour].next; }
// The move that led to the current position; only when GamePly > 0.
inline const Move& PreviousMove() { return Pos.GameRecord[Pos.GamePly - 1].move; }

// The square of a pawn that has just made a double step (the one en passant
// may take), or 0.
inline Square DoubleStepPawn() {
  if (Pos.GamePly == 0) return Pos.DoubleStepAtSetUp;
  const Move& last = PreviousMove();
  const bool doubleStep = TypeOf(last.piece) == PAWN && (last.to - last.from == 20 || last.from - last.to == 20);
  return doubleStep ? last.to : 0;
}
