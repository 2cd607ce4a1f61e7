// SPDX-License-Identifier: GPL-3.0-or-later
// The alpha-beta node procedure and its move loops.
#pragma once
#include "board/move.h"
#include "search_state.h"

constexpr int INFINITE_SCORE = 30000;
constexpr int MATE_BOUND = 29000;  // any score beyond it is a mate score
constexpr int MAX_SEARCH_DEPTH_PLY = 37;  // nodes above this ply return the material balance


// Score of the current position for the side to move within (alpha, beta).
int Search(int alpha, int beta);

// Searches a list best-first; returns the best score, at least alpha.
int MoveLoop(Move* list, int count, int alpha, int beta);

// The loop used when the null move revealed a mate threat: the first move that
// raises alpha is searched again with extension less depth taken.
int MateThreatLoop(Move* list, int count, int alpha, int beta, int extension);
