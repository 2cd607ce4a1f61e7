// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_scratch.h"

BoardScratch Scratch;
