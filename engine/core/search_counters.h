// SPDX-License-Identifier: GPL-3.0-or-later
// The running search's counters that every layer reads, and its stop request.
// MakeMove and TakeBack keep the two counters; move generation, the evaluation
// and the learning file read them; the root search resets them when it starts.
#pragma once

extern int SearchPly;       // plies from the root of the search
extern int RemainingDepth;  // hundredths of a ply left before the horizon

// 0 run; 1 stop at once (input, interrupt, ponder miss); 2 the move's time is up.
extern volatile int StopSearch;
