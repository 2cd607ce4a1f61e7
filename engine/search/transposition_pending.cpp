// Placeholder until the search lands: no table is allocated.
#include "transposition.h"

uint32_t HashEntries = 70000;

void AllocateTranspositionTable() {}
