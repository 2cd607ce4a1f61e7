// Developer tool: searches the ten benchmark positions to a fixed depth with book,
// learning and input polling off, and prints the total node count (a signature
// that any change meant to leave the search alone must keep) and the speed.
//   search_signature [DEPTH]   depth in plies, default 6
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "board/distance.h"
#include "board/position.h"
#include "eval/evaluate.h"
#include "frontend/benchmark.h"
#include "frontend/settings.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "search/transposition.h"

int main(int argc, char** argv) {
  const int plies = argc > 1 ? atoi(argv[1]) : 6;
  if (plies < 1 || plies > 30) {
    fprintf(stderr, "usage: search_signature [DEPTH 1..30]\n");
    return 2;
  }
  InitDistanceTable();
  AllocateTranspositionTable();
  AllocateEvalCache();
  Settings.useBook = 0;
  Settings.useLearning = 0;
  Settings.polling = 0;
  Settings.ponder = 0;
  Settings.showThinking = 0;
  Settings.timeMode = 3;
  Settings.depthLimit = plies * 100;

  uint64_t total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const char* fen : BenchPositions) {
    SetPosition(fen);
    RootSearch();
    total += NodeCount;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printf("depth %d\nnodes %llu\nseconds %.3f\nnodes per second %.0f\n", plies, static_cast<unsigned long long>(total),
         seconds, seconds > 0 ? static_cast<double>(total) / seconds : 0.0);
  return 0;
}
