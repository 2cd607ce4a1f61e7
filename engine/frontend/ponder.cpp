// SPDX-License-Identifier: GPL-3.0-or-later
#include "ponder.h"

#include <cstdio>

#include "book/book_move.h"
#include "board/attack.h"
#include "board/generate.h"
#include "board/make_move.h"
#include "board/position.h"
#include "game_result.h"
#include "board/notation.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "core/settings.h"
#include "frontend_state.h"
#include "input_line.h"
#include "platform/platform.h"
#include "protocol.h"

namespace {

constexpr int BookPonderMisses = 4;   // ask the book while it missed fewer times than this
constexpr int BookPonderPlies = 10;   // or early in the game
constexpr int QuiescenceDepth = -100;

void Say(const char* text) {
  if (!Settings.showThinking) return;
  char line[64];
  snprintf(line, sizeof line, "%s\n", text);
  Report().Remark(line);
}

bool SameMove(const Move& a, const Move& b) {
  return a.from == b.from && a.to == b.to && a.piece == b.piece && a.newPiece == b.newPiece;
}

const Move* FindReply(const Move& m) {
  for (int i = 0; i < FrontEnd.PonderReplyCount; i++)
    if (SameMove(FrontEnd.PonderReplies[i], m)) return &FrontEnd.PonderReplies[i];
  return nullptr;
}

// No usable second move in the principal variation: the book, else a
// quiescence-level look at every reply, supplies the move to ponder on.
void ChoosePonderMove() {
  Say("No move to ponder from PV.");
  Say("Looking for a move to ponder.");
  BookOffer offer;
  const bool bookPhase = Searcher.BookMisses < BookPonderMisses || Pos.GamePly < BookPonderPlies;
  if (bookPhase && LookUpBook(FrontEnd.PonderReplies, FrontEnd.PonderReplyCount, offer)) {
    const int index = ChooseBookCandidate(offer);
    if (Settings.showThinking) Report().BookMoves(offer, FrontEnd.PonderReplies, index);
    FrontEnd.PonderMove = FrontEnd.PonderReplies[index];
    Say("Found in book.");
    return;
  }
  Say("Trying search.");
  Pos.RemainingDepth = QuiescenceDepth;
  Searcher.IgnoreStop = 1;
  Pos.SearchPly = 1;
  MoveLoop(FrontEnd.PonderReplies, FrontEnd.PonderReplyCount, -30000, 30000);
  Searcher.IgnoreStop = 0;
  FrontEnd.PonderMove = Searcher.PVTable[1][0];
}

}  // namespace

void SetUpPonderSearch() {
  const RootLine& best = Searcher.Lines[0];
  FrontEnd.PonderMove = best.length >= 2 ? best.moves[1] : Move{};
  const Side opponent = Pos.SideToMove;
  FrontEnd.PonderReplyCount = GenerateMoves(FrontEnd.PonderReplies, IsAttacked(KingSquare(opponent), Opponent(opponent)) != 0);
  const Move* reply = FindReply(FrontEnd.PonderMove);
  if (!reply) {
    ChoosePonderMove();
    reply = FindReply(FrontEnd.PonderMove);
    if (!reply) {
      Say("No move found.  A bug?");
      return;
    }
    Say("Done.");
  }
  FrontEnd.PonderMove = *reply;  // the generator's own record of the move
  if (Pos.GamePly >= MAX_GAME_PLY) return;  // no room to play the expected reply
  MakeMove(FrontEnd.PonderMove);
  const GameState result = GameResult();
  if (NoMoveLeft(result)) {
    TakeBack(FrontEnd.PonderMove);
    return;
  }
  if (Settings.showThinking) Report().PonderHint(FrontEnd.PonderMove);
  Settings.ponder = PonderState::Running;
  // With polling off a ponder search sees input only through the interrupt. A
  // GUI writes its move and then signals, and until now the signal was ignored:
  // from here on it is recorded, and a line already waiting counts as a signal
  // that came too early, or the engine would ponder on with the move unread.
  if (!Settings.polling) {
    ArmInterruptHandler();
    if (InputPending()) InterruptPending = true;
  }
}
