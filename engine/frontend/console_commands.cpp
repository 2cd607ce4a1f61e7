// SPDX-License-Identifier: GPL-3.0-or-later
// The console's commands, which xboard protocol 1 speaks as well: the command
// table, its actions, and what becomes of every other line (a test position or
// a move).
#include "console_commands.h"

#include <cstdio>
#include <cstring>

#include "board/attack.h"
#include "board/generate.h"
#include "board/make_move.h"
#include "board/position.h"
#include "book/book_listing.h"
#include "command_interpreter.h"
#include "console_views.h"
#include "core/settings.h"
#include "frontend_state.h"
#include "input_line.h"
#include "numbers.h"
#include "position_editor.h"
#include "program_text.h"
#include "protocol.h"
#include "set_level.h"
#include "search/search_state.h"
#include "test_position.h"
#include "uci_commands.h"
#include "user_move.h"
#include "xboard2_commands.h"

namespace {

constexpr int MinDepthPlies = 2;
constexpr int MaxDepthPlies = 40;
constexpr int FenMinSlashes = 7;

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

// "time" and "otim": centiseconds in decimal, whatever leading zeros a GUI
// sends; a line without a number keeps the old value silently.
Outcome SetClock(const char* line, int& clock) {
  ReadDecimal(line + 5, clock);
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

void TakeBackLastMove() {
  const Move last = Pos.GameRecord[Pos.GamePly - 1].move;
  TakeBack(last);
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
    {"protover ",    N,     Protover},              // protocol 2 and its features, or nothing
    {"uci\n",        N,     EnterUci},              // UCI from here on, before a game
    {"history\n",    N,     History},               // the game's moves
    {"undo\n",       P,     Undo},                  // "halfmove back" / "cannot undo"
    {"u\n",          P,     Undo},
    {"remove\n",     P,     Remove},                // "move back" / "cannot remove"
    {"edit\n",       P,     Edit},                  // position editor
};

const std::span<const Command> ConsoleTables[] = {ConsoleCommands};

// A line that is no command: at least seven slashes in its first word make a test position.
bool IsTestPosition(const char* line) {
  if (line[0] == ' ' || line[0] == '\0') return false;
  int slashes = 0;
  for (const char* c = line; *c && *c != ' '; c++) slashes += *c == '/';
  return slashes >= FenMinSlashes;
}

DuringSearch OtherLineStops(const char*) { return DuringSearch::MovesNow; }

const CommandReader Console = {ConsoleTables, ConsoleOtherLine, OtherLineStops, INPUT_LINE_READ};

}  // namespace

Outcome StopPonderSearch() {
  Searcher.StopSearch = StopRequest::AtOnce;
  return Outcome::Leave;
}

Outcome ExitAnalyzeMode(const char*) {
  if (!Settings.analyzeMode) return Outcome::NotThisEntry;
  Settings.analyzeMode = false;
  Settings.engineSide = NO_SIDE;
  return Outcome::Done;
}

Outcome Quit(const char*) {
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
  Settings.engineSide = Settings.analyzeMode ? Pos.SideToMove : NO_SIDE;
  return Outcome::Done;
}

Outcome NewGame(const char*) {
  SetPosition(StartFen);
  Pos.DrawScore = -20;
  if (Settings.analyzeMode) {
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
  if (!ReadInteger(line + 7, own, &rest) || !ReadInteger(rest, opponent)) return Outcome::NotThisEntry;
  Pos.DrawScore = DrawScoreFromRatings(own, opponent);
  Acknowledge("setting draw score to %i\n", Pos.DrawScore);
  return Outcome::Done;
}

Outcome Hard(const char*) {
  if (Settings.ponder == PonderState::Off && Settings.easyLevel == 0) Settings.ponder = PonderState::Idle;
  if (Settings.ponder != PonderState::Off) Acknowledge("pondering on\n");
  return Outcome::Done;
}

Outcome Easy(const char*) {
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
  if (ForAPerson(Settings.xboardMode)) Acknowledge("halfmove back\n");
  if (Settings.engineSide != NO_SIDE) Settings.engineSide = Opponent(Pos.SideToMove);
  if (Settings.analyzeMode) Settings.engineSide = Pos.SideToMove;
  return Outcome::Done;
}

Outcome Remove(const char*) {
  if (Pos.GamePly <= 1) {
    Report().Refusal("cannot remove", "remove");
    return Outcome::Done;
  }
  TakeBackLastMove();
  TakeBackLastMove();
  if (ForAPerson(Settings.xboardMode)) Acknowledge("move back\n");
  if (Settings.engineSide != NO_SIDE) Settings.engineSide = Opponent(Pos.SideToMove);
  return Outcome::Done;
}

Outcome Edit(const char*) {
  EditPosition();
  Settings.engineSide = Settings.analyzeMode ? BOTH_SIDES : NO_SIDE;
  return Outcome::AsLeft;
}

int DepthInHundredths(int plies) {
  long long depth = plies * 100LL;
  if (depth < MinDepthPlies * 100) depth = MinDepthPlies * 100;
  if (depth > MaxDepthPlies * 100) depth = MaxDepthPlies * 100;
  return static_cast<int>(depth);
}

bool LooksLikeTestPosition(const char* line) { return IsTestPosition(line); }

Outcome ConsoleOtherLine(const char* line) {
  if (IsTestPosition(line)) return Pondering() ? StopPonderSearch() : TestPosition(line);
  return Pondering() ? PonderReply(line) : UserMove(line);
}

std::span<const Command> ConsoleCommandTable() { return ConsoleCommands; }

const CommandReader& ConsoleReader() { return Console; }

int DrawScoreFromRatings(int own, int opponent) {
  const long long difference = static_cast<long long>(opponent) - own;
  if (difference > 300) return 20;
  if (difference < -300) return -20;
  return static_cast<int>(difference / 15);
}
