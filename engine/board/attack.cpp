// SPDX-License-Identifier: GPL-3.0-or-later
#include "attack.h"

#include <cstring>

#include "position.h"

namespace {

// The enemy pieces that move along each kind of line: queens, and rooks on
// ranks and files, bishops on diagonals.
struct Sliders {
  PieceSet straight, diagonal;

  explicit Sliders(const PieceSet* sets)
      : straight(sets[SetIndex(ROOK)] | sets[SetIndex(QUEEN)]),
        diagonal(sets[SetIndex(BISHOP)] | sets[SetIndex(QUEEN)]) {}

  PieceSet Along(int d) const { return d < FIRST_DIAGONAL ? straight : diagonal; }
};

// Whether a slider of the set stands first on ray d from square.
inline bool SliderFirstOnRay(Square square, int d, PieceSet sliders, PieceSet occupied) {
  const PieceSet ray = SetTables.ray[d][square];
  // The first test also ensures that Nearest gets a non-empty set, as long as occupied includes
  // the sliders.
  return (ray & sliders) != 0 && (SquareBit(Nearest(ray & occupied, d)) & sliders) != 0;
}

// Marks the squares where a move of another piece answers a single check; a
// double check leaves none.
void MarkCheckResolvers(Square king, Side enemy) {
  // Entries 20 to 99 cover the real squares, 21 (a1) to 98 (h8).
  memset(Scratch.CheckResolvers + 20, 0, 80);
  int checkers = 0;
  Square checker = 0;
  int checkerStep = 0;
  const PieceSet* sets = SetsOfColour(enemy);
  PieceSet jumpers = (SetTables.pawnAttackers[enemy][king] & sets[SetIndex(PAWN)]) |
                     (SetTables.knightJumps[king] & sets[SetIndex(KNIGHT)]);
  if (jumpers) {
    // Clearing the lowest bit leaves something only when two or more jumpers give check.
    checkers = (jumpers & (jumpers - 1)) != 0 ? 2 : 1;  // only one checker or more matters
    checker = SetTables.square[std::countr_zero(jumpers)];
  }
  const Sliders sliders(sets);
  for (int d = 0; d < 8; d++) {
    if (!SliderFirstOnRay(king, d, sliders.Along(d), Pos.Occupied)) continue;
    checkers++;
    checker = Nearest(SetTables.ray[d][king] & Pos.Occupied, d);
    checkerStep = KingDirections[d];
  }
  // With two checkers the table stays clear, so PassesLegalityTest refuses every move but the
  // king's.
  if (checkers != 1) return;
  Scratch.CheckResolvers[checker] = 1;
  // The step is still 0 for a pawn or knight, whose check cannot be blocked. For a king on 25 and
  // a rook on 55 the step is 10, and 35 and 45 are marked besides 55.
  if (checkerStep != 0)
    for (Square s = king + checkerStep; s != checker; s += checkerStep) Scratch.CheckResolvers[s] = 1;
}

}  // namespace

int IsAttacked(Square square, Side colour) {
  // Cheap tests first: pawns, then knights.
  const PieceSet* sets = SetsOfColour(colour);
  if (SetTables.pawnAttackers[colour][square] & sets[SetIndex(PAWN)]) return 2;
  if (SetTables.knightJumps[square] & sets[SetIndex(KNIGHT)]) return 2;

  const Sliders sliders(sets);
  const PieceSet occupied = Pos.Occupied;
  // One test of the whole lines spares the four ray tests when no such slider shares a rank or
  // file with the square.
  if (SetTables.straightLines[square] & sliders.straight) {
    for (int d = 0; d < FIRST_DIAGONAL; d++)
      if (SliderFirstOnRay(square, d, sliders.straight, occupied)) return 2;
  }
  if (SetTables.diagonalLines[square] & sliders.diagonal) {
    for (int d = FIRST_DIAGONAL; d < 8; d++)
      if (SliderFirstOnRay(square, d, sliders.diagonal, occupied)) return 2;
  }
  // The king comes last, so 1 means that nothing else attacks the square.
  return (SetTables.kingSteps[square] & sets[SetIndex(KING)]) != 0 ? 1 : 0;
}

// Looks outward from the king for an own piece with an enemy slider next behind it. It must run
// before the Append functions test moves, since they read these tables.
void ComputePins(int inCheck) {
  Scratch.EveryMoveTested = inCheck != 0;
  memset(Scratch.PinTable + 20, 0, 80);
  const Side side = Pos.SideToMove, enemy = Opponent(side);
  const Square king = KingSquare(side);
  Scratch.PinTable[king] = 1;
  const Sliders sliders(SetsOfColour(enemy));
  const PieceSet occupied = Pos.Occupied;
  const bool lined = (SetTables.straightLines[king] & sliders.straight) != 0 ||
                     (SetTables.diagonalLines[king] & sliders.diagonal) != 0;
  for (int d = 0; lined && d < 8; d++) {
    const PieceSet pinners = sliders.Along(d);
    if ((SetTables.ray[d][king] & pinners) == 0) continue;
    // The ray holds a pinner, so an occupied square exists. If the first one is the enemy slider
    // itself, that is a check and not a pin, and the next test drops it.
    const Square candidate = FirstOccupied(occupied, king, d);
    if (!IsPieceOf(Pos.Board[candidate], side)) continue;
    if (SliderFirstOnRay(candidate, d, pinners, occupied)) {
      const int step = KingDirections[d];
      // The sign is dropped because a pin line runs both ways: steps 10 and -10 are both stored as
      // 10.
      Scratch.PinTable[candidate] = static_cast<uint8_t>(step < 0 ? -step : step);
    }
  }
  // Out of check CheckResolvers keeps its old content, which PassesLegalityTest does not read
  // while EveryMoveTested is false.
  if (inCheck) MarkCheckResolvers(king, enemy);
}
