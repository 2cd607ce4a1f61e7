// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the engine says to its client goes through the reporter of the
// protocol in force (protocol.h): the same event reads "my move is Pe2-e4" in
// the console and "move e2e4" to a protocol-2 client. Each protocol's reporter
// is a file of its own; the interpreter, the game loop and the search only
// name the event.
// header-only: an interface; each protocol's reporter implements it.
#pragma once
#include "board/move.h"
#include "game_result.h"
#include "search/search_reporter.h"

class Reporter : public SearchReporter {
 public:
  // The engine's move, already made on the board.
  virtual void EngineMove(const Move& m) = 0;
  // A move of the client's, accepted and made.
  virtual void UserMove(const Move& m) = 0;
  // A move text that names no legal move (the text may end in a newline).
  virtual void IllegalMove(const char* text) = 0;
  // The game state by GameResult (game_result.h); nothing while the game goes on.
  virtual void Result(GameState gameState) = 0;
  // The engine, having just moved, gives the game up.
  virtual void Resign() = 0;
  // Input stopped the engine's own search (or an analysis).
  virtual void Interrupted() = 0;
  // The reply the engine is about to ponder on; with thinking output on.
  virtual void PonderHint(const Move& m) = 0;
  // A command's confirmation for a person at the console: complete text,
  // newlines included ("post on\n").
  virtual void Acknowledge(const char* text) = 0;
  // A command that cannot be carried out now: the console's words for it, and
  // the command itself (without its newline).
  virtual void Refusal(const char* text, const char* command) = 0;
  // Something the user has to know about a command the client sent, such as a
  // position the engine cannot play.
  virtual void UserError(const char* text) = 0;
  // A message that the console and xboard clients get as it stands (a line
  // refused by the reader, a data file found, the report at the end).
  virtual void Notice(const char* text) = 0;
  // A message for the user that the console and xboard clients get after
  // "telluser " (a data file gone or not found).
  virtual void TellUser(const char* text) = 0;
  // The running search's progress, at every poll of the input (about ten
  // times a second): the console redraws its status line.
  virtual void SearchProgress() = 0;

 protected:
  ~Reporter() = default;
};

// The reporters of the protocols, which protocol.h installs, are
// console_reporter.h, xboard2_reporter.h and uci_reporter.h.
