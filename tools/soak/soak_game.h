// SPDX-License-Identifier: GPL-3.0-or-later
// One game between two engine programs over xboard, played as a GUI plays it,
// with the disturbances a GUI or a user causes on the way: "?" and interrupts
// during searches, "time", "otim" and "post" lines while an engine thinks or
// ponders, moves taken back and new games in the middle. Every move, clock and
// result line is checked.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine_channel.h"
#include "referee.h"

struct Player {
  std::string name;           // program and options, for the reports
  EngineChannel* engine = nullptr;
  bool needsInterrupt = false;  // sees input during a search only after the interrupt signal
  bool ponder = false;
  bool post = false;
  // Per game:
  int colour = 0;
  long clock = 0;  // centiseconds left
  int moves = 0;
  std::string announced;  // the last "my move is" text
  std::string resignation;
};

struct TimeControl {
  int moves = 0;  // per control; 0 for the whole game
  int seconds = 5;
  int increment = 0;
  std::string LevelCommand() const;
};

struct SoakSettings {
  double timeMargin = 1.0;    // seconds one move may take beyond the whole clock before it counts as a failure
  double hangSeconds = 30;    // seconds beyond its clock before a silent engine counts as hung
  int maxPlies = 300;         // a game this long is stopped, unfinished
  double disturbance = 0.3;   // chance of a disturbance during each move, and of an undo or new game
};

// How often each disturbance was caused, summed over games.
struct Disturbances {
  int moveNow = 0, interrupts = 0, ignoredInterrupts = 0, clockLines = 0, postLines = 0, pondererLines = 0;
  int undos = 0, removes = 0, newGames = 0;
  void Add(const Disturbances& d);
};

struct GameReport {
  std::string result = "*";  // "1-0", "0-1", "1/2-1/2" or "*"
  std::string how;           // "White mates", "Drawn game", "Black resigns", "unfinished after N plies", ...
  int plies = 0;
  double worstOverstep = -1e9;  // seconds the slowest move took beyond its clock (negative: time to spare)
  bool lostOnTime = false;      // a clock ran out over several moves: the game's result, no failure
  // Seconds from writing a move to a pondering engine that did not expect it
  // to its "your move is" line, one entry per such move.
  std::vector<double> ponderMissNotice;
  std::vector<std::string> failures;
  std::vector<std::string> transcript;
  Disturbances disturbances;
};

// Plays one game; the engines have been told "xboard" and finished any game before.
GameReport PlayGame(Player& white, Player& black, const TimeControl& control, const SoakSettings& settings,
                    std::mt19937& random, Referee& referee);
