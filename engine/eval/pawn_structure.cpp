// SPDX-License-Identifier: GPL-3.0-or-later
// The pawn terms split into what the pawns alone decide, summed once per pawn
// placement, and what the current pieces, kings and attack map add to it.
#include "pawn_structure.h"

#include <bit>

#include "board/position.h"
#include "pawn_tables.h"
#include "pawns.h"

using namespace PawnTables;

namespace {

constexpr int MIDDLEGAME_MATERIAL = 2999;  // middlegame terms run above this
constexpr int LATE_ENDGAME_MATERIAL = 1500;

// Frame squares with a centre weight.
constexpr PieceSet CentreSet = [] {
  PieceSet set = 0;
  for (Square s = A1; s <= H8; s++) {
    if (Column(s) >= 1 && Column(s) <= 8 && CentreOf(s) != 0) set |= SetTables.bit[s];
  }
  return set;
}();

// The own and enemy pawns of one side, in its frame.
struct FramePawns {
  PieceSet own;
  PieceSet enemy;

  bool Own(Square s) const { return (own & SetTables.bit[s]) != 0; }
  bool Enemy(Square s) const { return (enemy & SetTables.bit[s]) != 0; }
  bool Any(Square s) const { return ((own | enemy) & SetTables.bit[s]) != 0; }
};

bool CentralWeakSquare(Square s) { return s == D4 || s == E4 || s == D3 || s == E3; }

// Neighbours minus enemy guards of the square in front: above 0 the pawn may
// advance with support.
int AdvanceSupport(const FramePawns& pawns, Square s) {
  return pawns.Own(s - 1) + pawns.Own(s + 1) - pawns.Enemy(s + 9) - pawns.Enemy(s + 11);
}

// The weak-pawn terms that the own bishops' colours and the phase decide, with
// weight c (2 when an enemy pawn stands in front, else 1).
void AddWeak(PawnSideStructure& out, Square s, int c) {
  const int colour = SquareColour(s) - 1;
  const bool central = CentralWeakSquare(s);
  out.weakWeight = static_cast<uint8_t>(out.weakWeight + c);
  out.weakOnBishopColourMg[colour] = static_cast<int16_t>(out.weakOnBishopColourMg[colour] - (central ? 5 : 4) * c);
  out.weakOnBishopColourEg[colour] = static_cast<int16_t>(out.weakOnBishopColourEg[colour] - (central ? 7 : 5) * c);
}

// The file loop: doubled files, and isolated files split into their constant
// part and their factors for the enemy knights and rooks and the own bishops.
void FileTerms(const uint8_t* own, const uint8_t* enemy, PawnSideStructure& out, int& mg, int& eg) {
  int perKnight = 0, perBishop = 0, perRook = 0;
  for (int f = 1; f <= 8; f++) {
    const int n = own[f];
    if (n == 0) continue;
    if (n > 1) {
      mg -= 5;
      eg -= 10;
    }
    if (own[f - 1] != 0 || own[f + 1] != 0) continue;
    // x = IsolatedPawn + (IsolatedPawn + 2) * knights + 4 * bishops [+ rook terms],
    // and for n > 1 pawns 2 * IsolatedPawn + n * x.
    const int m = n > 1 ? n : 1;
    const int constant = (n > 1 ? 2 * IsolatedPawn[f] : 0) + m * IsolatedPawn[f];
    mg += constant;
    eg += constant;
    perKnight += m * (IsolatedPawn[f] + 2);
    perBishop += m * 4;
    if (enemy[f] == 0) {
      perRook += m * (IsolatedRook[f] - 2);
      out.isolatedRookOnFile[f] = static_cast<int8_t>(m * IsolatedRook[f]);
    }
  }
  out.isolatedPerKnight = static_cast<int16_t>(perKnight);
  out.isolatedPerBishop = static_cast<int16_t>(perBishop);
  out.isolatedPerRook = static_cast<int16_t>(perRook);
}

void PawnSide(const FramePawns& pawns, const uint8_t* ownFiles, const uint8_t* enemyFiles, PawnSideStructure& out) {
  int mg = 0, eg = 0, middleMg = 0, stormQueenside = 0, stormKingside = 0;
  FileTerms(ownFiles, enemyFiles, out, mg, eg);
  for (PieceSet rest = pawns.own; rest != 0; rest &= rest - 1) {
    const Square s = SetTables.square[std::countr_zero(rest)];
    const int r = Row(s), f = Column(s);
    if ((pawns.enemy & PawnMasks.passedPath[s]) == 0) out.passed |= SetTables.bit[s];
    if (s <= 48 && (pawns.enemy & PawnMasks.frontGuards[s]) != 0 && !pawns.Enemy(s + 10) &&
        (pawns.own & PawnMasks.helpers[s]) == 0) {
      eg -= 15;
      mg += IsolatedPawn[f];
      if (enemyFiles[f] == 0) out.backwardOnOpenFile |= SetTables.bit[s];
    }
    // The square in front: a pawn there decides the term here; an empty one or
    // a piece is told apart by the side pass, which corrects the pawns that
    // pieces stop (FinishPawnTerms).
    const Square front = s + 10;
    if (!pawns.Any(front)) {
      const int u = AdvanceSupport(pawns, s);
      if (u <= 0) {
        mg += u - 4;
        eg += 2 * u - 8;
        AddWeak(out, s, 1);
      }
    } else {
      mg += r - 12;
      eg += r - 12;
      if (s == D2 || s == E2) {
        mg -= 10;
        eg -= 8;
      }
      if (f >= 6) out.blockedKingside++;
      if (f <= 3) out.blockedQueenside++;
      if (pawns.Enemy(front) && ownFiles[f - 1] == 0 && ownFiles[f + 1] == 0) {
        mg += 5;
        eg += 8;
      }
      AddWeak(out, s, pawns.Enemy(front) ? 2 : 1);
    }
    if (pawns.Own(s - 1) || pawns.Own(s - 9) || pawns.Own(s - 11)) {
      mg += s > 50 ? 6 : 2;
      eg += s > 50 ? 4 : 2;
    }
    // Middlegame: centre support, the storm tables, the square table and the
    // advanced wing pawns that the king's situation weighs.
    int w = CentreOf(s);
    if (w != 0) {
      if (s == D4) w += 1;
      if (pawns.Own(s - 1)) middleMg += 2 * w;
      if (pawns.Own(s + 1)) middleMg += 2 * w;
      if (pawns.Own(s - 9) || pawns.Own(s - 11)) middleMg += 3 * w;
      if (pawns.Enemy(s + 9) || pawns.Enemy(s + 11)) middleMg -= 3 * w;
    }
    stormQueenside += StormQueensideSquare[TableIndex(s)];
    stormKingside += StormKingsideSquare.value[TableIndex(s)];
    middleMg += PawnSquare[TableIndex(s)];
    if (s > 50 && f <= 2) out.advancedQueenside++;
    if (s > 50 && f >= 7) out.advancedKingside++;
  }
  out.mg = static_cast<int16_t>(mg);
  out.eg = static_cast<int16_t>(eg);
  out.middleMg = static_cast<int16_t>(middleMg);
  out.stormQueenside = static_cast<int16_t>(stormQueenside);
  out.stormKingside = static_cast<int16_t>(stormKingside);
}

void CountFiles(PieceSet pawns, PawnSideStructure& out) {
  out.count = static_cast<uint8_t>(std::popcount(pawns));
  out.minFile = 9;
  out.maxFile = 0;
  for (PieceSet rest = pawns; rest != 0; rest &= rest - 1) {
    const int f = Column(SetTables.square[std::countr_zero(rest)]);
    out.files[f]++;
    if (f < out.minFile) out.minFile = static_cast<uint8_t>(f);
    if (f > out.maxFile) out.maxFile = static_cast<uint8_t>(f);
  }
}

// The pieces that stop pawns (any piece but a pawn), in the frame of colour.
PieceSet PiecesInFrame(Side colour) {
  const PieceSet pieces = Pos.Occupied & ~(PiecesOf(PAWN | WHITE) | PiecesOf(PAWN | BLACK));
  return colour == WHITE ? pieces : FlipRanks(pieces);
}

// Pawns stopped by a piece: the structure counted their front square empty;
// turn that into the terms of an occupied one.
void StoppedByPiece(const SideFrame& side, Square s, int& mg, int& eg) {
  const int r = Row(s), f = Column(s);
  mg += r - 12;
  eg += r - 12;
  if (s == D2 || s == E2) {
    mg -= 10;
    eg -= 8;
  }
  if ((side.own.stormKingside && f >= 6) || (side.own.stormQueenside && f <= 3)) mg -= 12;
  const int u = AdvanceSupport(FramePawns{side.ownPawns, side.enemyPawns}, s);
  if (u <= 0) {
    mg -= u - 4;
    eg -= 2 * u - 8;
    return;  // already counted weak
  }
  if (Eval.TotalMaterial < LATE_ENDGAME_MATERIAL) eg -= 6;
  if (SquareColour(s) & side.own.bishopColours) {
    const bool central = CentralWeakSquare(s);
    eg -= central ? 7 : 5;
    mg -= central ? 5 : 4;
  }
}

}  // namespace

void ComputePawnStructure(PieceSet whitePawns, PieceSet blackPawns, PawnStructure& out) {
  out = PawnStructure{};
  out.whitePawns = whitePawns;
  out.blackPawns = blackPawns;
  PawnSideStructure& white = out.side[0];
  PawnSideStructure& black = out.side[1];
  CountFiles(whitePawns, white);
  CountFiles(blackPawns, black);
  PawnSide(FramePawns{whitePawns, blackPawns}, white.files, black.files, white);
  PawnSide(FramePawns{FlipRanks(blackPawns), FlipRanks(whitePawns)}, black.files, white.files, black);
}

void FinishPawnTerms(SideFrame& side, const PawnSideStructure& pawns) {
  int mg = pawns.mg, eg = pawns.eg;

  // Isolated files against the enemy knights and rooks and the own bishops;
  // backward pawns on a file the enemy rooks can use.
  const int isolated = pawns.isolatedPerKnight * side.enemy.knights + pawns.isolatedPerBishop * side.own.bishops;
  mg += isolated;
  eg += isolated;
  if (side.enemy.rooks > 0) {
    const PieceSet enemyRooks = PiecesOf(ROOK | Opponent(side.colour));
    int x = pawns.isolatedPerRook * side.enemy.rooks;
    for (PieceSet rest = enemyRooks; rest != 0; rest &= rest - 1) {
      x += pawns.isolatedRookOnFile[Column(SetTables.square[std::countr_zero(rest)])];
    }
    mg += x;
    eg += x;
    for (PieceSet rest = pawns.backwardOnOpenFile; rest != 0; rest &= rest - 1) {
      const int f = Column(SetTables.square[std::countr_zero(rest)]);
      const int half = IsolatedPawn[f] / 2 - 2;
      const int y = side.EnemyRooksOnFile(f) * half + side.enemy.rooks * IsolatedPawn[f];
      eg += y;
      mg += y / 2;
    }
  }

  for (PieceSet rest = pawns.passed; rest != 0; rest &= rest - 1) {
    const int v = PassedValue(side, SetTables.square[std::countr_zero(rest)]);
    eg += v;
    mg += v / 2;
  }

  // Weak pawns: worse in the late endgame and on the colour of the own bishops.
  if (Eval.TotalMaterial < LATE_ENDGAME_MATERIAL) eg -= 6 * pawns.weakWeight;
  for (int colour = 0; colour < 2; colour++) {
    if ((side.own.bishopColours & (colour + 1)) == 0) continue;
    mg += pawns.weakOnBishopColourMg[colour];
    eg += pawns.weakOnBishopColourEg[colour];
  }
  if (side.own.stormKingside) mg -= 12 * pawns.blockedKingside;
  if (side.own.stormQueenside) mg -= 12 * pawns.blockedQueenside;
  const PieceSet stopped = side.ownPawns & (PiecesInFrame(side.colour) >> 8);
  for (PieceSet rest = stopped; rest != 0; rest &= rest - 1) {
    StoppedByPiece(side, SetTables.square[std::countr_zero(rest)], mg, eg);
  }

  if (Eval.TotalMaterial > MIDDLEGAME_MATERIAL) {
    mg += pawns.middleMg;
    if (side.own.stormQueenside) {
      mg += pawns.stormQueenside;
    } else if (side.own.stormKingside) {
      mg += pawns.stormKingside;
    }
    // Central pawns gain with every own piece that covers them.
    for (PieceSet rest = side.ownPawns & CentreSet; rest != 0; rest &= rest - 1) {
      const Square s = SetTables.square[std::countr_zero(rest)];
      const int w = CentreOf(s) + (s == D4);
      mg += 5 * w * AttackCount(side.OwnAttacks(s));
    }
    // Advanced wing pawns, by the king's castling situation.
    const int kingFile = Column(side.ownKing);
    if (side.own.castling == 3) {
      if (kingFile >= 6) {
        mg -= 10 * pawns.advancedKingside;
      } else if (kingFile <= 3) {
        mg -= 8 * pawns.advancedQueenside;
      }
    } else {
      mg -= side.own.undeveloped * pawns.advancedQueenside + (4 + side.own.undeveloped) * pawns.advancedKingside;
    }
  }
  side.mg += mg;
  side.eg += eg;
}
