// SPDX-License-Identifier: GPL-3.0-or-later
#include "transposition.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "board/position.h"
#include "search_state.h"

// Meant for the first allocation: the pointer is overwritten without freeing what it held, so
// later size changes go through ResizeTranspositionTable.
void AllocateTranspositionTable() {
  if (Searcher.HashEntries == 0) return;
  // This is 2^64 / HashEntries rounded up, which lets TableIndex take the remainder by
  // multiplying. It must change whenever HashEntries does. For one entry it wraps to 0, and
  // TableIndex then gives 0, the right slot.
  Searcher.TableIndexFactor = UINT64_MAX / Searcher.HashEntries + 1;
  Searcher.TranspositionTable = static_cast<TableEntry*>(calloc(Searcher.HashEntries, sizeof(TableEntry)));
  if (!Searcher.TranspositionTable) {
    printf("cannot alloc hashtable\n");
    Searcher.HashEntries = 0;
  }
}

bool ResizeTranspositionTable(uint32_t entries) {
  // A table that already has this size keeps its contents; it is not zeroed.
  if (entries == Searcher.HashEntries && (Searcher.TranspositionTable || entries == 0)) return true;
  TableEntry* table = nullptr;
  if (entries != 0) {
    // Allocated before the old table is freed, so a failure leaves the old one usable; for a
    // moment both take up memory.
    table = static_cast<TableEntry*>(calloc(entries, sizeof(TableEntry)));
    if (!table) return false;
  }
  free(Searcher.TranspositionTable);
  Searcher.TranspositionTable = table;
  Searcher.HashEntries = entries;
  Searcher.TableIndexFactor = entries ? UINT64_MAX / entries + 1 : 0;
  return true;
}

namespace {

// The three slots of a key: K, K + 1 and K + 2 modulo HashEntries, the sums
// taken in 32-bit unsigned arithmetic. One division; the next slots follow by
// stepping, wrapping at the end of the table and where the sum wraps past 2^32.
struct Slots {
  TableEntry* slot[3];

  explicit Slots(uint32_t key) {
    uint32_t index = TableIndex(key);
    for (uint32_t i = 0; i < 3; i++) {
      slot[i] = &Searcher.TranspositionTable[index];
      // For key 0xFFFFFFFF the sum K + 1 is 0, so the second slot is index 0 wherever the first
      // one was.
      const bool sumWraps = key + i + 1 == 0;
      index = sumWraps ? 0 : (index + 1 == Searcher.HashEntries ? 0 : index + 1);
    }
  }
};

// The slot a new result of this key goes to: its own or an empty one, else the
// oldest from an earlier search, else the shallowest (lower bounds first).
TableEntry* ChooseSlot(const Slots& slots, uint32_t key) {
  for (TableEntry* e : slots.slot)
    if (e->key == key || e->key == 0) return e;
  TableEntry* oldest = nullptr;
  for (TableEntry* e : slots.slot)
    if (e->age < static_cast<uint16_t>(Searcher.SearchCount) && (!oldest || e->age < oldest->age)) oldest = e;
  if (oldest) return oldest;
  TableEntry* shallowest = slots.slot[0];
  // At equal depth a lower bound gives way first: with an exact depth 5 in slot 0 and a lower
  // bound of depth 5 in slot 1, slot 1 is replaced.
  for (uint32_t i = 1; i < 3; i++) {
    TableEntry* e = slots.slot[i];
    if (e->Depth() < shallowest->Depth() ||
        (e->Depth() == shallowest->Depth() && e->Bound() == BOUND_LOWER && shallowest->Bound() != BOUND_LOWER))
      shallowest = e;
  }
  return shallowest;
}

}  // namespace

// The entry comes back as stored, so a mate score in it still counts from the stored node, not
// from the root.
const TableEntry* ProbeTable() {
  if (Searcher.HashEntries == 0 || !Searcher.TranspositionTable) return nullptr;
  const uint32_t key = Current().HashKey;
  for (const TableEntry* e : Slots(key).slot)
    if (e->key == key) return e;
  return nullptr;
}

void StoreTable(int result, int alpha, int beta) {
  if (Searcher.HashEntries == 0 || !Searcher.TranspositionTable) return;
  const uint32_t key = Current().HashKey;
  TableEntry* e = ChooseSlot(Slots(key), key);
  const bool sameKey = e->key == key;
  // A deeper exact or upper bound survives a shallower result, while a deeper lower bound or an
  // equal depth is overwritten.
  if (sameKey && e->Depth() > Pos.RemainingDepth && e->Bound() != BOUND_LOWER) return;

  int value = result;
  // A mate score of 29950 at SearchPly 4 is stored as 29954, so the entry holds at whatever ply
  // the position recurs.
  if (result >= 29901) value = result + Pos.SearchPly;
  else if (result < -29900) value = result - Pos.SearchPly;
  const int bound = result <= alpha ? BOUND_UPPER : result < beta ? BOUND_EXACT : BOUND_LOWER;
  uint16_t move = 0;
  // A fail low proves no best move, so the position's earlier move is kept, but never one left by
  // another key.
  if (bound == BOUND_UPPER) move = sameKey ? e->move : 0;
  else move = MoveCode(Searcher.PVTable[Pos.SearchPly][0]);

  e->key = key;
  e->value = static_cast<int16_t>(value);
  // The mask keeps a negative depth out of the bound bits: depth -1 becomes 0x3FFF, which Depth()
  // sign-extends back to -1.
  e->depthAndBound = static_cast<uint16_t>((Pos.RemainingDepth & 0x3FFF) | (bound << 14));
  e->move = move;
  e->age = static_cast<uint16_t>(Searcher.SearchCount);
}

int TableFullness() {
  if (Searcher.HashEntries == 0 || !Searcher.TranspositionTable) return 0;
  const uint32_t sampled = std::min<uint32_t>(1000, Searcher.HashEntries);
  const uint16_t age = static_cast<uint16_t>(Searcher.SearchCount);
  uint32_t written = 0;
  for (uint32_t i = 0; i < sampled; i++) {
    const TableEntry& e = Searcher.TranspositionTable[i];
    written += e.key != 0 && e.age == age;
  }
  // Scaled by the sample size: 50 written of 200 sampled gives 250.
  return static_cast<int>(written * 1000 / sampled);
}
