// SPDX-License-Identifier: GPL-3.0-or-later
// The learning file with any content and of any size, probed and written for a
// few positions as the search and the root search do. The file never changes
// size; a position stored deeper than four plies is found again at once (its
// own entry, or a deeper one it already had), and nothing else is disturbed
// beyond the one entry a store writes.
#include <sys/stat.h>

#include <cstring>

#include "book/book_state.h"
#include "book/learning.h"
#include "engine_fuzzing.h"
#include "board/position.h"

namespace {

constexpr int Depths[] = {450, 900, 300, 1200};
constexpr int Score = 77;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Entries (8 bytes each) in which two file images differ.
int ChangedEntries(const std::string& a, const std::string& b) {
  int changed = 0;
  for (size_t i = 0; i + 8 <= a.size(); i += 8) changed += memcmp(a.data() + i, b.data() + i, 8) != 0;
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  fuzzing::ResetEngine();
  const std::string path = fuzzing::WriteScratchFile("learn.velmora", data, size);
  Books.LearnFile = fopen(path.c_str(), "r+");
  Books.LearnFileSize = static_cast<long>(size);
  Books.LearnFilePath = path;
  for (const char* line : fuzzing::BookLines) {
    fuzzing::PlayLine(line);
    for (int depth : Depths) {
      Pos.RemainingDepth = depth;
      LearnProbe();
      fflush(Books.LearnFile);
      const std::string before = Contents(path);
      LearnStore(depth, Score);
      const std::string after = Contents(path);
      if (after.size() != size) fuzzing::Fail("the learning file changed its size");
      if (ChangedEntries(before, after) > 1) fuzzing::Fail("a store changed more than one entry");
      Pos.RemainingDepth = 0;
      if (depth > 400 && size >= 8 && LearnProbe() == LEARN_NONE) {
        // Only an entry of the position that already held the score LEARN_NONE may hide it.
        const std::string expected(reinterpret_cast<const char*>(&Current().HashKey), 4);
        bool hidden = false;
        for (size_t i = 0; i + 8 <= size && !hidden; i += 8)
          hidden = after.compare(i, 4, expected) == 0 && static_cast<unsigned char>(after[i + 6]) == (LEARN_NONE & 0xFF) &&
                   static_cast<unsigned char>(after[i + 7]) == (LEARN_NONE >> 8);
        if (!hidden) fuzzing::Fail("a stored position is not found again");
      }
    }
  }
  return 0;
}
