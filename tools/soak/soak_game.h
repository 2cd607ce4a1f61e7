// SPDX-License-Identifier: GPL-3.0-or-later
// One game between two engine programs, played as a GUI plays it, each engine
// in its own protocol (engine_protocol.h), with the disturbances a GUI or a
// user causes on the way: lines and interrupts during searches and while an
// engine ponders, moves taken back and new games in the middle. Every move,
// clock, result line and the rules of each protocol's dialogue are checked.
#pragma once
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine_channel.h"
#include "engine_protocol.h"
#include "referee.h"

struct Player {
  std::string name;  // program, protocol and options, for the reports
  EngineChannel* engine = nullptr;
  EngineProtocol* protocol = nullptr;
  bool needsInterrupt = false;  // sees input during a search only after the interrupt signal
  bool ponder = false;
  // Per game:
  int colour = 0;
  long clock = 0;  // centiseconds left
  int moves = 0;
  std::string resignation;
};

struct SoakSettings {
  double timeMargin = 1.0;   // seconds one move may take beyond the whole clock before it counts as a failure
  double hangSeconds = 30;   // seconds beyond its clock before a silent engine counts as hung
  int maxPlies = 300;        // a game this long is stopped, unfinished
  double disturbance = 0.3;  // chance of a disturbance during each move, and of an undo or new game
  ProtocolLimits limits;
};

// One move of an engine's own, with the clock it had and the time it took.
struct MoveTiming {
  std::string engine;     // the player's name
  ProtocolKind protocol = ProtocolKind::Xboard1;
  int ply = 0;
  long clock = 0;         // centiseconds on the engine's clock when asked to move
  int soft = 0, hard = 0; // the engine's limits for the move (centiseconds)
  double spent = 0;       // seconds from the request to the move, as the GUI counts them
  double engineTime = -1; // seconds of search the engine reported, or negative
  bool ponderHit = false; // the move was the one the engine pondered on

  double BeyondHard() const { return spent - hard / 100.0; }  // seconds past the hard limit
};

struct GameReport {
  std::string result = "*";  // "1-0", "0-1", "1/2-1/2" or "*"
  std::string how;           // "White mates", "Drawn game", "Black resigns", "unfinished after N plies", ...
  int plies = 0;
  double worstOverstep = -1e9;  // seconds the slowest move took beyond its clock (negative: time to spare)
  bool lostOnTime = false;      // a clock ran out over several moves: the game's result, no failure
  // Figures in seconds by name: "ponder hit" (from the expected move, or
  // ponderhit, to the engine's move), "ponder miss noticed" (protocol 1: from
  // an unexpected move to "your move is"), and those the protocols measure.
  std::map<std::string, std::vector<double>> measures;
  std::vector<MoveTiming> moves;
  std::vector<std::string> failures;
  std::vector<std::string> transcript;
  int undos = 0, removes = 0, newGames = 0;
};

// Plays one game; the engines have finished their handshakes and any game before.
GameReport PlayGame(Player& white, Player& black, const TimeControl& control, const SoakSettings& settings,
                    std::mt19937& random, Referee& referee);
