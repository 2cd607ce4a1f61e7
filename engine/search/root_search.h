// The engine's move choice: book, root ordering and iterative deepening.
#pragma once
#include "board/move.h"

// The chosen move, already made on the board, with its search score in score.
// Callers detect mate and stalemate first; with no legal move nothing is made.
Move RootSearch();

// Searches a list best-first within (alpha, beta); returns the best score.
int MoveLoop(Move* list, int count, int alpha, int beta);

// Whether RootSearch can choose moves in this build.
bool SearchAvailable();
