// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchmark.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "board/position.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "search/bench_positions.h"
#include "search/root_search.h"
#include "search/search_state.h"

namespace {

constexpr int BenchTimePerPosition = 3000;  // centiseconds of processor time

}  // namespace

// Overwrites the clock, polling, pondering, book, learning and display settings and doesn't put
// them back, so later code in the same run sees the benchmark's values.
void RunBenchmark() {
  Settings.cpuTime = true;
  Settings.timeMode = TimeMode::FixedPerMove;
  Settings.timeBudget = BenchTimePerPosition;
  Settings.polling = false;
  Settings.ponder = PonderState::Off;
  Settings.useLearning = false;
  Settings.useBook = false;
  Settings.showThinking = false;
  printf("Running benchmark, this will take 5 minutes of CPU time.\n");
  // Ten dashes, then ten backspaces: the cursor returns to the start of the bar and each plus
  // overwrites one dash.
  printf("----------\b\b\b\b\b\b\b\b\b\b");
  const long long start = ProcessorTime();
  uint64_t nodes = 0;
  for (int i = 0; i < BENCH_POSITION_COUNT; i++) {
    SetPosition(BenchPositions[i]);
    // Marks the position before this one as finished; the last plus comes with the result line.
    if (i > 0) printf("+");
    // The bar has no newline, so without a flush it could stay buffered during the long search.
    fflush(stdout);
    RootSearch();
    if (Searcher.StopSearch == StopRequest::AtOnce) EndProgram(0);
    nodes += Searcher.NodeCount;
  }
  const long long elapsed = ProcessorTime() - start;
  // Time is in centiseconds, hence the factor 100: 6000000 nodes in 3000 centiseconds give 200000
  // per second. Zero elapsed time prints 0 instead of dividing by it.
  printf("+\n%10lli nodes per second\n", elapsed > 0 ? static_cast<long long>(nodes * 100 / elapsed) : 0LL);
  // The same run for scripts, one figure a line: what the rate is made of.
  printf("nodes %llu\ncentiseconds %lli\n", static_cast<unsigned long long>(nodes), elapsed);
}
