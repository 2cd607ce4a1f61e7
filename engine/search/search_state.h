// Counters of the running search, kept by MakeMove and TakeBack.
#pragma once

extern int SearchPly;       // plies from the root of the search
extern int RemainingDepth;  // hundredths of a ply left before the horizon
