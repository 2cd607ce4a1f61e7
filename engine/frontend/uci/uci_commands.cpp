// SPDX-License-Identifier: GPL-3.0-or-later
#include "uci_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "board/position.h"
#include "core/build_variant.h"
#include "core/settings.h"
#include "frontend/command_interpreter.h"
#include "frontend/command_words.h"
#include "frontend/engine_options.h"
#include "frontend/frontend_state.h"
#include "frontend/game_commands.h"
#include "frontend/program_text.h"
#include "frontend/protocol.h"
#include "search/search_state.h"
#include "uci_go.h"
#include "uci_options.h"
#include "uci_position.h"

namespace {

constexpr int QuotedLength = 200;  // characters of an unknown line the message repeats

// No game has begun: nothing played, set up or searched, and the engine
// still plays the side it starts with.
bool BeforeAnyGame() {
  return Pos.GamePly == 0 && Searcher.SearchCount == 0 && Settings.engineSide == EngineSettings{}.engineSide &&
         !Settings.analyzeMode;
}

Outcome Handshake(const char*) {
  printf("id name Velmora %s\n", VersionText());
  printf("id author the velmora developers\n");
  AnnounceOptions();
  printf("uciok\n");
  return Outcome::Done;
}

Outcome ReadyOk(const char*) {
  printf("readyok\n");
  return Outcome::Done;
}

// Options change between searches: one set during a search waits for its end.
Outcome SetOptionCommand(const char* words) {
  if (!FrontEnd.SearchUnderWay) {
    SetOption(words);
    return Outcome::Done;
  }
  const std::string kept(words);
  HoldUntilSearchEnds([kept] { SetOption(kept.c_str()); });
  return Outcome::Done;
}

Outcome NewUciGame(const char*) {
  SetPosition(StartFen);
  Pos.DrawScore = -20;  // as for "new"
  Settings.engineSide = NO_SIDE;
  FrontEnd.ExpectedReply = ExpectedReplyRecord{};
  return Outcome::Done;
}

constexpr DuringSearch Answers = DuringSearch::Answers;
constexpr DuringSearch Abandons = DuringSearch::Abandons;
constexpr DuringSearch MovesNow = DuringSearch::MovesNow;

const Command UciCommands[] = {
    // word        guard  action            during a search
    {"uci",        N,     Handshake,        Answers},
    {"debug",      N,     Ignore,           Answers},
    {"isready",    N,     ReadyOk,          Answers},   // "readyok", the search goes on
    {"setoption",  N,     SetOptionCommand, Answers},   // waits for the search to end
    {"register",   N,     Ignore,           Answers},
    {"ucinewgame", N,     NewUciGame,       MovesNow},
    {"position",   N,     SetUciPosition,   MovesNow},
    {"go",         N,     Go,               Answers},   // refused: a search runs
    {"stop",       N,     Ignore,           MovesNow},  // the line itself ends the search
    {"ponderhit",  N,     PonderHit,        Answers},   // the ponder search becomes the real one
    {"quit",       N,     Quit,             Abandons},
};

// The command of the line's first word, and where its other words begin.
const Command* FindCommand(const char* line, const char*& words) {
  words = line;
  std::string_view word;
  if (!NextWord(words, word)) return nullptr;
  for (const Command& command : UciCommands)
    if (word == command.text) return &command;
  return nullptr;
}

Outcome UciLine(const char* line) {
  const char* words = nullptr;
  const Command* command = FindCommand(line, words);
  if (!command) {
    std::string_view word;
    const char* at = line;
    if (!NextWord(at, word)) return Answered();  // a blank line
    char text[QuotedLength + 32];
    snprintf(text, sizeof text, "unknown command: %.*s", static_cast<int>(std::min<size_t>(strcspn(line, "\r\n"), QuotedLength)), line);
    Report().Notice(text);
    return Answered();
  }
  const Outcome outcome = command->action(words);
  if (outcome == Outcome::Done && command->duringSearch == Answers) return Answered();
  return outcome;
}

DuringSearch UciLineDuringSearch(const char* line) {
  const char* words = nullptr;
  const Command* command = FindCommand(line, words);
  return command ? command->duringSearch : Answers;
}

}  // namespace

const CommandReader& UciReader() {
  static const CommandReader reader = {{}, UciLine, UciLineDuringSearch, LONG_INPUT_LINE_READ};
  return reader;
}

Outcome EnterUci(const char*) {
  if (SecondBuild) {
    printf("info string velmoraf cannot stop a search on request; use velmora for UCI\n");
    return Outcome::Done;
  }
  if (!BeforeAnyGame()) {
    Report().Refusal("uci: a game has begun; a UCI client says \"uci\" before any move", "uci");
    return Outcome::Done;
  }
  UseProtocol(Protocol::Uci);  // no prompts, no remarks for a person
  Settings.showThinking = false;  // the reporter shows the thinking; the books keep their lists to themselves
  Settings.engineSide = NO_SIDE;    // the engine moves only at "go"
  Settings.polling = true;       // "stop", "isready" and "ponderhit" come during searches
  KeepCommandLineOptions();
  KeepCommandLineTimeControl();
  return Handshake(nullptr);
}
