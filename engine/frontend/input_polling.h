// SPDX-License-Identifier: GPL-3.0-or-later
// Input reaching the engine while it searches: a zero-timeout poll of standard
// input about two hundred times a second, or the interrupt signal when polling is off.
#pragma once
#include <cstdint>

#include "frontend_state.h"

// The poll's pacing, FrontEnd.PollInterval, LastPollNodes and LastPollTime,
// and what it also watches at every node for a client that limits a search by
// nodes and asks how deep it went, FrontEnd.NodeLimit and DeepestPly, are
// fields of FrontEnd (frontend_state.h).

// The next poll interval: longer when the last PollInterval nodes took less
// than five milliseconds, shorter otherwise; from 1 to a bound.
int AdaptedPollInterval(int interval, long long millisecondsSinceLastPoll);

// The poll step, run at every node of the search: the program sets the search's
// PollInput to it at start-up.
void PollStep();

// Decides what waiting input (or an interrupt) means for the running search.
void InputHandler(int signal);
