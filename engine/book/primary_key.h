// SPDX-License-Identifier: GPL-3.0-or-later
// The primary book's key of a position.
#pragma once
#include "primary_book.h"

// Key of the current position: side and lost castlings as two hex digits, then
// a1..h8 with white pieces in lower case, black in upper case and runs of empty
// squares as numbers, ended by one space.
void PrimaryKey(char* key);
