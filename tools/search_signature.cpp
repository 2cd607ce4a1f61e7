// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: searches the ten benchmark positions to a fixed depth with book,
// learning and input polling off, and prints the total node count (a signature
// that any change meant to leave the search alone must keep) and the speed.
//   search_signature [DEPTH]   depth in plies, default 7
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "eval/evaluate.h"
#include "eval/pawn_cache.h"
#include "search/search_signature.h"
#include "search/transposition.h"

int main(int argc, char** argv) {
  const int plies = argc > 1 ? atoi(argv[1]) : 7;
  if (plies < 1 || plies > 30) {
    fprintf(stderr, "usage: search_signature [DEPTH 1..30]\n");
    return 2;
  }
  AllocateTranspositionTable();
  AllocateEvalCache();
  const auto start = std::chrono::steady_clock::now();
  const uint64_t nodes = SearchSignature(plies);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printf("depth %d\nnodes %llu\nseconds %.3f\nnodes per second %.0f\n", plies, static_cast<unsigned long long>(nodes),
         seconds, seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0);
  const PawnCacheCounters& pawns = PawnCache.Stats;
  printf("pawn cache hits %.1f%% of %llu probes\n",
         pawns.probes > 0 ? 100.0 * static_cast<double>(pawns.probes - pawns.misses) / static_cast<double>(pawns.probes) : 0.0,
         static_cast<unsigned long long>(pawns.probes));
  return 0;
}
