// SPDX-License-Identifier: GPL-3.0-or-later
// The book builder on PGN text of any bytes, with the smallest buffer so that
// it flushes often: the whole builder runs, both stages, as "velmora bcreate
// -b 1000" in a scratch folder that holds the book of an earlier run, twice
// (the second run reuses the raw book the first left, if any). What it writes
// must be well formed: the raw book sorted by key and move with each pair
// once, the book sorted by key and holding records. A run that makes no book
// fails and leaves the earlier book as it was, and no run leaves an empty raw
// book or a temporary file.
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
  if (book.empty() || book.size() % 6 != 0) fuzzing::Fail("book empty or of a broken size");
  for (size_t i = 6; i < book.size(); i += 6)
    if (KeyAt(book, i - 6) > KeyAt(book, i)) fuzzing::Fail("book out of order");
}

// A record of a position no game reaches, as a user's earlier book would hold.
const std::string EarlierBook("\x78\x56\x34\x12\x35\x15", 6);

void RunBuilder(const std::string& folder, const uint8_t* data, size_t size) {
  fuzzing::StandardInputFrom(data, size);
  const std::string previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  char word0[] = "bcreate", word1[] = "-b", word2[] = "1000";
  char* argv[] = {word0, word1, word2, nullptr};
  const int status = BookBuilder(3, argv);
  std::filesystem::current_path(previous);

  const std::string raw = folder + "/" + RawBookName, book = folder + "/" + SecondaryBookName;
  if (std::filesystem::exists(raw)) {
    if (std::filesystem::file_size(raw) == 0) fuzzing::Fail("an empty raw book was left");
    CheckRawBook(Contents(raw));
  }
  for (const char* temporary : {RawBookPartName, RawBookTempName, SecondaryBookTempName})
    if (std::filesystem::exists(folder + "/" + temporary)) fuzzing::Fail(std::string(temporary) + " was left");
  if (status == 0) {
    CheckBook(Contents(book));
    std::ofstream(book, std::ios::binary) << EarlierBook;  // the next run's earlier book
  } else if (Contents(book) != EarlierBook) {
    fuzzing::Fail("a run without a book changed the earlier one");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InitOnce();
  fuzzing::ResetEngine();
  const std::string folder = fuzzing::ScratchFolder();
  std::filesystem::remove(folder + "/" + RawBookName);
  std::ofstream(folder + "/" + SecondaryBookName, std::ios::binary) << EarlierBook;
  RunBuilder(folder, data, size);
  fuzzing::ResetEngine();
  RunBuilder(folder, data, size);
  return 0;
}
