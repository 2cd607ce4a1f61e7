// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_signature.h"

#include "bench_positions.h"
#include "board/position.h"
#include "core/settings.h"
#include "eval/evaluate.h"
#include "root_search.h"
#include "search_state.h"

// Resets the settings, search and evaluation once, then sums the nodes of one root search per
// position. The global Settings stay changed on return.
uint64_t SearchSignature(int plies) {
  Settings = EngineSettings{};
  Settings.useBook = false;
  Settings.useLearning = false;
  Settings.polling = false;
  Settings.ponder = PonderState::Off;
  Settings.showThinking = false;
  Settings.timeMode = TimeMode::FixedDepth;
  // The limit is in hundredths of a ply: 6 plies give 600.
  Settings.depthLimit = plies * 100;
  Searcher.Reset();
  Eval.Reset();

  uint64_t total = 0;
  for (const char* fen : BenchPositions) {
    SetPosition(fen);
    RootSearch();
    total += Searcher.NodeCount;
  }
  return total;
}
