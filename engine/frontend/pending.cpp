/*
 * Gives fixed, harmless answers for engine functions: no book move is ever found and the book
 * builder returns status 1, while EngineCanMove alone depends on a real check, SearchAvailable.
 */
#include "pending.h"

#include <cstdio>

#include "search/root_search.h"

bool EngineCanMove() {
  if (SearchAvailable()) return true;
  printf("Error (search not available yet): the engine cannot move\n");
  return false;
}

bool TimeForNextIteration() { return true; }

void ArmInterruptHandler() {}

void PrintThinking(int, char*) {}

int BookMove(Move*, int) { return -1; }

void BookListing(Move*, int) { printf("Error (not available yet): the opening books and the ECO index are not built yet\n"); }

int BookBuilder(int, char*[]) {
  printf("Error (not available yet): the book builder is not built yet\n");
  return 1;
}
