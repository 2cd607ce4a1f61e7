// "velmora bench": ten positions searched for 30 seconds of processor time each.
#pragma once

constexpr int BENCH_POSITION_COUNT = 10;
extern const char* const BenchPositions[BENCH_POSITION_COUNT];

// Runs the benchmark and prints the nodes per second.
void RunBenchmark();
