// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's flush into the raw book, and the raw book's cell text.
#pragma once
#include "builder_state.h"

// Merges the buffer into the raw book being built (RawBookPartName), which
// must exist. False, after saying why, when it could not be rewritten.
bool FlushBuffer();

// Little-endian cell text of the raw book.
void EncodeCell(const BookCell& cell, unsigned char* bytes);
BookCell DecodeCell(const unsigned char* bytes);
