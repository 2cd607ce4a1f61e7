// SPDX-License-Identifier: GPL-3.0-or-later
#include "both_ways_check.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "board/attack_map.h"
#include "board/position.h"
#include "board/position_check.h"
#include "core/fatal_error.h"
#include "pawn_structure.h"
#include "pawns.h"

namespace {

// The placement as FEN text, and the side to move.
std::string PositionText() {
  // Indexed by piece type, pawn at 1. With its terminator the array has eight bytes, so the mask
  // with 7 below keeps every index inside it.
  static const char letters[] = " pnbrqk";
  std::string text;
  // The board has a border, so rank 8 is row 9 and rank 1 is row 2; FEN starts from rank 8.
  for (int row = 9; row >= 2; row--) {
    int empty = 0;
    for (int column = 1; column <= 8; column++) {
      const PieceCode p = Pos.Board[MakeSquare(column, row)];
      if (p == EMPTY) {
        empty++;
        continue;
      }
      // A run of empty squares is written when a piece or the end of the row closes it: three
      // empty squares, a black pawn and four more give "3p4".
      if (empty > 0) text += static_cast<char>('0' + empty);
      empty = 0;
      const char c = letters[TypeIndex(p) & 7];
      text += ColourOf(p) == WHITE ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (empty > 0) text += static_cast<char>('0' + empty);
    text += row > 2 ? '/' : ' ';
  }
  text += Pos.SideToMove == WHITE ? 'w' : 'b';
  return text;
}

// Collects the first difference between what was kept and what was computed.
class Comparison {
 public:
  // Later differences are ignored once one is found, so the order of the calls decides which is
  // reported. Square 0 lies in the border and so can stand for "no square".
  void Expect(const char* what, Side colour, long long kept, long long computed, Square at = 0) {
    if (found_ || kept == computed) return;
    found_ = true;
    const char* side = colour == WHITE ? "white" : "black";
    if (at != 0) {
      // Rows count from 2 at rank 1, so square 21 (column 1, row 2) prints as a1.
      std::snprintf(message_, sizeof message_, "%s of %s on %c%d: kept %lld, computed %lld", what, side,
                    'a' + Column(at) - 1, Row(at) - 1, kept, computed);
    } else {
      std::snprintf(message_, sizeof message_, "%s of %s: kept %lld, computed %lld", what, side, kept, computed);
    }
  }
  const char* Result() const { return found_ ? message_ : nullptr; }

 private:
  bool found_ = false;
  // Static, so that the pointer from Result outlives the local Comparison whose caller returns it.
  // The next difference found by any Comparison overwrites the text.
  static inline char message_[200];
};

// The piece scan square by square over the mailbox board, into its own
// records: the attack bytes, the counters, the mobility score and the pins.
class MailboxScan {
 public:
  MailboxScan() {
    for (Side colour : {WHITE, BLACK}) ScanColour(colour);
  }

  uint8_t bytes[3][BOARD_SIZE] = {};
  Know know[3] = {};
  int score = 0;
  Square pins[PIN_LIST_SIZE] = {};
  int pinCount = 0;

 private:
  static constexpr int BishopMobility[20] = {-36, -28, -20, -14, -6, -2, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8, 8, 8, 8};
  static constexpr int RookMobility[16] = {-9, -5, -2, 0, 2, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6};

  // The kind is OR-ed in and stays set once, while ONE_ATTACK is added for each attack. A square
  // attacked twice by knights thus has one knight flag and two additions. Border squares are
  // marked too, which spares the callers an edge test.
  void Mark(Side colour, Square s, int kind) {
    bytes[colour][s] = static_cast<uint8_t>((bytes[colour][s] | kind) + ONE_ATTACK);
  }

  // Marks one ray and returns the squares it reaches, the blocker's included.
  int Ray(Side colour, Square s, int step, int kind, PieceCode mover, bool diagonal) {
    Square t = s + step;
    int n = 1;
    // The border is not EMPTY, so it ends the ray without a bounds test.
    for (; Pos.Board[t] == EMPTY; t += step, n++) Mark(colour, t, kind);
    Mark(colour, t, kind);
    const PieceCode blocker = Pos.Board[t];
    // A border square or an own piece cannot be entered, so it is taken off again: two empty
    // squares and then an own rook count 2. A bishop loses one more at the border or behind an own
    // pawn that cannot advance, so a single ray can return -1.
    if (blocker == OFFBOARD || IsPieceOf(blocker, colour)) {
      n--;
      const int forward = colour == WHITE ? 10 : -10;
      if (mover == BISHOP && (blocker == OFFBOARD || (TypeOf(blocker) == PAWN && Pos.Board[t + forward] != EMPTY))) n--;
      return n;
    }
    const PieceCode type = TypeOf(blocker);
    // A blocker can be pinned only if it is a knight or one of the listed heavier or differently
    // moving pieces; pawns and kings never qualify.
    const bool candidate = type == KNIGHT || (mover == BISHOP && (type == ROOK || type == QUEEN)) ||
                           (mover == ROOK && (type == BISHOP || type == QUEEN)) ||
                           (mover == QUEEN && (diagonal ? type == ROOK : type == BISHOP));
    if (!candidate) return n;
    // Written before the pin is confirmed. Unless pinCount advances below, the next candidate
    // overwrites the entry, so only entries under pinCount are valid; the list's extra slot leaves
    // room for this provisional write.
    pins[pinCount] = t;
    Square u = t + step;
    while (Pos.Board[u] == EMPTY) u += step;
    const PieceCode behind = Pos.Board[u];
    // The piece behind must be the enemy king, or the enemy queen when the attacker is not itself
    // a queen.
    if (IsPieceOf(behind, Opponent(colour)) &&
        (TypeOf(behind) == KING || (TypeOf(behind) == QUEEN && mover != QUEEN))) {
      pinCount++;
    }
    return n;
  }

  void ScanColour(Side colour) {
    Know& own = know[colour];
    // Higher than any bishop's count, so the first bishop replaces it; a side without bishops
    // keeps 100.
    own.minBishopMobility = 100;
    const int sign = colour == WHITE ? 1 : -1;
    const int forward = colour == WHITE ? 10 : -10;
    for (Square s = A1; s <= H8; s++) {
      const PieceCode piece = Pos.Board[s];
      if (!IsPieceOf(piece, colour)) continue;
      switch (TypeOf(piece)) {
        case PAWN: {
          Mark(colour, s + forward - 1, PAWN_ATTACK);
          Mark(colour, s + forward + 1, PAWN_ATTACK);
          // On its sixth or seventh rank: from a6 (71) for White, up to h3 (48) for Black.
          const bool advanced = colour == WHITE ? s > 70 : s < 49;
          if (advanced && Pos.Board[s + forward] == EMPTY) {
            const PieceCode twoAhead = Pos.Board[s + 2 * forward];
            // The tally goes to the side that must stop the pawn. A white pawn on e6 adds 20 to
            // Black's when e7 and e8 are empty, but 4 when only e7 is. From e7 the second square
            // is border and counts as free.
            know[Opponent(colour)].hung += (twoAhead == EMPTY || twoAhead == OFFBOARD) ? 20 : 4;
          }
          break;
        }
        case KNIGHT:
          own.knights++;
          for (int jump : KnightOffsets) Mark(colour, s + jump, KNIGHT_ATTACK);
          break;
        case BISHOP: {
          own.bishops++;
          // Each side's record uses that side's own frame, and mirroring the board exchanges light
          // (1) and dark (2). A black bishop on c8 is light on the real board but dark in Black's
          // frame, so 3 - real converts it.
          const int real = SquareColour(s), frame = 3 - real;
          own.bishopColours |= colour == WHITE ? real : frame;
          know[Opponent(colour)].enemyBishopColours |= colour == WHITE ? frame : real;
          // Each of the four rays can return -1, so starting at 4 keeps the table index at 0 or
          // above.
          int n = 4;
          for (int step : BishopDirections) n += Ray(colour, s, step, BISHOP_ATTACK, BISHOP, true);
          score += sign * BishopMobility[n];
          if (n < own.minBishopMobility) own.minBishopMobility = static_cast<int8_t>(n);
          break;
        }
        case ROOK: {
          if (colour == WHITE ? (s >= 81 && s <= 88) : (s >= 31 && s <= 38)) own.seventh += 2;
          own.rooks++;
          int n = 0;
          for (int step : RookDirections) n += Ray(colour, s, step, ROOK_ATTACK, ROOK, false);
          score += sign * RookMobility[n];
          break;
        }
        case QUEEN:
          if (s >= 21 && s <= 48) own.seventh += 1;
          own.queens++;
          // The ray lengths are dropped: queens add attacks and pins but no mobility score.
          for (int step : RookDirections) Ray(colour, s, step, QUEEN_ATTACK, QUEEN, false);
          for (int step : BishopDirections) Ray(colour, s, step, QUEEN_ATTACK, QUEEN, true);
          break;
        default: break;
      }
    }
  }
};

// A's entries less B's, as a count of differences (pins may come in any order).
int Unmatched(const Square* a, int aCount, const Square* b, int bCount) {
  // Entries are tallied per square, so order does not matter but repeats do: {45, 45} against {45}
  // gives 1.
  int counts[BOARD_SIZE] = {};
  for (int i = 0; i < aCount; i++) counts[a[i]]++;
  for (int i = 0; i < bCount; i++) counts[b[i]]--;
  int unmatched = 0;
  for (int c : counts) unmatched += c < 0 ? -c : c;
  return unmatched;
}

}  // namespace

const char* PositionStateDifference() { return PositionFault(); }

const char* PawnFactsDifference() {
  Comparison c;
  for (Side colour : {WHITE, BLACK}) {
    int files[10] = {};
    // A side without pawns keeps 9 and 0, and the evaluation's record has to hold the same values.
    int count = 0, minFile = 9, maxFile = 0;
    for (Square s = A1; s <= H8; s++) {
      if (Pos.Board[s] != (PAWN | colour)) continue;
      const int f = Column(s);
      files[f]++;
      count++;
      if (f < minFile) minFile = f;
      if (f > maxFile) maxFile = f;
    }
    // CurrentPawns is set by the piece scan, so this check can run only after it.
    const PawnSideStructure& cached = Eval.CurrentPawns->Of(colour);
    const Know& own = colour == WHITE ? Eval.Wknow : Eval.Bknow;
    // Columns 0 and 9 are border and stay 0 here, so the check also demands that the cached counts
    // there are 0.
    for (int f = 0; f < 10; f++) c.Expect("pawns on a file", colour, cached.files[f], files[f]);
    c.Expect("pawn count", colour, own.pawns, count);
    c.Expect("lowest pawn file", colour, own.minPawnFile, minFile);
    c.Expect("highest pawn file", colour, own.maxPawnFile, maxFile);
  }
  return c.Result();
}

const char* PawnTermsDifference(const SideFrame& side, int mg, int eg) {
  // Works on a copy: the caller's frame keeps its sums, while the copy starts from zero with the
  // same pawns and colour.
  SideFrame full = side;
  full.mg = full.eg = 0;
  PawnFileTerms(full);
  // The mask step clears the lowest set bit, so the loop runs once per pawn and ends on an empty
  // set.
  for (PieceSet pawns = side.ownPawns; pawns != 0; pawns &= pawns - 1) PawnTerms(full, FirstSquare(pawns));
  Comparison c;
  c.Expect("pawn terms mg", side.colour, mg, full.mg);
  c.Expect("pawn terms eg", side.colour, eg, full.eg);
  return c.Result();
}

const char* PieceScanDifference(int score) {
  const MailboxScan walk;
  Comparison c;
  for (Side colour : {WHITE, BLACK}) {
    for (Square s = A1; s <= H8; s++) {
      // Border squares are skipped because the walk marks attacks that leave the board.
      if (Pos.Board[s] != OFFBOARD) c.Expect("attack map byte", colour, AttackedBy(s, colour), walk.bytes[colour][s], s);
    }
    const Know& own = colour == WHITE ? Eval.Wknow : Eval.Bknow;
    const Know& expected = walk.know[colour];
    c.Expect("knights", colour, own.knights, expected.knights);
    c.Expect("bishops", colour, own.bishops, expected.bishops);
    c.Expect("rooks", colour, own.rooks, expected.rooks);
    c.Expect("queens", colour, own.queens, expected.queens);
    c.Expect("seventh", colour, own.seventh, expected.seventh);
    c.Expect("bishop colours", colour, own.bishopColours, expected.bishopColours);
    c.Expect("enemy bishop colours", colour, own.enemyBishopColours, expected.enemyBishopColours);
    c.Expect("lowest bishop mobility", colour, own.minBishopMobility, expected.minBishopMobility);
    // The walk counts only the advanced pawns here, so this comparison holds only before other
    // evaluation steps add their threats to hung.
    c.Expect("hung from advanced pawns", colour, own.hung, expected.hung);
  }
  // This score and the pins belong to both sides together; WHITE merely fills the side that Expect
  // asks for.
  c.Expect("mobility score", WHITE, score, walk.score);
  c.Expect("confirmed pins", WHITE, Eval.PinCount, walk.pinCount);
  c.Expect("pins found elsewhere", WHITE, Unmatched(Eval.PinList, Eval.PinCount, walk.pins, walk.pinCount), 0);
  return c.Result();
}

// The message takes the position from Pos at the time of the throw, so call this before the board
// changes.
void StopOnDifference(const char* difference) {
  if (difference == nullptr) return;
  throw FatalError(std::string("evaluation check: ") + difference + " in " + PositionText() + "\n",
                   FatalStream::StandardError, 0, FatalEnd::Abort);
}
