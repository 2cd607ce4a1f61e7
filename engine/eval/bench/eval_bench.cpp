// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the full positional evaluation over a fixed set of middlegame
// positions. Run by hand: build/eval_bench.
#include <benchmark/benchmark.h>

#include "board/position.h"
#include "eval/evaluate.h"

namespace {

const char* const MiddlegamePositions[] = {
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w",
    "r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w",
    "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w",
    "r1b2rk1/2q1b1pp/p2ppn2/1p6/3QP3/1BN1B3/PPP3PP/R4RK1 w",
    "r2q1rk1/ppp2ppp/2n1bn2/2bpp3/4P3/2PP1N2/PPB2PPP/RNBQ1RK1 b",
    "2kr3r/pp1q1ppp/5n2/1Nb5/2Pp1B2/7Q/P4PPP/1R3RK1 w",
    "r1bqk2r/pp2bppp/2p5/3pP3/P2Q1P2/2N1B3/1PP3PP/R4RK1 b",
    "rnb2r1k/pp2p2p/2pp2p1/q2P1p2/8/1Pb2NP1/PB2PPBP/R2Q1RK1 w",
};
constexpr int POSITION_COUNT = sizeof MiddlegamePositions / sizeof MiddlegamePositions[0];

// The benchmark's argument picks the position. It is set up before the timed loop, so the time is
// that of EvaluatePosition alone.
void BM_EvaluatePosition(benchmark::State& state) {
  // Any non-zero result skips the run with an error, so that no time is reported for a board that
  // was not set up.
  if (SetPosition(MiddlegamePositions[state.range(0)]) != 0) {
    state.SkipWithError("position rejected");
    return;
  }
  // DoNotOptimize uses the result, which keeps the compiler from dropping the call.
  for (auto _ : state) benchmark::DoNotOptimize(EvaluatePosition());
  state.SetItemsProcessed(state.iterations());
}
// DenseRange includes both ends, hence the -1: eight positions give arguments 0 to 7.
BENCHMARK(BM_EvaluatePosition)->DenseRange(0, POSITION_COUNT - 1);

}  // namespace

int main(int argc, char** argv) {
  AllocateEvalCache();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
