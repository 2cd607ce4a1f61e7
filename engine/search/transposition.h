// The transposition table: HashEntries entries of 12 bytes, allocated once.
#pragma once
#include <cstdint>

// Number of entries; 0 means no table. Sized by the -t and -T options.
extern uint32_t HashEntries;

// Allocates HashEntries zeroed entries; on failure prints "cannot alloc hashtable"
// and sets HashEntries to 0, so the engine runs without a table.
void AllocateTranspositionTable();
