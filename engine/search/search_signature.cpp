// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_signature.h"

#include "bench_positions.h"
#include "board/position.h"
#include "core/settings.h"
#include "eval/evaluate.h"
#include "root_search.h"
#include "search_state.h"

uint64_t SearchSignature(int plies) {
  Settings = EngineSettings{};
  Settings.useBook = 0;
  Settings.useLearning = 0;
  Settings.polling = 0;
  Settings.ponder = 0;
  Settings.showThinking = 0;
  Settings.timeMode = 3;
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
