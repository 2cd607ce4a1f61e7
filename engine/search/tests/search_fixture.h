// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the search tests: tables filled, quiet settings, a fresh table.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "core/settings.h"
#include "eval/evaluate.h"
#include "search/root_search.h"
#include "search/search_state.h"
#include "search/time_control.h"
#include "search/transposition.h"

class SearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AllocateEvalCache();
    if (!Searcher.TranspositionTable) AllocateTranspositionTable();
  }

  void SetUp() override {
    Settings = EngineSettings{};
    Settings.useBook = false;
    Settings.useLearning = false;
    Settings.polling = false;
    Settings.showThinking = false;
    Settings.xboardMode = Protocol::Console;
    Searcher.StopSearch = StopRequest::Run;
  }

  static void Setup(const char* fen) { ASSERT_EQ(SetPosition(fen), 0) << fen; }

  // Searches the current position to a fixed depth in hundredths of a ply.
  static Move SearchToDepth(int depth) {
    Settings.timeMode = TimeMode::FixedDepth;
    Settings.depthLimit = depth;
    return RootSearch();
  }

  static std::string Text(const Move& m) {
    char text[MOVE_TEXT_SIZE];
    PrintMove(m, text);
    std::string s(text);
    return s.substr(0, s.find(' '));
  }
};
