// SPDX-License-Identifier: GPL-3.0-or-later
// Consistency check of the position's derived state, for tests and debugging.
#pragma once

// Null when board, piece lists, piece sets, mirrored board, key, material and
// castling rights agree;
// otherwise a description of the first disagreement found.
const char* PositionFault();
