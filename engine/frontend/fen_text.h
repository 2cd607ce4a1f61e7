// SPDX-License-Identifier: GPL-3.0-or-later
// The position as FEN text: what the console's "fen" prints, and the placement
// the position editor hands to the FEN set-up.
#pragma once

// Room for the longest FEN line FormatFen writes.
constexpr int FEN_TEXT_SIZE = 128;

// The piece placement and side to move as FEN ("rnbqkbnr/.../RNBQKBNR w").
void FormatPlacement(char* destination);

// The current position as one FEN line with its newline ("fen").
void FormatFen(char* destination);
