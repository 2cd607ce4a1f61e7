// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_move.h"

#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "core/settings.h"
#include "frontend_state.h"
#include "game_result.h"
#include "platform/platform.h"
#include "protocol.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "search/time_control.h"

// Matches a typed line against a list of legal moves and acts on the match. Outside a ponder
// search the move is played on the board and the game result reported; during one, the line only
// decides whether the running search goes on or stops. A ponder miss plays nothing itself: the
// same line comes back to be read as a move.
Outcome UserMove(const char* line) {
  const GameState result = GameResult();
  Move list[MAX_MOVES];
  // Once the game has ended the list stays empty, so even a well-formed move is refused as
  // illegal.
  const int count = NoMoveLeft(result) ? 0 : GenerateMoves(list, SideToMoveInCheck());
  const Move* found = ParseMove(line, list, count);
  if (!found) {
    Report().IllegalMove(line);
    return Outcome::Done;
  }
  // With the game record full, a legal move is dropped without a report and the board stays
  // unchanged.
  if (!GameRecordHasRoom()) return Outcome::Done;
  const Move m = *found;
  MakeMove(m);
  SearchAllRootMoves();  // a new position
  Report().UserMove(m);
  Report().Result(GameResult());
  return Outcome::Done;
}

Outcome PonderReply(const char* line) {
  const Move* found = ParseMove(line, FrontEnd.PonderReplies, FrontEnd.PonderReplyCount);
  if (!found || !SameMoveRecord(*found, FrontEnd.PonderMove)) {  // a ponder miss: the line is read again as a move
    Searcher.StopSearch = StopRequest::AtOnce;
    return Outcome::Leave;
  }
  // A ponder hit: the running search becomes the engine's real search.
  Settings.ponder = PonderState::Idle;
  // Pondering may have used up the move's time already, in which case the search ends now;
  // otherwise it runs on, and without polling needs the interrupt to be stopped by input.
  if (!TimeForNextIteration()) Searcher.StopSearch = StopRequest::TimeUp;
  else if (!Settings.polling) ArmInterruptHandler();
  return Outcome::Pause;
}
