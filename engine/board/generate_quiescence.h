// SPDX-License-Identifier: GPL-3.0-or-later
// The quiescence search's generators: good captures, and captures with checks.
#pragma once
#include "move.h"

// Captures (and queen promotions) worth at least threshold, losing ones filtered out.
int GenerateCaptures(Move* list, int threshold);

// Captures, promotions to queen and knight, and direct checks.
int GenerateTacticalMoves(Move* list);

// The filter and append step shared by the two quiescence generators.
// Appends at out and advances it.
void AddCapture(Move*& out, Square from, Square to);
