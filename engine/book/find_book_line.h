// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a position's line in the sorted primary book.
#pragma once
#include <cstdio>

#include "primary_book.h"

// Looks for the line beginning with key between byte offsets low and high
// (0 and the file size for the whole book). 0 and the line in line (of
// BOOK_LINE_SIZE bytes) when found, -1 otherwise. The file's first line is never
// matched. A key that agrees with a line over 80 characters without reaching a
// space means the book is corrupt: a FatalError with status 2.
int FindBookLine(FILE* file, long low, long high, const char* key, char* line);
