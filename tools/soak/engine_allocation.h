// SPDX-License-Identifier: GPL-3.0-or-later
// The time the engine allocates itself for a move, worked out by the engine's
// own time management: the soak sets each move's time spent against it.
#pragma once
#include "engine_protocol.h"

struct Allocation {
  int soft = 0, hard = 0;  // centiseconds
};

// The limits of a clock-mode search in the referee's position (the engine's
// board state) with clock centiseconds left, planning movesPerControl moves
// per control (0: the whole game); ponder: the engine ponders.
Allocation EngineAllocation(const TimeControl& control, int movesPerControl, long clock, bool ponder);
