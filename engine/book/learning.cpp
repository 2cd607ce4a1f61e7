// SPDX-License-Identifier: GPL-3.0-or-later
// Every entry is read and written in the file itself; nothing is cached.
#include "learning.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "board/position.h"
#include "book_state.h"
#include "core/settings.h"

namespace {

constexpr int ENTRY_SIZE = 8;
constexpr int PROBE_SLOTS = 8;
constexpr int MIN_STORE_DEPTH = 400;  // more than four plies are stored

struct LearnEntry {
  uint32_t key;  // 0: empty slot
  int16_t depth;
  int16_t score;
};

// Slots in the file; a file smaller than one entry has none and is not used.
long SlotCount() { return Settings.useLearning && Books.LearnFile ? Books.LearnFileSize / ENTRY_SIZE : 0; }

bool ReadEntry(long slot, LearnEntry& entry) {
  unsigned char bytes[ENTRY_SIZE];
  if (fseek(Books.LearnFile, slot * ENTRY_SIZE, SEEK_SET) != 0 || fread(bytes, 1, ENTRY_SIZE, Books.LearnFile) != ENTRY_SIZE)
    return false;
  entry.key = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  entry.depth = static_cast<int16_t>(bytes[4] | bytes[5] << 8);
  entry.score = static_cast<int16_t>(bytes[6] | bytes[7] << 8);
  return true;
}

void WriteEntry(long slot, const LearnEntry& entry) {
  const auto depth = static_cast<uint16_t>(entry.depth), score = static_cast<uint16_t>(entry.score);
  const unsigned char bytes[ENTRY_SIZE] = {
      static_cast<unsigned char>(entry.key), static_cast<unsigned char>(entry.key >> 8),
      static_cast<unsigned char>(entry.key >> 16), static_cast<unsigned char>(entry.key >> 24),
      static_cast<unsigned char>(depth), static_cast<unsigned char>(depth >> 8),
      static_cast<unsigned char>(score), static_cast<unsigned char>(score >> 8)};
  if (fseek(Books.LearnFile, slot * ENTRY_SIZE, SEEK_SET) != 0) return;
  // Flushed at once: what was learnt survives a crash of the engine. A write
  // that fails (a full disk) is reported and ends learning for this run, so the
  // entries already in the file stay as they are.
  if (fwrite(bytes, 1, ENTRY_SIZE, Books.LearnFile) == ENTRY_SIZE && fflush(Books.LearnFile) == 0) return;
  printf("telluser Velmora: cannot write learn file %s (%s); learning is off\n", Books.LearnFilePath.c_str(), strerror(errno));
  Settings.useLearning = false;
}

}  // namespace

int LearnProbe() {
  const long n = SlotCount();
  if (n == 0) return LEARN_NONE;
  const uint32_t k = Current().HashKey;
  const long home = static_cast<long>(k % static_cast<uint32_t>(n));
  for (int i = 0; i < PROBE_SLOTS; i++) {
    LearnEntry entry;
    if (!ReadEntry((home + i) % n, entry) || entry.key == 0) return LEARN_NONE;
    if (entry.key == k) return entry.depth < Pos.RemainingDepth ? LEARN_NONE : entry.score;
  }
  return LEARN_NONE;
}

void LearnStore(int depth, int score) {
  const long n = SlotCount();
  if (n == 0 || depth <= MIN_STORE_DEPTH) return;
  const uint32_t k = Current().HashKey;
  const long home = static_cast<long>(k % static_cast<uint32_t>(n));

  // An empty slot or the position's own ends the probing; otherwise the foreign
  // entry holding the greatest depth gives way (the first of equal ones).
  long target = home;
  int best = -1000;
  for (int i = 0; i < PROBE_SLOTS; i++) {
    const long slot = (home + i) % n;
    LearnEntry entry;
    if (!ReadEntry(slot, entry)) return;
    if (entry.key == 0 || entry.key == k) {
      if (entry.key == k && entry.depth > depth) return;  // keep the deeper result
      target = slot;
      break;
    }
    if (entry.depth > best) {
      best = entry.depth;
      target = slot;
    }
  }
  WriteEntry(target, LearnEntry{k, static_cast<int16_t>(depth), static_cast<int16_t>(score)});
}
