// SPDX-License-Identifier: GPL-3.0-or-later
// The game's commands that several dialogues share, and what becomes of a line
// that no table takes.
#include "game_commands.h"

#include <cstdio>

#include "board/make_move.h"
#include "board/position.h"
#include "command_interpreter.h"
#include "core/settings.h"
#include "frontend_state.h"
#include "numbers.h"
#include "position_editor.h"
#include "protocol.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "test_position.h"
#include "user_move.h"

namespace {

// Carries out the commands the dialogues share, mostly by changing Settings, Pos and FrontEnd and
// returning an Outcome that tells the interpreter what to do with the line. No search starts here:
// a command sets engineSide, and the game loop searches when that side is to move. Commands that
// change the position also call SearchAllRootMoves, since a restriction to certain root moves
// belongs to the old position. A line that is no command ends in MoveOrTestPosition.
constexpr int MinDepthPlies = 2;
constexpr int MaxDepthPlies = 40;
constexpr int FenMinSlashes = 7;

// "time" and "otim": centiseconds in decimal, whatever leading zeros a GUI
// sends; a line without a number keeps the old value silently.
Outcome SetClock(const char* line, int& clock) {
  // Skips the five characters of "time " or "otim ".
  ReadDecimal(line + 5, clock);
  return Outcome::Done;
}

void TakeBackLastMove() {
  // Needs GamePly of at least 1; Undo and Remove check that before they call.
  const Move last = Pos.GameRecord[Pos.GamePly - 1].move;
  TakeBack(last);
}

// A line that is no command: at least seven slashes in its first word make a test position.
bool IsTestPosition(const char* line) {
  if (line[0] == ' ' || line[0] == '\0') return false;
  int slashes = 0;
  // Eight rows of a FEN placement have seven slashes between them. Counting stops at the first
  // blank, so slashes later in the line do not matter.
  for (const char* c = line; *c && *c != ' '; c++) slashes += *c == '/';
  return slashes >= FenMinSlashes;
}

}  // namespace

Outcome ExitAnalyzeMode(const char*) {
  // Outside analysis the word is left for a later table entry.
  if (!Settings.analyzeMode) return Outcome::NotThisEntry;
  Settings.analyzeMode = false;
  Settings.engineSide = NO_SIDE;
  SearchAllRootMoves();  // the moves chosen were the analysis's
  return Outcome::Done;
}

Outcome Quit(const char*) {
  // During a ponder search, Leave ends only the input loop inside that search. The line is kept,
  // so the game loop meets "quit" again once the search has stopped.
  if (Pondering()) Searcher.StopSearch = StopRequest::AtOnce;
  return Outcome::Leave;
}

Outcome Analyze(const char*) {
  Acknowledge("analyze mode, type 'exit' to terminate\n");
  Settings.analyzeMode = true;
  Settings.engineSide = BOTH_SIDES;
  return Outcome::Done;
}

Outcome Force(const char*) {
  Acknowledge("you play both\n");
  // In analysis the engine keeps the side to move, so the game loop goes on searching.
  Settings.engineSide = Settings.analyzeMode ? Pos.SideToMove : NO_SIDE;
  return Outcome::Done;
}

Outcome NewGame(const char*) {
  SetPosition(StartFen);
  SearchAllRootMoves();
  Pos.DrawScore = -20;
  if (Settings.analyzeMode) {
    // White moves first, so analysis starts on the new position at once; in a game the engine
    // takes Black and waits.
    Settings.engineSide = WHITE;
  } else {
    Settings.engineSide = BLACK;
    Acknowledge("initial position set, machine plays black\n");
  }
  return Outcome::Done;
}

Outcome Post(const char*) {
  Settings.showThinking = true;
  Acknowledge("post on\n");
  return Outcome::Done;
}

Outcome NoPost(const char*) {
  Settings.showThinking = false;
  Acknowledge("post off\n");
  return Outcome::Done;
}

Outcome Time(const char* line) { return SetClock(line, Settings.EngineClock); }
Outcome OpponentTime(const char* line) { return SetClock(line, Settings.OpponentClock); }

Outcome Rating(const char* line) {
  int own = 0, opponent = 0;
  const char* rest = nullptr;
  // The second number is read from where the first ended, so the order of the two reads matters.
  // If either is missing, the draw score stays as it was.
  if (!ReadInteger(line + 7, own, &rest) || !ReadInteger(rest, opponent)) return Outcome::NotThisEntry;
  Pos.DrawScore = DrawScoreFromRatings(own, opponent);
  Acknowledge("setting draw score to %i\n", Pos.DrawScore);
  return Outcome::Done;
}

// The client's wish is kept: weakened play set aside, pondering comes back as asked.
Outcome Hard(const char*) {
  FrontEnd.Options.ponder = true;
  // Only Off becomes Idle, so a ponder search already under way keeps its state.
  if (Settings.ponder == PonderState::Off && !Weakened()) Settings.ponder = PonderState::Idle;
  if (Settings.ponder != PonderState::Off) Acknowledge("pondering on\n");
  return Outcome::Done;
}

Outcome Easy(const char*) {
  FrontEnd.Options.ponder = false;
  Settings.ponder = PonderState::Off;
  Acknowledge("pondering off\n");
  return Outcome::Done;
}

Outcome Ignore(const char*) { return Outcome::Done; }

Outcome Undo(const char*) {
  if (Pos.GamePly == 0) {
    Report().Refusal("cannot undo", "undo");
    return Outcome::Done;
  }
  TakeBackLastMove();
  SearchAllRootMoves();
  if (ForAPerson(Settings.xboardMode)) Acknowledge("halfmove back\n");
  // The engine gets the side that is not to move, so it does not at once replay the move taken
  // back. Analysis needs the opposite, and the next line overrides this.
  if (Settings.engineSide != NO_SIDE) Settings.engineSide = Opponent(Pos.SideToMove);
  if (Settings.analyzeMode) Settings.engineSide = Pos.SideToMove;
  return Outcome::Done;
}

Outcome Remove(const char*) {
  // Two half-moves are taken back, so the same side is to move afterwards; with fewer than two in
  // the record nothing changes.
  if (Pos.GamePly <= 1) {
    Report().Refusal("cannot remove", "remove");
    return Outcome::Done;
  }
  TakeBackLastMove();
  TakeBackLastMove();
  SearchAllRootMoves();
  if (ForAPerson(Settings.xboardMode)) Acknowledge("move back\n");
  if (Settings.engineSide != NO_SIDE) Settings.engineSide = Opponent(Pos.SideToMove);
  return Outcome::Done;
}

Outcome Edit(const char*) {
  EditPosition();
  SearchAllRootMoves();
  Settings.engineSide = Settings.analyzeMode ? BOTH_SIDES : NO_SIDE;
  return Outcome::AsLeft;
}

int DepthInHundredths(int plies) {
  // Multiplied as long long, so a huge number cannot overflow before it is limited: 1 ply gives
  // 200, 12 give 1200, 50 give 4000.
  long long depth = plies * 100LL;
  if (depth < MinDepthPlies * 100) depth = MinDepthPlies * 100;
  if (depth > MaxDepthPlies * 100) depth = MaxDepthPlies * 100;
  return static_cast<int>(depth);
}

bool LooksLikeTestPosition(const char* line) { return IsTestPosition(line); }

Outcome MoveOrTestPosition(const char* line) {
  // While pondering, this runs inside the search, so a test position is not started here.
  if (IsTestPosition(line)) return Pondering() ? StopPonderSearch() : TestPosition(line);
  return Pondering() ? PonderReply(line) : UserMove(line);
}

int DrawScoreFromRatings(int own, int opponent) {
  // Widened first, since the difference of two ints may not fit an int.
  const long long difference = static_cast<long long>(opponent) - own;
  if (difference > 300) return 20;
  if (difference < -300) return -20;
  // An opponent 150 points stronger gives 10. At a difference of 300 the division gives 20, so the
  // score meets the limits above without a jump.
  return static_cast<int>(difference / 15);
}
