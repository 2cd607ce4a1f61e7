// SPDX-License-Identifier: GPL-3.0-or-later
#include "book_state.h"

int EcoState = ECO_NOT_INDEXED;
std::vector<EcoEntry> EcoIndex;

void ResetBookState() {
  EcoState = ECO_NOT_INDEXED;
  EcoIndex.clear();
  EcoIndex.shrink_to_fit();
}
