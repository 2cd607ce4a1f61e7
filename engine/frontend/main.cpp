// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry of the engine: version line, options, tables, data files, the
// game loop, and a short report at the end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "benchmark.h"
#include "board/position.h"
#include "book/book_builder.h"
#include "book/book_state.h"
#include "command_line.h"
#include "core/build_variant.h"
#include "core/settings.h"
#include "data_files.h"
#include "eval/evaluate.h"
#include "fatal_exit.h"
#include "frontend_state.h"
#include "game_loop.h"
#include "input_polling.h"
#include "platform/platform.h"
#include "program_text.h"
#include "protocol.h"
#include "search/poll_input.h"
#include "search/search_state.h"
#include "search/transposition.h"

namespace {

void AllocateTables() {
  if (Weakened()) {
    // Weakened play needs no table, no pondering and no learning.
    Searcher.HashEntries = 0;
    Settings.ponder = PonderState::Off;
    Settings.useLearning = false;
  } else if (Searcher.HashEntries != 0) {
    AllocateTranspositionTable();
  }
  AllocateEvalCache();
}

void PrintStartLine() {
  printf("tellics set 1 Velmora %s", VersionText());
  if (Settings.rating != 0) {
    printf(", rating %i, easy level %i\n", Settings.rating, Settings.easyLevel);
  } else if (Settings.easyLevel != 0) {
    printf(", easy level %i\n", Settings.easyLevel);
  } else {
    const unsigned long long tableKilobytes = (12ULL * Searcher.HashEntries + 11) / 1024;
    printf(", %llu kB hashtable, %ld/%ld kB P/S opening book", tableKilobytes, Books.PrimaryBookSize / 1024,
           Books.SecondaryBookSize / 1024);
  }
  printf("\n");
}

// Through the reporter in force: a UCI client gets it as information lines.
void PrintFinalReport(long long startTime) {
  const long long c = ProcessorTime() - startTime;
  const long long hours = c / 360000;
  char line[96];
  snprintf(line, sizeof line, "Processor time ......... %lli:%02lli:%02lli.%02lli", hours, (c / 100 - hours * 3600) / 60,
           (c / 100) % 60, c % 100);
  Report().Notice(line);
  if (Searcher.SearchCount != 0) {
    snprintf(line, sizeof line, "Average search depth ... %g", static_cast<double>(Searcher.DepthSum) / (Searcher.SearchCount * 100.0));
    Report().Notice(line);
    snprintf(line, sizeof line, "Average NPS report ..... %g", static_cast<double>(Searcher.NpsSum) / Searcher.SearchCount);
    Report().Notice(line);
  }
  snprintf(line, sizeof line, "Hash table age ......... %i", Searcher.SearchCount);
  Report().Notice(line);
  Report().Notice("Good bye!");
}

// Everything the program does, from its first line to its report.
int RunProgram(int argc, char* argv[]) {
  const long long startTime = ProcessorTime();
  PrepareStandardOutput();  // unbuffered, and "\n" alone ends a line
  // The second build announces itself to a chess server in place of the version line.
  printf(SecondBuild ? "tellics set 1 Velmora %s\n" : "Velmora %s\n", VersionText());
  if (argc > 1 && strcmp(argv[1], "bcreate") == 0) return BookBuilder(argc - 1, argv + 1);

  srand(static_cast<unsigned>(time(nullptr) + ProcessId()));
  IgnoreInterrupts();       // the search arms the interrupt while it runs with polling off
  Searcher.PollInput = PollStep;     // the search looks at input through the front end's poll
  SetPosition(StartFen);
  Settings = EngineSettings{};
  FrontEnd.InputLine[0] = '\0';

  DataDirectories directories;
  const StartAction start = ReadCommandLine(argc, argv, directories);
  if (start == StartAction::Exit) return 0;
  if (start == StartAction::UsageError) return UsageErrorStatus;
  AllocateTables();
  if (Settings.benchmark) {
    RunBenchmark();
    return 0;
  }
  OpenDataFiles(directories);
  if (!SecondBuild) PrintStartLine();
  GameLoop();
  PrintFinalReport(startTime);
  return 0;
}

}  // namespace

// A fatal condition found anywhere below, in the book builder, the benchmark
// or the game loop, ends the program here.
int main(int argc, char* argv[]) {
  try {
    EndProgram(RunProgram(argc, argv));
  } catch (const FatalError& fatal) {
    ExitOnFatalError(fatal);
  }
}
