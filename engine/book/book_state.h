// SPDX-License-Identifier: GPL-3.0-or-later
// The opening-knowledge module state, in one place: the ECO index built by the
// first "bk" in the start position. The open data files themselves live with
// the engine's settings (core/settings.h); the front end opens them at start-up.
#pragma once
#include <cstdint>
#include <vector>

// Where a record of the ECO file leads: the key of the position after its moves,
// and the byte offset of its '[' in the file.
struct EcoEntry {
  uint32_t HashKey;
  int32_t offset;
};

enum EcoStates { ECO_UNAVAILABLE = 0, ECO_NOT_INDEXED = 1, ECO_INDEXED = 2 };

extern int EcoState;
// In file order. Room for 2048 records is made at once; a longer file makes it grow.
extern std::vector<EcoEntry> EcoIndex;

// Back to the start-up values: ECO not indexed yet, empty index.
void ResetBookState();
