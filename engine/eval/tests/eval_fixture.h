// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up for the evaluation tests: distance tables and cache once per
// program, a clean evaluation state and search ply for every test.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/position.h"
#include "eval/eval_state.h"
#include "eval/evaluate.h"
#include "eval/evaluate_position.h"
#include "eval/piece_scan.h"
#include "eval/side_frame.h"
#include "eval/side_pass.h"
#include "eval/threats.h"

class EvalTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the position up; the test fails on a rejected text.
  static void Set(const std::string& fen);

  // Runs the reset and the piece scan, returning the mobility score.
  static int Scan();

  // Reset, scan and the threat steps, as EvaluatePosition runs them before
  // the side passes; returns the white-view score.
  static int PrepareSidePasses();
};

// The same position with colours exchanged, reflected across the middle rank,
// with the other side to move: "<placement> <side>".
std::string MirrorFen(const std::string& fen);

// Placement and side to move of every line of an EPD file in the shared data.
std::vector<std::string> LoadEpd(const std::string& name);
