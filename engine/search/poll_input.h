// SPDX-License-Identifier: GPL-3.0-or-later
// Input reaching a running search. The search calls PollInput at every node,
// right after its time check; the program that runs the search sets it at
// start-up to its poll step, which looks at standard input about fifty times a
// second and takes a recorded interrupt. Until then it does nothing, so that
// tests and tools search without input. A plain function pointer: the call allocates
// nothing and costs one indirect jump per node.
#pragma once
#include "search_state.h"

