// SPDX-License-Identifier: GPL-3.0-or-later
// The transposition table: bounds, depths and best moves of searched positions,
// three-slot linear probing by HashKey, aged by SearchCount, never cleared.
#pragma once
#include <cstdint>

#include "search_state.h"

// Bound types kept in the top two bits of depthAndBound.
constexpr int BOUND_NONE = 0;
constexpr int BOUND_EXACT = 1;
constexpr int BOUND_UPPER = 2;
constexpr int BOUND_LOWER = 3;

#pragma pack(push, 2)
struct TableEntry {
  uint32_t key;            // 0 marks an empty slot
  int16_t value;           // mate scores relative to the stored node
  uint16_t depthAndBound;  // bits 0-13 depth (two's complement), bits 14-15 bound
  uint16_t move;           // MoveCode of the best move, 0 none
  uint16_t age;            // SearchCount when stored

  int Depth() const { return static_cast<int16_t>(depthAndBound << 2) >> 2; }
  int Bound() const { return depthAndBound >> 14; }
};
#pragma pack(pop)
static_assert(sizeof(TableEntry) == 12, "table entries take 12 bytes");

// The table itself, its size and index factor are fields of Searcher
// (search_state.h).

// key % HashEntries: the high half of (factor * key mod 2^64) * HashEntries,
// exact for every 32-bit key and table size.
inline uint32_t TableIndex(uint32_t key) {
  const uint64_t low = Searcher.TableIndexFactor * key;
  const uint64_t high = (low >> 32) * Searcher.HashEntries + (((low & 0xFFFFFFFFu) * Searcher.HashEntries) >> 32);
  return static_cast<uint32_t>(high >> 32);
}

// Starts loading the first slot of a key that a probe will soon read. Always
// inlined: GCC at -O3 deletes calls to a helper whose only effect is a prefetch.
[[gnu::always_inline]] inline void PrefetchTable(uint32_t key) {
#if defined(__GNUC__)
  if (Searcher.TranspositionTable) __builtin_prefetch(&Searcher.TranspositionTable[TableIndex(key)]);
#else
  (void)key;
#endif
}

// Allocates HashEntries zeroed entries; on failure prints "cannot alloc hashtable"
// and sets HashEntries to 0, so the engine runs without a table.
void AllocateTranspositionTable();

// Replaces the table by one of entries zeroed entries (none for 0); false, with
// the old table kept, when it cannot be allocated. Never during a search.
bool ResizeTranspositionTable(uint32_t entries);

// The entry of the current position, or null.
const TableEntry* ProbeTable();

// Stores the current node's result, searched with (alpha, beta) at RemainingDepth.
void StoreTable(int result, int alpha, int beta);

// Per mille of the table's entries the running search has written, sampled
// from the first thousand (all of a smaller table).
int TableFullness();
