// SPDX-License-Identifier: GPL-3.0-or-later
// Stage 1's flush into the raw book, and the raw book's cell text.
#pragma once
#include "builder_state.h"

// False when the raw book could not be rewritten (the old one is kept).
bool FlushBuffer();

// Little-endian cell text of the raw book.
void EncodeCell(const BookCell& cell, unsigned char* bytes);
BookCell DecodeCell(const unsigned char* bytes);
