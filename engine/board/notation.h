// SPDX-License-Identifier: GPL-3.0-or-later
// Moves as text: the engine's long notation, coordinate notation, and reading
// typed moves. Moves are never built from text: readers pick from a legal list.
#pragma once
#include "move.h"

// Longest text PrintMove writes ("Pe7xd8Q  "), with its terminator.
constexpr int MOVE_TEXT_SIZE = 12;

// Long notation ("Ng1-f3  ", "O-O  "); copied to destination, or printed when it is null.
void PrintMove(const Move& m, char* destination = nullptr);

// Coordinate notation for the xboard move line ("e2e4 ", "e7e8q", "o-o").
void PrintCoordinateMove(const Move& m);

// Coordinate notation as every client reads it, into destination: "e2e4",
// castling as the king's two-square move ("e1g1"), the promotion piece's letter
// in lower case ("e7e8q"); "0000" for the null move.
void FormatCoordinateMove(const Move& m, char* destination);

// The list entry a typed move names (SAN, long algebraic, coordinates, castling), or null.
const Move* ParseMove(const char* text, const Move* list, int count);

// 1 if text, read from its start, spells the move in coordinate or long notation.
int MatchesSolution(const char* text, const Move& m);

// Index of the move a coordinate text names in the list, or -1.
int FindCoordinateMove(const char* text, const Move* list, int count);
