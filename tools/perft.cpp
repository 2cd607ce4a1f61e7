// SPDX-License-Identifier: GPL-3.0-or-later
// Developer tool: counts the leaf nodes of the move tree with the engine's own
// generator, and reports the speed.
//   perft DEPTH [FEN]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "board/perft.h"
#include "board/position.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: perft DEPTH [FEN]\n");
    return 2;
  }
  const int depth = atoi(argv[1]);
  if (depth < 0 || depth > 12) {
    fprintf(stderr, "perft: depth must be 0 to 12\n");
    return 2;
  }
  if (SetPosition(argc == 3 ? argv[2] : StartFen) != 0) return 1;

  const auto start = std::chrono::steady_clock::now();
  const uint64_t nodes = Perft(depth);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printf("nodes %llu\nseconds %.3f\nnodes per second %.0f\n", static_cast<unsigned long long>(nodes), seconds,
         seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0);
  return 0;
}
