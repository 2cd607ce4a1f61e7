// SPDX-License-Identifier: GPL-3.0-or-later
// The "bk" command: the opening's name from the ECO file and the moves of both
// books with their shares, then the position's primary-book key.
#pragma once
#include "board/move.h"

// moves is the legal-move list of the side to move. The first call in the start
// position reads the ECO file once and indexes the position each record leads to.
void BookListing(Move* moves, int count);
