// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_state.h"

volatile int StopSearch = 0;
int IgnoreStop = 0;
uint64_t NodeCount = 0;
Move PVTable[PV_ROWS][PV_LENGTH];
int SearchCount = 0;
int BookMisses = 0;
long long DepthSum = 0;
long long NpsSum = 0;
