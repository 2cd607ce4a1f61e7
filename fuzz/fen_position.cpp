// SPDX-License-Identifier: GPL-3.0-or-later
// Position set-up from FEN text of any bytes, by the console's reader and as a
// GUI's whole record (castling, en passant, counters). A refused text must leave
// the position as it was; an accepted one must be consistent, and so must every
// position reached by making its legal moves (two plies deep where there are
// few), each taken back to exactly the position before. Out of check the
// quiescence generators may only offer moves of the legal list.
#include <cstring>
#include <string>

#include "board/attack.h"
#include "board/generate.h"
#include "board/generate_quiescence.h"
#include "board/make_move.h"
#include "board/perft.h"
#include "board/position_check.h"
#include "engine_fuzzing.h"
#include "board/notation.h"

namespace {

constexpr int FewMoves = 40;  // positions with more are explored one ply deep

// What making and taking back a move must leave as it was. The piece lists may
// change their order (a captured piece returns behind its king); the position
// check covers them.
struct Snapshot {
  PieceCode board[BOARD_SIZE];
  Side side;
  int ply;
  uint32_t key;
  uint16_t clock;
  uint8_t castling;
  int16_t materialToMove, materialOther;

  static Snapshot Take() {
    Snapshot s;
    memcpy(s.board, Pos.Board, sizeof s.board);
    const HistoryEntry& e = Current();
    s.side = Pos.SideToMove;
    s.ply = Pos.GamePly;
    s.key = e.HashKey;
    s.clock = e.HalfmoveClock;
    s.castling = e.CastlingLost;
    s.materialToMove = e.MaterialToMove;
    s.materialOther = e.MaterialOther;
    return s;
  }
  bool operator==(const Snapshot& o) const {
    return memcmp(board, o.board, sizeof board) == 0 && side == o.side && ply == o.ply && key == o.key &&
           clock == o.clock && castling == o.castling && materialToMove == o.materialToMove &&
           materialOther == o.materialOther;
  }
};

void CheckPosition(const char* when) {
  if (const char* fault = PositionFault()) fuzzing::Fail(std::string(when) + ": " + fault);
}

bool SameMove(const Move& a, const Move& b) {
  return a.from == b.from && a.to == b.to && a.special == b.special && a.newPiece == b.newPiece;
}

// Every move of sub must be in the legal list.
void CheckSubset(const Move* sub, int n, const Move* list, int count, const char* generator) {
  for (int i = 0; i < n; i++) {
    bool found = false;
    for (int j = 0; j < count && !found; j++) found = SameMove(sub[i], list[j]);
    if (!found) {
      char text[MOVE_TEXT_SIZE];
      PrintMove(sub[i], text);
      fuzzing::Fail(std::string(generator) + " offered a move that is not legal: " + text + " (special " +
                    std::to_string(sub[i].special) + ") after " + std::to_string(Pos.GamePly) + " plies");
    }
  }
}

void Explore(int depth) {
  Move list[MAX_MOVES], quiet[MAX_MOVES];
  const Side side = Pos.SideToMove;
  const int inCheck = SideToMoveInCheck();
  const int count = GenerateMoves(list, inCheck);
  if (!inCheck) {  // the quiescence search calls its generators only then
    Evaluate();    // they read the attack map the evaluation leaves
    CheckSubset(quiet, GenerateCaptures(quiet, -30000), list, count, "GenerateCaptures");
    CheckSubset(quiet, GenerateTacticalMoves(quiet), list, count, "GenerateTacticalMoves");
  }
  for (int i = 0; i < count; i++) {
    const Snapshot before = Snapshot::Take();
    MakeMove(list[i]);
    CheckPosition("after a move");
    if (IsAttacked(KingSquare(side), Opponent(side))) fuzzing::Fail("a generated move leaves its own king in check");
    if (depth > 1 && count <= FewMoves) Explore(depth - 1);
    TakeBack(list[i]);
    CheckPosition("after taking a move back");
    if (!(Snapshot::Take() == before)) fuzzing::Fail("taking a move back did not restore the position");
  }
}

bool SetUpAsConsole(const char* text) { return SetPosition(text) == 0; }
bool SetUpAsClient(const char* text) { return SetFullPosition(text) == nullptr; }

void TrySetUp(const std::string& text, bool (*setUp)(const char*)) {
  fuzzing::ResetEngine();
  const Snapshot previous = Snapshot::Take();
  PieceLink links[BOARD_SIZE];
  memcpy(links, Pos.PieceLinks, sizeof links);
  const int startPly = Pos.StartPly;
  const Square doubleStep = Pos.DoubleStepAtSetUp;
  if (!setUp(text.c_str())) {
    if (!(Snapshot::Take() == previous) || memcmp(links, Pos.PieceLinks, sizeof links) != 0 ||
        Pos.StartPly != startPly || Pos.DoubleStepAtSetUp != doubleStep)
      fuzzing::Fail("a refused set-up changed the position");
    return;
  }
  CheckPosition("after the set-up");
  Explore(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  const std::string text(reinterpret_cast<const char*>(data), size);
  TrySetUp(text, SetUpAsConsole);
  TrySetUp(text, SetUpAsClient);  // the same text as a whole record from a GUI
  return 0;
}
