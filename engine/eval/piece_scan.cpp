// SPDX-License-Identifier: GPL-3.0-or-later
// One pass over both sides' piece sets that finds every piece's attacks as a
// set, counts the pieces, scores bishop and rook mobility and collects the pin
// candidates; the attack map is then written from the sets in one go.
#include "piece_scan.h"

#include <algorithm>
#include <initializer_list>

#include "board/distance.h"
#include "board/position.h"
#include "both_ways_check.h"
#include "eval_state.h"
#include "evaluate.h"
#include "pawn_cache.h"
#include "threats.h"

namespace {

constexpr int BishopMobility[20] = {-36, -28, -20, -14, -6, -2, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 8};
constexpr int RookMobility[16] = {-9, -5, -2, 0, 2, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6};

constexpr int BISHOP_MOBILITY_START = 4;

// Real squares from a square to the edge of the board, by direction.
struct RayLengthTable {
  uint8_t length[8][BOARD_SIZE];
  constexpr RayLengthTable() : length{} {
    for (int d = 0; d < 8; d++) {
      for (Square s = A1; s <= H8; s++) {
        if (Column(s) < 1 || Column(s) > 8) continue;
        int n = 0;
        for (Square t = s + KingDirections[d]; t >= A1 && t <= H8 && Column(t) >= 1 && Column(t) <= 8;
             t += KingDirections[d]) {
          n++;
        }
        length[d][s] = static_cast<uint8_t>(n);
      }
    }
  }
};
constexpr RayLengthTable RayLengths;

// Real squares of the ranks a pawn threatens to promote from, by colour.
constexpr PieceSet WHITE_ADVANCED = 0x0000FFFF00000000ull << 8;  // ranks 6 and 7
constexpr PieceSet BLACK_ADVANCED = 0x0000000000FFFF00ull;       // ranks 3 and 2
constexpr PieceSet FILE_A = 0x0101010101010101ull;
constexpr PieceSet FILE_H = FILE_A << 7;
constexpr PieceSet LIGHT_SQUARES = 0x55AA55AA55AA55AAull;
constexpr PieceSet DARK_SQUARES = ~LIGHT_SQUARES;

Know& KnowOf(Side colour) { return colour == WHITE ? Eval.Wknow : Eval.Bknow; }

// Enemy pieces that cannot move along a line: the scanning slider may pin them.
template <PieceCode Mover>
bool IsPinCandidate(PieceCode target, bool diagonal) {
  const PieceCode type = TypeOf(target);
  if (type == KNIGHT) return true;
  if constexpr (Mover == BISHOP) return type == ROOK || type == QUEEN;
  if constexpr (Mover == ROOK) return type == BISHOP || type == QUEEN;
  return diagonal ? type == ROOK : type == BISHOP;
}

// Records x as pinned when the piece behind it on line d is worth more.
template <PieceCode Mover>
void TryPin(Square x, int d, Side enemy, PieceSet occupied) {
  Eval.PinList[Eval.PinCount] = x;
  const Square behindSquare = FirstOccupied(occupied, x, d);
  if (behindSquare == 0) return;
  const PieceCode behind = Pos.Board[behindSquare];
  if (!IsPieceOf(behind, enemy)) return;
  const PieceCode type = TypeOf(behind);
  if (type == KING || (type == QUEEN && Mover != QUEEN)) Eval.PinCount++;
}

// One ray of a slider of type Mover and colour Colour from s in direction d:
// adds the squares it attacks, up to and including the first piece, and
// returns its mobility count: the squares it reaches, less one when the line
// ends at the border or an own piece (for a bishop, less one more at the
// border or at an own pawn that cannot advance).
template <Side Colour, PieceCode Mover>
int ScanRay(Square s, int d, PieceSet occupied, PieceSet& attacks) {
  const PieceSet ray = SetTables.ray[d][s];
  const PieceSet blockers = ray & occupied;
  if (blockers == 0) {
    attacks |= ray;
    return Mover == BISHOP ? RayLengths.length[d][s] - 1 : RayLengths.length[d][s];
  }
  const Square t = Nearest(blockers, d);
  attacks |= ray ^ SetTables.ray[d][t];
  int n = Distance.kingDistance[s][t];
  const PieceCode blocker = Pos.Board[t];
  if (IsPieceOf(blocker, Colour)) {
    n--;
    if constexpr (Mover == BISHOP) {
      constexpr int forward = Colour == WHITE ? 10 : -10;
      if (TypeOf(blocker) == PAWN && Pos.Board[t + forward] != EMPTY) n--;
    }
  } else if (IsPinCandidate<Mover>(blocker, d >= FIRST_DIAGONAL)) {
    TryPin<Mover>(t, d, Opponent(Colour), occupied);
  }
  return n;
}

template <Side Colour>
void ScanPawns(AttackSets& attacks) {
  const PieceSet pawns = PiecesOf(PAWN | Colour);
  // Pawns take towards a neighbouring file: none from the a-file to the
  // left, none from the h-file to the right.
  if constexpr (Colour == WHITE) {
    attacks.Add(PAWN_ATTACK_KIND, (pawns & ~FILE_A) << 7);
    attacks.Add(PAWN_ATTACK_KIND, (pawns & ~FILE_H) << 9);
  } else {
    attacks.Add(PAWN_ATTACK_KIND, (pawns & ~FILE_A) >> 9);
    attacks.Add(PAWN_ATTACK_KIND, (pawns & ~FILE_H) >> 7);
  }
  // A pawn close to promotion with its way open threatens the other side.
  constexpr int forward = Colour == WHITE ? 10 : -10;
  const PieceSet advanced = pawns & (Colour == WHITE ? WHITE_ADVANCED : BLACK_ADVANCED);
  for (PieceSet set = advanced; set != 0; set &= set - 1) {
    const Square s = FirstSquare(set);
    if (Pos.Board[s + forward] != EMPTY) continue;
    const PieceCode twoAhead = Pos.Board[s + 2 * forward];
    KnowOf(Opponent(Colour)).hung += (twoAhead == EMPTY || twoAhead == OFFBOARD) ? 20 : 4;
  }
}

template <Side Colour>
void ScanKnights(AttackSets& attacks, Know& own) {
  for (PieceSet set = PiecesOf(KNIGHT | Colour); set != 0; set &= set - 1) {
    own.knights++;
    attacks.Add(KNIGHT_ATTACK_KIND, SetTables.knightJumps[FirstSquare(set)]);
  }
}

template <Side Colour>
void ScanBishops(AttackSets& attacks, Know& own, PieceSet occupied, int& score) {
  const PieceSet bishops = PiecesOf(BISHOP | Colour);
  if (bishops == 0) return;
  // Square colours on the real board: light 1, dark 2; black counts them in
  // its own frame, where they change.
  const int light = (bishops & LIGHT_SQUARES) != 0, dark = (bishops & DARK_SQUARES) != 0;
  const int realColours = light | dark << 1, frameColours = dark | light << 1;
  if constexpr (Colour == WHITE) {
    Eval.Wknow.bishopColours = static_cast<uint8_t>(realColours);
    Eval.Bknow.enemyBishopColours = static_cast<uint8_t>(frameColours);
  } else {
    Eval.Bknow.bishopColours = static_cast<uint8_t>(frameColours);
    Eval.Wknow.enemyBishopColours = static_cast<uint8_t>(realColours);
  }
  for (PieceSet set = bishops; set != 0; set &= set - 1) {
    const Square s = FirstSquare(set);
    own.bishops++;
    PieceSet reach = 0;
    int n = BISHOP_MOBILITY_START;
    for (int d = FIRST_DIAGONAL; d < 8; d++) n += ScanRay<Colour, BISHOP>(s, d, occupied, reach);
    attacks.Add(BISHOP_ATTACK_KIND, reach);
    score += Colour == WHITE ? BishopMobility[n] : -BishopMobility[n];
    own.minBishopMobility = static_cast<int8_t>(std::min<int>(own.minBishopMobility, n));
  }
}

template <Side Colour>
void ScanRooks(AttackSets& attacks, Know& own, PieceSet occupied, int& score) {
  for (PieceSet set = PiecesOf(ROOK | Colour); set != 0; set &= set - 1) {
    const Square s = FirstSquare(set);
    const bool onSeventh = Colour == WHITE ? (s >= 81 && s <= 88) : (s >= 31 && s <= 38);
    if (onSeventh) own.seventh += 2;
    own.rooks++;
    PieceSet reach = 0;
    int n = 0;
    for (int d = 0; d < FIRST_DIAGONAL; d++) n += ScanRay<Colour, ROOK>(s, d, occupied, reach);
    attacks.Add(ROOK_ATTACK_KIND, reach);
    score += Colour == WHITE ? RookMobility[n] : -RookMobility[n];
  }
}

template <Side Colour>
void ScanQueens(AttackSets& attacks, Know& own, PieceSet occupied) {
  for (PieceSet set = PiecesOf(QUEEN | Colour); set != 0; set &= set - 1) {
    const Square s = FirstSquare(set);
    if (s >= 21 && s <= 48) own.seventh += 1;  // ranks 1-3 of the board for either colour
    own.queens++;
    PieceSet reach = 0;
    for (int d = 0; d < 8; d++) ScanRay<Colour, QUEEN>(s, d, occupied, reach);
    attacks.Add(QUEEN_ATTACK_KIND, reach);
  }
}

template <Side Colour>
void ScanSide(AttackSets& attacks, int& score) {
  Know& own = KnowOf(Colour);
  const PieceSet occupied = Pos.Occupied;
  ScanPawns<Colour>(attacks);
  ScanKnights<Colour>(attacks, own);
  ScanBishops<Colour>(attacks, own, occupied, score);
  ScanRooks<Colour>(attacks, own, occupied, score);
  ScanQueens<Colour>(attacks, own, occupied);
}

// The pawn counts and files of both sides, from the pawn cache.
void LoadPawnFacts() {
  const PawnStructure& pawns = ProbePawnCache();
  Eval.CurrentPawns = &pawns;
  for (Side colour : {WHITE, BLACK}) {
    const PawnSideStructure& side = pawns.Of(colour);
    Know& own = KnowOf(colour);
    own.pawns = side.count;
    own.minPawnFile = side.minFile;
    own.maxPawnFile = side.maxFile;
  }
  if constexpr (EvalCheck) StopOnDifference(PawnFactsDifference());
}

}  // namespace

void ScanPieces(int& score) {
  if constexpr (EvalCheck) StopOnDifference(PositionStateDifference());
  LoadPawnFacts();
  const int before = score;
  AttackSets& white = Eval.Attacks[WHITE];
  AttackSets& black = Eval.Attacks[BLACK];
  white = black = AttackSets{};
  ScanSide<WHITE>(white, score);
  ScanSide<BLACK>(black, score);
  WriteAttackMap(white, black);
  if constexpr (EvalCheck) StopOnDifference(PieceScanDifference(score - before));
}
