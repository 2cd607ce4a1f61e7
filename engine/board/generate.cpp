// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate.h"

#include <initializer_list>

#include "append.h"

namespace {

// Promotion pieces in the order the moves are listed.
constexpr PieceCode PromotionTypes[4] = {QUEEN, ROOK, BISHOP, KNIGHT};

constexpr bool IsRealSquare(Square s) { return s >= A1 && s <= H8 && Column(s) >= 1 && Column(s) <= 8; }

// The real squares a knight's jumps or a king's steps reach from each square,
// in the order of the offsets, closed by 0: the border needs no test.
struct JumpTargets {
  uint8_t square[BOARD_SIZE][9];

  constexpr explicit JumpTargets(const int (&offsets)[8]) : square{} {
    for (Square s = A1; s <= H8; s++) {
      if (!IsRealSquare(s)) continue;
      int n = 0;
      for (int offset : offsets)
        if (IsRealSquare(s + offset)) square[s][n++] = static_cast<uint8_t>(s + offset);
    }
  }
};
constexpr JumpTargets KnightTargets(KnightOffsets);
constexpr JumpTargets KingTargets(KingDirections);

// The squares one step away along ranks and files, and along diagonals: a
// slider none of whose first steps is open has no move.
struct FirstSteps {
  PieceSet straight[BOARD_SIZE];
  PieceSet diagonal[BOARD_SIZE];

  constexpr FirstSteps() : straight{}, diagonal{} {
    for (Square s = A1; s <= H8; s++) {
      if (!IsRealSquare(s)) continue;
      for (int d : RookDirections)
        if (IsRealSquare(s + d)) straight[s] |= SetTables.bit[s + d];
      for (int d : BishopDirections)
        if (IsRealSquare(s + d)) diagonal[s] |= SetTables.bit[s + d];
    }
  }
};
constexpr FirstSteps Steps;

// What the generators of one node share: the squares a move may go to (empty
// or enemy), and the enemy's pieces.
struct Targets {
  PieceSet open;
  PieceSet enemies;
};

// The squares of a colour's pieces.
PieceSet PiecesOfColour(Side colour) {
  PieceSet set = 0;
  for (PieceCode type = PAWN; type <= KING; type += PAWN) set |= PiecesOf(type | colour);
  return set;
}

// The generators for one piece of side S; Tested says whether its moves need
// the legality test, decided once per piece.
template <Side S, bool Tested>
struct PieceMoves {
  static constexpr Side Enemy = Opponent(S);
  static constexpr int Forward = S == WHITE ? 10 : -10;
  // A pawn's captures: towards the a-file first for white, the h-file first for black.
  static constexpr int CaptureOffsets[2] = {S == WHITE ? 9 : -9, S == WHITE ? 11 : -11};

  // An empty square or an enemy piece: own pieces and the border carry S's bit.
  static bool Open(PieceCode target) { return (target & S) == 0; }

  static void Add(Move*& out, Square from, Square to, PieceCode piece, PieceCode target) {
    Append<Tested>(out, from, to, piece, target, piece);
  }

  // Adds the move when keep holds. An untested move is written either way and
  // kept by advancing the list: for a pawn's steps, whose outcome a predictor
  // guesses badly, the store costs less than the branch. (For jumps and rays
  // the extra stores cost more.) The write lands at most one record past the
  // moves found, inside every list of MAX_MOVES.
  static void AddIf(Move*& out, bool keep, Square from, Square to, PieceCode piece, PieceCode target) {
    if constexpr (Tested) {
      if (keep) Add(out, from, to, piece, target);
    } else {
      WriteMove(out, from, to, piece, target, piece);
      out += keep;
    }
  }

  static void AddPromotions(Move*& out, Square from, Square to, PieceCode pawn, PieceCode target) {
    for (PieceCode type : PromotionTypes) Append<Tested>(out, from, to, pawn, target, static_cast<PieceCode>(type | S));
  }

  static void Pawn(Move*& out, Square from, const Targets& targets) {
    const PieceCode* board = Pos.Board;
    const PieceCode pawn = PAWN | S;
    const bool promotes = S == WHITE ? from > 80 : from < 39;
    if (promotes) return PromotingPawn(out, from, targets);
    const bool free = board[from + Forward] == EMPTY;
    AddIf(out, free, from, from + Forward, pawn, EMPTY);
    const bool onSecondRank = S == WHITE ? from <= 40 : from > 78;
    AddIf(out, free && onSecondRank && board[from + 2 * Forward] == EMPTY, from, from + 2 * Forward, pawn, EMPTY);
    // The squares a pawn of S takes on are those from which an enemy pawn would take it.
    if ((SetTables.pawnAttackers[Enemy][from] & targets.enemies) == 0) return;
    for (int offset : CaptureOffsets)
      if (IsPieceOf(board[from + offset], Enemy)) Add(out, from, from + offset, pawn, board[from + offset]);
  }

  // A pawn one step from promotion: each of its moves comes in four pieces.
  static void PromotingPawn(Move*& out, Square from, const Targets& targets) {
    const PieceCode* board = Pos.Board;
    const PieceCode pawn = PAWN | S;
    if (board[from + Forward] == EMPTY) AddPromotions(out, from, from + Forward, pawn, EMPTY);
    if ((SetTables.pawnAttackers[Enemy][from] & targets.enemies) == 0) return;
    for (int offset : CaptureOffsets)
      if (IsPieceOf(board[from + offset], Enemy)) AddPromotions(out, from, from + offset, pawn, board[from + offset]);
  }

  // A knight's or the king's moves: the squares of jumps, whose set is reach.
  static void Jumps(Move*& out, Square from, const JumpTargets& jumps, PieceSet reach, const Targets& targets) {
    if ((reach & targets.open) == 0) return;
    const PieceCode piece = Pos.Board[from];
    for (const uint8_t* to = jumps.square[from]; *to != 0; to++) {
      const PieceCode target = Pos.Board[*to];
      if (Open(target)) Add(out, from, *to, piece, target);
    }
  }

  // One ray: the empty squares, then an enemy piece at its end.
  template <int Direction>
  static void Ray(Move*& out, Square from, PieceCode piece) {
    Square to = from + Direction;
    for (; Pos.Board[to] == EMPTY; to += Direction) Add(out, from, to, piece, EMPTY);
    if (IsPieceOf(Pos.Board[to], Enemy)) Add(out, from, to, piece, Pos.Board[to]);
  }

  // The rays in the order given, as the tables of board/piece.h list them.
  template <int... Directions>
  static void Slides(Move*& out, Square from, PieceSet firstSteps, const Targets& targets) {
    if ((firstSteps & targets.open) == 0) return;
    const PieceCode piece = Pos.Board[from];
    (Ray<Directions>(out, from, piece), ...);
  }

  static void OfPiece(Move*& out, Square from, const Targets& targets) {
    switch (TypeOf(Pos.Board[from])) {
      case PAWN: Pawn(out, from, targets); break;
      case KNIGHT: Jumps(out, from, KnightTargets, SetTables.knightJumps[from], targets); break;
      case BISHOP: Slides<11, -11, 9, -9>(out, from, Steps.diagonal[from], targets); break;
      case ROOK: Slides<1, -1, 10, -10>(out, from, Steps.straight[from], targets); break;
      case QUEEN:
        Slides<1, -1, 10, -10, 11, -11, 9, -9>(out, from, Steps.straight[from] | Steps.diagonal[from], targets);
        break;
      default: break;
    }
  }
};

static_assert(BishopDirections[0] == 11 && BishopDirections[3] == -9 && RookDirections[0] == 1 &&
                  RookDirections[3] == -10 && KingDirections[4] == 11 && KingDirections[7] == -9,
              "the generator's rays follow the direction tables");

// The moves of every piece of side S, in list order; in check every move is
// tested, else those of the pieces PinTable marks.
template <Side S>
void GeneratePieceMoves(Move*& out, int inCheck) {
  const PieceSet enemies = PiecesOfColour(Opponent(S));
  const Targets targets{~Pos.Occupied | enemies, enemies};
  // The king comes first in the list, and its moves are always tested.
  const Square king = KingSquare(S);
  PieceMoves<S, true>::Jumps(out, king, KingTargets, Steps.straight[king] | Steps.diagonal[king], targets);
  if (inCheck) {
    for (Square from = Pos.PieceLinks[king].next; from != 0; from = Pos.PieceLinks[from].next)
      PieceMoves<S, true>::OfPiece(out, from, targets);
    return;
  }
  for (Square from = Pos.PieceLinks[king].next; from != 0; from = Pos.PieceLinks[from].next) {
    if (Scratch.PinTable[from] != 0) PieceMoves<S, true>::OfPiece(out, from, targets);
    else PieceMoves<S, false>::OfPiece(out, from, targets);
  }
}

// Captures of a pawn that has just made a double step, from the squares beside it.
void GenerateEnPassant(Move*& out, Side side) {
  const Square stepped = DoubleStepPawn();
  if (stepped == 0) return;
  const PieceCode pawn = PAWN | side;
  // After a black pawn steps to 64, a white pawn on 63 or 65 captures it by moving to 74; the move
  // carries 64 separately because its destination is empty.
  const Square passed = stepped + (side == WHITE ? 10 : -10);
  for (Square from : {stepped - 1, stepped + 1}) {
    if (Pos.Board[from] != pawn) continue;
    Move m{static_cast<uint8_t>(from), static_cast<uint8_t>(passed), static_cast<uint8_t>(stepped), pawn, EMPTY, pawn, 0, 100};
    // Two pawns leave one rank at once, which can open a line that PinTable does not mark, so the
    // move is played out.
    if (LeavesKingSafe(m)) *out++ = m;
  }
}

// Both squares are 21 for either side and wing, so special and the piece code must tell castling
// moves apart.
void AppendCastling(Move*& out, Side side, uint8_t special) {
  *out++ = Move{21, 21, special, static_cast<PieceCode>(KING | side), EMPTY, static_cast<PieceCode>(KING | side), 0, 100};
}

// King and rook are not looked for on their squares, so CastlingLost must already rule out
// castling without them.
void GenerateCastling(Move*& out, Side side) {
  const PieceCode* b = Pos.Board;
  const int lost = Current().CastlingLost;
  const Side enemy = Opponent(side);
  const Square base = side == WHITE ? A1 : A8;
  const int shortBit = side == WHITE ? 1 : 4, longBit = side == WHITE ? 2 : 8;
  const Square bSq = base + 1, cSq = base + 2, dSq = base + 3, fSq = base + 5, gSq = base + 6;
  if (!(lost & shortBit) && b[fSq] == EMPTY && b[gSq] == EMPTY && !IsAttacked(fSq, enemy) && !IsAttacked(gSq, enemy))
    AppendCastling(out, side, SPECIAL_SHORT_CASTLING);
  // The b-file square must be empty for the rook but may be attacked, as the king crosses only d
  // and c.
  if (!(lost & longBit) && b[bSq] == EMPTY && b[cSq] == EMPTY && b[dSq] == EMPTY && !IsAttacked(cSq, enemy) &&
      !IsAttacked(dSq, enemy))
    AppendCastling(out, side, SPECIAL_LONG_CASTLING);
}

}  // namespace

int GenerateMoves(Move* list, int inCheck) {
  ComputePins(inCheck);
  const Side side = Pos.SideToMove;
  Move* out = list;
  if (side == WHITE) GeneratePieceMoves<WHITE>(out, inCheck);
  else GeneratePieceMoves<BLACK>(out, inCheck);
  GenerateEnPassant(out, side);
  if (!inCheck) GenerateCastling(out, side);
  return static_cast<int>(out - list);
}
