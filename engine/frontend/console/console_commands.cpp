// SPDX-License-Identifier: GPL-3.0-or-later
// The console's commands, which xboard protocol 1 speaks as well: the command
// table and the actions of the commands no other dialogue has. The shared ones
// and every other line (a test position or a move) are game_commands.h's.
#include "console_commands.h"

#include <cstdio>
#include <cstring>

#include "board/attack.h"
#include "board/generate.h"
#include "board/position.h"
#include "book/book_listing.h"
#include "console_views.h"
#include "core/settings.h"
#include "frontend/frontend_state.h"
#include "frontend/game_commands.h"
#include "frontend/input_line.h"
#include "frontend/numbers.h"
#include "frontend/program_text.h"
#include "frontend/protocol.h"
#include "frontend/set_level.h"

namespace {

Outcome Comment(const char* line) {
  fputs(line, stdout);
  FrontEnd.SuppressPrompt = true;
  return Outcome::Done;
}

Outcome BlankLine(const char*) { return Pondering() ? Outcome::Pause : Outcome::Done; }

Outcome PlayOneSide(const char*) {
  Acknowledge("you do not play both\n");
  if (Settings.engineSide == NO_SIDE) Settings.engineSide = Opponent(Pos.SideToMove);
  return Outcome::Done;
}

Outcome PlayBoth(const char*) {
  Acknowledge("machine plays both\n");
  Settings.engineSide = BOTH_SIDES;
  return Outcome::Done;
}

Outcome Go(const char*) {
  Settings.engineSide = Pos.SideToMove;
  return Outcome::Done;
}

Outcome Board(const char*) {
  ShowBoard();
  return Outcome::Done;
}

Outcome BookInfo(const char*) {
  Move list[MAX_MOVES];
  const Side side = Pos.SideToMove;
  const int count = GenerateMoves(list, IsAttacked(KingSquare(side), Opponent(side)) != 0);
  BookListing(list, count);
  return Outcome::Done;
}

Outcome Level(const char* line) {
  SetLevel(line + 6);
  return Outcome::Done;
}

// The number after "depth": on the line, or for "depth" alone the next integer
// of the input, blank lines skipped (how xboard sets the depth of engines that
// do not know "sd"). False when there is none.
bool ReadDepthPlies(const char* line, int& plies) {
  if (line[5] != '\n') return ReadInteger(line + 6, plies);
  printf("depth= ");
  char answer[INPUT_LINE_READ + 2];
  while (ReadLine(answer, INPUT_LINE_READ + 1)) {
    const char* text = answer;
    while (*text == ' ' || *text == '\t') text++;
    if (*text != '\n') return ReadInteger(text, plies);
  }
  return false;
}

// "depth N", or "depth" alone and the number on a later line. Without a
// number the depth and the time mode stay as they were.
Outcome Depth(const char* line) {
  int plies = 0;
  if (!ReadDepthPlies(line, plies)) {
    printf("Error (no depth given): the search depth is unchanged\n");
    return Outcome::Done;
  }
  Settings.depthLimit = DepthInHundredths(plies);
  Settings.timeMode = TimeMode::FixedDepth;
  Acknowledge("search depth %i\n", Settings.depthLimit / 100);
  return Outcome::Done;
}

Outcome ToggleBook(const char*) {
  Settings.useBook = !Settings.useBook;
  Acknowledge("%s", Settings.useBook ? "book on\n" : "book off\n");
  return Outcome::Done;
}

Outcome About(const char*) {
  ShowSettings();
  return Outcome::Done;
}

Outcome Fen(const char*) {
  PrintFen();
  return Outcome::Done;
}

Outcome Help(const char*) {
  PrintHelp();
  return Outcome::Done;
}

Outcome Score(const char*) {
  ShowEvaluation();
  return Outcome::Done;
}

Outcome Xboard(const char*) {
  if (ForAPerson(Settings.xboardMode)) UseProtocol(Protocol::XboardAnnounced);
  Acknowledge("xboard mode on\n");
  return Outcome::Done;
}

Outcome History(const char*) {
  ListHistory();
  return Outcome::Done;
}

const Command ConsoleCommands[] = {
    // line          guard  action                     answer
    {"exit\n",       N,     ExitAnalyzeMode},       // only in analyze mode
    {"quit\n",       N,     Quit},                  // leaves the program
    {"exit\n",       N,     Quit},
    {"#",            N,     Comment},               // the line itself
    {"\n",           N,     BlankLine},             // a ponder search goes on
    {"analyze\n",    P,     Analyze},               // "analyze mode, type 'exit' to terminate"
    {"force\n",      P,     Force},                 // "you play both"
    {"white\n",      P,     PlayOneSide},           // "you do not play both"
    {"black\n",      P,     PlayOneSide},
    {"both\n",       P,     PlayBoth},              // "machine plays both"
    {"new\n",        P,     NewGame},               // "initial position set, machine plays black"
    {"go\n",         P,     Go},
    {"bd\n",         N,     Board},                 // board diagram
    {"d\n",          N,     Board},
    {"bk\n",         P,     BookInfo},              // opening and book moves
    {"post\n",       N,     Post},                  // "post on"
    {"nopost\n",     N,     NoPost},                // "post off"
    {"level ",       N,     Level},                 // "level: ..." or "fixed time ..."
    {"time ",        N,     Time},
    {"otim ",        N,     OpponentTime},
    {"rating ",      N,     Rating},                // "setting draw score to N"
    {"hard\n",       N,     Hard},                  // "pondering on"
    {"easy\n",       P,     Easy},                  // "pondering off"
    {"beep\n",       N,     Ignore},
    {"bogus\n",      N,     Ignore},
    {"draw\n",       N,     Ignore},
    {"random\n",     N,     Ignore},
    {".\n",          N,     Ignore},
    {"name ",        N,     Ignore},
    {"noise ",       N,     Ignore},
    {"depth",        N,     Depth},                 // "search depth N"
    {"book\n",       N,     ToggleBook},            // "book on" / "book off"
    {"about\n",      N,     About},                 // settings report
    {"fen",          N,     Fen},                   // the position as FEN
    {"help\n",       N,     Help},                  // command summary
    {"score\n",      N,     Score},                 // evaluation report
    {"xboard\n",     N,     Xboard},                // "xboard mode on"
    {"history\n",    N,     History},               // the game's moves
    {"undo\n",       P,     Undo},                  // "halfmove back" / "cannot undo"
    {"u\n",          P,     Undo},
    {"remove\n",     P,     Remove},                // "move back" / "cannot remove"
    {"edit\n",       P,     Edit},                  // position editor
};

DuringSearch OtherLineStops(const char*) { return DuringSearch::MovesNow; }

}  // namespace

std::span<const Command> ConsoleCommandTable() { return ConsoleCommands; }

// After its own commands the console reads those that change the protocol.
const CommandReader& ConsoleReader() {
  static const std::span<const Command> tables[] = {ConsoleCommands, ProtocolChanges()};
  static const CommandReader reader = {tables, MoveOrTestPosition, OtherLineStops, INPUT_LINE_READ};
  return reader;
}
