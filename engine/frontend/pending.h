// Placeholders for what later work delivers: the search's clock and thinking
// output, input polling, and the opening knowledge (books, book builder, ECO
// listing). Each says plainly that it is not available and never makes up a
// result. Delete an entry here when its real implementation lands.
#pragma once
#include "board/move.h"

// The engine may choose a move. While the search is missing, prints why the
// engine cannot move and returns false; the caller then lets the user go on.
bool EngineCanMove();

// Time management: whether time remains for another iteration (ponder hit).
bool TimeForNextIteration();

// Input polling: routes the interrupt signal to the input handler again.
void ArmInterruptHandler();

// Thinking output: the summary line of a finished search (kind 0).
void PrintThinking(int kind, char* destination);

// Opening book: index of a book move in moves, or -1.
int BookMove(Move* moves, int count);

// ECO index and book listing of the "bk" command.
void BookListing(Move* moves, int count);

// The book builder behind "velmora bcreate"; its result is the exit status.
int BookBuilder(int argc, char* argv[]);
