// SPDX-License-Identifier: GPL-3.0-or-later
// How long a search may run: soft and hard limits, the clock, the in-search check.
#pragma once
#include <cstdint>

#include "search_state.h"


// Centiseconds of wall-clock or processor time; with an easy level the node count.
int ReadClock();

// Starts the move's clock: the search's time is counted from now.
void StartSearchClock();

// Computes the soft limit and, in clock mode, the hard limit (timeBudget, and
// HardLimitMilliseconds as the search checks it).
void AllocateTime();

// Whether another iteration may start.
bool TimeForNextIteration();

// The in-search check: stops the search when the hard limit is passed.
void CheckTime();

// What the search does at the node NextTimeCheck names, the first node of a
// search among them (RestartNodeCount): a timed search checks its clock every
// TimeCheckInterval nodes (whenever the interval divides NodeCount), and the
// next such node is found, so the other nodes pay one comparison instead of a
// division.
void TimeCheckStep();
