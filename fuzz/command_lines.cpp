// SPDX-License-Identifier: GPL-3.0-or-later
// The command interpreter and the game loop fed any lines, as a GUI or a person
// types them: xboard and console commands, the position editor, test positions,
// moves in every notation, analysis and pondering, in protocol 1, after
// "protover 2" and after "uci", with the shipped books and ECO file open. In
// console mode when the input begins with "console\n", else as a GUI starts the
// engine. Every search stops after a few hundred nodes, so a run stays fast
// whatever the input asks for; when the input has run out the position must be
// consistent.
#include <cstdlib>
#include <cstring>
#include <string>

#include "board/position_check.h"
#include "engine_fuzzing.h"
#include "frontend/command_line.h"
#include "frontend/data_files.h"
#include "frontend/game_loop.h"
#include "frontend/input_polling.h"
#include "search/poll_input.h"
#include "search/search_state.h"
#include "search/transposition.h"

namespace {

constexpr uint64_t NodesPerSearch = 300;
constexpr uint32_t TableEntries = 4096;
constexpr const char ConsoleMode[] = "console\n";
const char* const DataFolder = PROJECT_SOURCE_DIR "/data";

// The front end's poll, then the end of the search once it has used its nodes.
void PollWithinNodes() {
  PollStep();
  if (Searcher.NodeCount >= NodesPerSearch && Searcher.StopSearch == StopRequest::Run) Searcher.StopSearch = StopRequest::TimeUp;
}

void InitSearch() {
  static const bool done = [] {
    Searcher.HashEntries = TableEntries;
    AllocateTranspositionTable();
    Searcher.PollInput = PollWithinNodes;
    setenv("VELMORAECODIR", DataFolder, 1);
    // A UCI client's Learning option opens a learning file: in the run's own folder.
    setenv("VELMORALEARNDIR", ".", 1);
    return true;
  }();
  (void)done;
}

// What earlier inputs left in the search's tables and the poll's rhythm goes;
// the table gets its size back ("memory" may have changed it).
void ResetSearch() {
  ResizeTranspositionTable(TableEntries);
  memset(Searcher.TranspositionTable, 0, sizeof(TableEntry) * Searcher.HashEntries);
  Searcher.SearchCount = 0;
  FrontEnd.PollInterval = 4000;
  FrontEnd.LastPollNodes = 0;
  FrontEnd.LastPollTime = 0;
  Searcher.StopSearch = StopRequest::Run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  InitSearch();
  fuzzing::ResetEngine();
  ResetSearch();
  const bool console = size >= sizeof ConsoleMode - 1 && memcmp(data, ConsoleMode, sizeof ConsoleMode - 1) == 0;
  if (console) Settings.xboardMode = Protocol::Console;
  Settings.useLearning = false;
  DataDirectories directories;
  directories.primaryBook = directories.secondaryBook = DataFolder;
  OpenDataFiles(directories);
  fuzzing::StandardInputFrom(data, size);
  GameLoop();
  if (const char* fault = PositionFault()) fuzzing::Fail(std::string("after the dialogue: ") + fault);
  return 0;
}
