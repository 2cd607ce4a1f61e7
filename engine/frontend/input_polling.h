// SPDX-License-Identifier: GPL-3.0-or-later
// Input reaching the engine while it searches: a zero-timeout poll of standard
// input about fifty times a second, or the interrupt signal when polling is off.
#pragma once
#include <cstdint>

extern int PollInterval;        // nodes between two polls
extern uint64_t LastPollNodes;  // NodeCount at the last poll
extern int LastPollTime;        // ReadClock at the last poll

// What the poll step also watches at every node, for a client that limits a
// search by nodes and asks how deep it went.
constexpr uint64_t NO_NODE_LIMIT = UINT64_MAX;
extern uint64_t NodeLimit;  // the search stops, as on time, once NodeCount reaches it
extern int DeepestPly;      // the deepest ply the running search has reached

// The next poll interval: longer when the last PollInterval nodes took less
// than two centiseconds, shorter otherwise; from 1 to a bound.
int AdaptedPollInterval(int interval, int centisecondsSinceLastPoll);

// The poll step, run at every node of the search: the program sets the search's
// PollInput to it at start-up.
void PollStep();

// Decides what waiting input (or an interrupt) means for the running search.
void InputHandler(int signal);
