// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_position.h"

#include <cstdio>
#include <string>

#include "board/notation.h"
#include "board/position.h"
#include "core/settings.h"
#include "data_files.h"
#include "frontend_state.h"
#include "game_result.h"
#include "platform/platform.h"
#include "protocol.h"
#include "search/root_search.h"
#include "search/thinking.h"

namespace {

constexpr const char* UnsolvedFile = "notfound.fin";

bool Solved(const char* line, const Move& m) {
  for (const char* at = line; *at; at++)
    if (MatchesSolution(at, m)) return true;
  return false;
}

// The first unsolved position of a run starts the file afresh; later ones are added.
void RecordUnsolved(const char* line) {
  FILE* file = OpenFileUtf8(UnsolvedFile, FrontEnd.TestsSolved == FrontEnd.TestsTried - 1 ? "w" : "a");
  if (!file) return;
  fputs(line, file);
  fclose(file);
}

}  // namespace

Outcome TestPosition(const char* text) {
  // The search answers lines that come meanwhile by reading them into
  // InputLine, which holds this one: the test keeps its own copy and frees the
  // buffer. Else an answer carried out this test position again, inside its own
  // search, once per poll until the stack ran out.
  const std::string copy = text;
  const char* line = copy.c_str();
  FrontEnd.InputLine[0] = '\0';
  if (SetPosition(line) != 0) return Outcome::Done;
  SearchAllRootMoves();
  printf("\n%s", line);
  Settings.engineSide = NO_SIDE;
  // A position without a legal move has nothing to search: say how the game stands.
  const GameState result = GameResult();
  if (NoMoveLeft(result)) {
    Report().Result(result);
    return Outcome::Done;
  }
  CheckDataFiles();
  FrontEnd.SearchUnderWay = true;
  const Move m = RootSearch();
  FrontEnd.SearchUnderWay = false;
  CarryOutHeldWork();
  Settings.engineSide = NO_SIDE;
  if (!Settings.showThinking) Report().Thinking(THINK_SUMMARY);
  FrontEnd.TestsTried++;
  if (Solved(line, m)) {
    FrontEnd.TestsSolved++;
    printf("[ Solution correct    ");
  } else {
    RecordUnsolved(line);
    printf("[ Solution incorrect  ");
  }
  printf(" %i.%02i%%, %i/%i ]\n", FrontEnd.TestsSolved * 100 / FrontEnd.TestsTried, FrontEnd.TestsSolved * 10000 / FrontEnd.TestsTried % 100, FrontEnd.TestsSolved,
         FrontEnd.TestsTried);
  FrontEnd.SuppressPrompt = true;
  return Outcome::Done;
}
