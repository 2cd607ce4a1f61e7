#include "search_state.h"

int SearchPly = 0;
int RemainingDepth = 0;
