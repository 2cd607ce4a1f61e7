// SPDX-License-Identifier: GPL-3.0-or-later
// Interpolation search on the key values, which the hash spreads evenly.
#include <cstdio>

#include "board/position.h"
#include "book_state.h"
#include "core/settings.h"
#include "secondary_book.h"

namespace {

struct Record {
  uint32_t key;
  uint16_t move;
};

bool ReadRecord(long index, Record& record) {
  unsigned char bytes[SECONDARY_RECORD_SIZE];
  if (fseek(Books.SecondaryBook, index * SECONDARY_RECORD_SIZE, SEEK_SET) != 0) return false;
  if (fread(bytes, 1, SECONDARY_RECORD_SIZE, Books.SecondaryBook) != SECONDARY_RECORD_SIZE) return false;
  record.key = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  record.move = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
  return true;
}

// Index of a record with key k, or -1. The bounds keep loKey < k < hiKey, so the
// divisor is never 0 and every step narrows [lo, hi].
long InterpolationSearch(uint32_t k, long n) {
  if (k == Books.SecondaryFirstKey) return 0;
  if (k == Books.SecondaryLastKey) return n - 1;
  long lo = 0, hi = n - 1;
  uint32_t loKey = Books.SecondaryFirstKey, hiKey = Books.SecondaryLastKey;
  while (lo < hi) {
    long i = lo + static_cast<long>(static_cast<uint64_t>(hi - lo) * (k - loKey) / (hiKey - loKey));
    if (i == lo) i++;
    if (i == hi) i--;
    if (i == lo) return -1;  // no record left between the bounds
    Record record;
    if (!ReadRecord(i, record)) return -1;
    if (record.key == k) return i;
    if (record.key < k) {
      lo = i;
      loKey = record.key;
    } else {
      hi = i;
      hiKey = record.key;
    }
  }
  return -1;
}

}  // namespace

int SecondaryProbe(BookCandidates& candidates, const Move* moves, int count) {
  candidates.count = 0;
  const uint32_t k = Current().HashKey;
  const long n = Books.SecondaryBookSize / SECONDARY_RECORD_SIZE;
  if (!Books.SecondaryBook || n < 1 || k < Books.SecondaryFirstKey || k > Books.SecondaryLastKey) return -1;
  long first = InterpolationSearch(k, n);
  if (first < 0) return -1;

  // Walk back to the first record of the key.
  Record record;
  while (first > 0) {
    if (!ReadRecord(first - 1, record)) return -1;
    if (record.key != k) break;
    first--;
  }
  // Collect its moves up to the last record of the key or the end of the file.
  for (long i = first; i < n && ReadRecord(i, record) && record.key == k; i++)
    for (int m = 0; m < count; m++)
      if (MoveCode(moves[m]) == record.move) candidates.Add(m);
  return candidates.count;
}
