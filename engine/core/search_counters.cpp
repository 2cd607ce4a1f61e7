// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_counters.h"

// Defines the search's shared counters; StopSearch is volatile because the interrupt handler
// writes it.
int SearchPly = 0;
int RemainingDepth = 0;
volatile StopRequest StopSearch = StopRequest::Run;
