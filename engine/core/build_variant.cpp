// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled once per program: VELMORA_SECOND_BUILD=1 makes velmoraf.
#include "build_variant.h"

#ifndef VELMORA_SECOND_BUILD
#define VELMORA_SECOND_BUILD 0
#endif

const bool SecondBuild = VELMORA_SECOND_BUILD != 0;
