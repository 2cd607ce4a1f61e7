// SPDX-License-Identifier: GPL-3.0-or-later
// Threats read from the attack map: pinned and hanging pieces, pressure around
// each king, kings on opposite wings and attacked castling paths.
#include "threats.h"

#include "board/position.h"
#include "eval_state.h"
#include "evaluate.h"

namespace {

// Attacker kinds cheaper than the piece, by type index (pawn .. king).
constexpr int LowerAttackers[8] = {0, 0, 1, 1, 7, 15, 15, 0};
// The hung tally of a hanging piece, by type index.
constexpr int HangingWeight[8] = {0, 8, 12, 12, 14, 16, 0, 0};

constexpr int OPPOSITE_WINGS_MATERIAL = 4049;

Know& KnowOf(Side colour) { return colour == WHITE ? Eval.Wknow : Eval.Bknow; }
// A white-view amount lost, or gained, by colour.
int Loss(Side colour, int amount) { return colour == WHITE ? -amount : amount; }
int Gain(Side colour, int amount) { return -Loss(colour, amount); }

void ScorePin(Square x, int& score) {
  const PieceCode piece = Pos.Board[x];
  const Side colour = ColourOf(piece);
  const Side enemy = Opponent(colour);
  Know& own = KnowOf(colour);
  if (TypeOf(piece) == QUEEN) {
    score += Loss(colour, 50);
    own.hung += 20;
    return;
  }
  const int attacks = AttackCount(AttackedBy(x, enemy));
  if (AttackedBy(x, colour) & PAWN_ATTACK) {
    score += Loss(colour, 6 * attacks);
  } else {
    own.hung += 6;
    score += Loss(colour, 15 * attacks);
  }
  if (AttackedBy(x, enemy) & PAWN_ATTACK) {
    own.hung += 5;
    score += Loss(colour, 15);
  }
}

// The squares of a colour's pieces other than its king.
PieceSet PiecesBesideKing(Side colour) {
  return PiecesOf(PAWN | colour) | PiecesOf(KNIGHT | colour) | PiecesOf(BISHOP | colour) | PiecesOf(ROOK | colour) |
         PiecesOf(QUEEN | colour);
}

// Only pieces the enemy attacks can hang: the walk takes them from the sets.
void ScoreHangingSide(Side colour, int& score) {
  Know& own = KnowOf(colour);
  const Side enemy = Opponent(colour);
  int hangingPieces = 0;
  for (PieceSet set = PiecesBesideKing(colour) & Eval.Attacks[enemy].Any(); set != 0; set &= set - 1) {
    const Square x = FirstSquare(set);
    const int enemyByte = AttackedBy(x, enemy);
    const int ownByte = AttackedBy(x, colour);
    const int type = TypeIndex(Pos.Board[x]);
    if (ownByte == 0 || (LowerAttackers[type] & enemyByte) != 0) {
      own.hung += HangingWeight[type];
      if (TypeOf(Pos.Board[x]) != PAWN) hangingPieces++;
    } else if ((ownByte & PAWN_ATTACK) == 0) {
      if (TypeOf(Pos.Board[x]) == PAWN) {
        score += Gain(colour, 5 * AttackCount(enemyByte));
      } else {
        own.hung += 6;
      }
    }
  }
  if (hangingPieces > 1) own.hung += 8 * hangingPieces;
}

// An empty line d from the king through s that an enemy slider of the line's
// kind covers on an undefended square: along the empty squares and the first
// piece, unless that piece is the enemy's.
bool XrayThreat(Square s, int d, Side colour) {
  const Side enemy = Opponent(colour);
  const PieceSet ray = SetTables.ray[d][s];
  const PieceSet blockers = ray & Pos.Occupied;
  const PieceSet line = (blockers != 0 ? ray ^ SetTables.ray[d][Nearest(blockers, d)] : ray) & ~PiecesBesideKing(enemy) &
                        ~PiecesOf(KING | enemy);
  const AttackSets& theirs = Eval.Attacks[enemy];
  const PieceSet sliders = theirs.kind[QUEEN_ATTACK_KIND] | theirs.kind[d >= FIRST_DIAGONAL ? BISHOP_ATTACK_KIND : ROOK_ATTACK_KIND];
  return (line & sliders & ~Eval.Attacks[colour].Any()) != 0;
}

void ScoreKingZone(Side colour) {
  Know& own = KnowOf(colour);
  const Side enemy = Opponent(colour);
  const Square k = KingSquare(colour);
  const PieceSet uncovered = ~Eval.Attacks[colour].Any();
  // Knight squares an enemy knight reaches, free of enemy pieces, not covered.
  const PieceSet knightThreats = Eval.Attacks[enemy].kind[KNIGHT_ATTACK_KIND] & uncovered & ~PiecesBesideKing(enemy) &
                                 ~PiecesOf(KING | enemy);
  int tally = own.khung;
  for (int i = 0; i < 8; i++) {
    const Square s = k + KingDirections[i];
    if (Pos.Board[s] == OFFBOARD) continue;
    const int enemyByte = AttackedBy(s, enemy);
    const int attacks = AttackCount(enemyByte);
    tally += attacks;
    // White's tally alone counts undefended attacked squares once more.
    if (colour == WHITE && attacks > 0 && AttackedBy(s, WHITE) == 0) {
      tally += (attacks > 1 && (enemyByte & QUEEN_ATTACK) != 0) ? 3 : 1;
    }
    if (Pos.Board[s] == EMPTY && XrayThreat(s, i, colour)) tally += 2;
    // The knight square paired with this direction (none off the board).
    if ((SquareBit(k + KnightOffsets[i]) & knightThreats) != 0) tally += 2;
  }
  own.khung = static_cast<int8_t>(tally);
}

}  // namespace

void ScorePins(int& score) {
  for (int i = 0; i < Eval.PinCount; i++) ScorePin(Eval.PinList[i], score);
}

void ScoreHangingPieces(int& score) {
  ScoreHangingSide(WHITE, score);
  ScoreHangingSide(BLACK, score);
}

void ScoreKingZones() {
  ScoreKingZone(WHITE);
  ScoreKingZone(BLACK);
}

void MarkOppositeWings() {
  if (Eval.TotalMaterial <= OPPOSITE_WINGS_MATERIAL) return;
  const int whiteFile = Column(KingSquare(WHITE));
  const int blackFile = Column(KingSquare(BLACK));
  if (whiteFile <= 4 && blackFile >= 6) {
    Eval.Wknow.stormKingside = 1;
    Eval.Bknow.stormQueenside = 1;
  } else if (whiteFile >= 6 && blackFile <= 4) {
    Eval.Wknow.stormQueenside = 1;
    Eval.Bknow.stormKingside = 1;
  }
}

void SetCastlingPaths() {
  const int lost = Current().CastlingLost;
  Eval.Wknow.castling = static_cast<uint8_t>(lost & 3);
  Eval.Bknow.castling = static_cast<uint8_t>(lost >> 2);
  if (AttackedBy(F1, BLACK) || AttackedBy(G1, BLACK)) Eval.Wknow.castling |= 1;
  if (AttackedBy(C1, BLACK) || AttackedBy(D1, BLACK)) Eval.Wknow.castling |= 2;
  if (AttackedBy(F8, WHITE) || AttackedBy(G8, WHITE)) Eval.Bknow.castling |= 1;
  if (AttackedBy(C8, WHITE) || AttackedBy(D8, WHITE)) Eval.Bknow.castling |= 2;
}
