// Placeholder for the program until the search is wired in: the engine cannot choose moves yet.
#include "root_search.h"

Move RootSearch() { return Move{}; }
int MoveLoop(Move*, int, int alpha, int) { return alpha; }
bool SearchAvailable() { return false; }
