// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_state.h"

#include <cstring>

#include "transposition.h"

// Defines the one global search state and resets it in place, field by field, so a field added to
// the struct keeps its old value across a reset unless it gets a line here too.
SearchState Searcher;

// RestartNodeCount also puts NextTimeCheck back to 1. The final clear trusts HashEntries to match
// the allocation, since it writes that many entries; the pointer decides whether it runs, because
// at start-up HashEntries is already 70000 while the table is still null.
void SearchState::Reset() {
  void (*const poll)() = PollInput;
  SearchReporter* const report = SearchReport;
  TableEntry* const table = TranspositionTable;
  const uint32_t entries = HashEntries;
  const uint64_t factor = TableIndexFactor;

  StopSearch = StopRequest::Run;
  IgnoreStop = 0;
  RestartNodeCount();
  std::memset(PVTable, 0, sizeof PVTable);
  std::memset(HistoryTable, 0, sizeof HistoryTable);
  HistoryMax = 1;
  std::memset(CounterMoveTable, 0, sizeof CounterMoveTable);
  std::memset(RootMoves, 0, sizeof RootMoves);
  RootChoice = RootMoveChoice{};
  RootMoveCount = CurrentRootMove = ForcingCount = EasyMove = BestChanges = 0;
  IterationNumber = 2;
  BestChangeTime = 0;
  std::memset(RootNodeCounts, 0, sizeof RootNodeCounts);
  Learned = LearningPair{};
  for (RootLine& line : Lines) line = RootLine{};
  LineCount = 0;
  FollowingPV = RootScore = 0;
  SearchStart = 0;
  SearchStartMilliseconds = 0;
  HardLimitMilliseconds = 10000;
  SoftLimit = 1;
  TimeCheckInterval = 2000;
  SearchCount = BookMisses = 0;
  DepthSum = NpsSum = 0;

  PollInput = poll;
  SearchReport = report;
  TranspositionTable = table;
  HashEntries = entries;
  TableIndexFactor = factor;
  if (TranspositionTable) std::memset(TranspositionTable, 0, HashEntries * sizeof(TableEntry));
}
