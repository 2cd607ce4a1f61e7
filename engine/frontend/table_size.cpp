// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_size.h"

#include <cstdint>
#include <cstdio>

#include "core/settings.h"
#include "eval/evaluate.h"
#include "protocol.h"
#include "search/transposition.h"

namespace {

// The 64-bit type keeps the product with an int from overflowing: 2048 MB is already 2147483648
// bytes, one more than a 32-bit int holds.
constexpr long long Megabyte = 1024 * 1024;

}  // namespace

// A size no larger than the evaluation cache asks for 0 entries, not a negative count. The range
// test must come before the cast, which would wrap a count above UINT32_MAX to a small one; such a
// count gets the same message as a failed resize.
void SizeTableInMegabytes(int megabytes) {
  if (Weakened()) return;
  const long long bytes = megabytes * Megabyte - static_cast<long long>(EVAL_CACHE_SIZE * sizeof(uint32_t));
  const long long entries = bytes > 0 ? bytes / static_cast<long long>(sizeof(TableEntry)) : 0;
  if (entries <= UINT32_MAX && ResizeTranspositionTable(static_cast<uint32_t>(entries))) return;
  char text[160];
  snprintf(text, sizeof text, "Velmora: no memory for a hash table of %i MB; the table keeps its %llu kB", megabytes,
           (12ULL * Searcher.HashEntries + 1023) / 1024);
  Report().UserError(text);
}
