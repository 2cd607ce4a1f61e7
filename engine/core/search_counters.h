// SPDX-License-Identifier: GPL-3.0-or-later
// The running search's counters that every layer reads, and its stop request.
// MakeMove and TakeBack keep the two counters; move generation, the evaluation
// and the learning file read them; the root search resets them when it starts.
#pragma once

extern int SearchPly;       // plies from the root of the search
extern int RemainingDepth;  // hundredths of a ply left before the horizon

// The search's stop request: run on; stop at once (input, interrupt, ponder
// miss); stop because the move's time is up. The interrupt handler writes it.
enum class StopRequest : int { Run, AtOnce, TimeUp };
extern volatile StopRequest StopSearch;

inline bool StopRequested() { return StopSearch != StopRequest::Run; }
