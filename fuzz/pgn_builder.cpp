// SPDX-License-Identifier: GPL-3.0-or-later
// The book builder on PGN text of any bytes, with the smallest buffer so that
// it flushes often: the whole builder runs, both stages, as "velmora bcreate
// -b 1000" in a scratch folder. What it writes must be well formed: the raw
// book sorted by key and move with each pair once, the book sorted by key.
#include <cstring>
#include <filesystem>
#include <string>

#include "book/book_builder.h"
#include "book/builder_state.h"
#include "book/raw_book.h"
#include "engine_fuzzing.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t KeyAt(const std::string& bytes, size_t offset) {
  uint32_t key = 0;
  for (int i = 0; i < 4; i++) key |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return key;
}

void CheckRawBook(const std::string& raw) {
  if (raw.size() % BOOK_CELL_SIZE != 0) fuzzing::Fail("raw book of a broken size");
  for (size_t i = BOOK_CELL_SIZE; i < raw.size(); i += BOOK_CELL_SIZE) {
    const BookCell a = DecodeCell(reinterpret_cast<const unsigned char*>(raw.data() + i - BOOK_CELL_SIZE));
    const BookCell b = DecodeCell(reinterpret_cast<const unsigned char*>(raw.data() + i));
    if (!(a.key < b.key || (a.key == b.key && a.move < b.move))) fuzzing::Fail("raw book out of order");
  }
}

void CheckBook(const std::string& book) {
  if (book.size() % 6 != 0) fuzzing::Fail("book of a broken size");
  for (size_t i = 6; i < book.size(); i += 6)
    if (KeyAt(book, i - 6) > KeyAt(book, i)) fuzzing::Fail("book out of order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  fuzzing::ResetEngine();
  const std::string folder = fuzzing::ScratchFolder();
  for (const char* name : {RawBookName, SecondaryBookName}) std::filesystem::remove(folder + "/" + name);
  fuzzing::StandardInputFrom(data, size);
  const std::string previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  char word0[] = "bcreate", word1[] = "-b", word2[] = "1000";
  char* argv[] = {word0, word1, word2, nullptr};
  const int status = BookBuilder(3, argv);
  std::filesystem::current_path(previous);
  if (status != 0) fuzzing::Fail("the builder failed on a writable disk");
  CheckRawBook(Contents(folder + "/" + RawBookName));
  CheckBook(Contents(folder + "/" + SecondaryBookName));
  return 0;
}
