// SPDX-License-Identifier: GPL-3.0-or-later
// Shared set-up of the opening-knowledge tests: a fresh position and module
// state, a scratch directory, and data files opened as the program entry does.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/distance.h"
#include "board/generate.h"
#include "board/make_move.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "book/book_state.h"
#include "core/settings.h"
#include "frontend/frontend_state.h"
#include "temp_folder.h"

struct SecondaryRecord {
  uint32_t key;
  uint16_t move;
  bool operator==(const SecondaryRecord&) const = default;
};
inline void PrintTo(const SecondaryRecord& r, std::ostream* out) { *out << std::hex << r.key << ":" << r.move; }

class BookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitDistanceTable(); }

  void SetUp() override {
    ResetFrontEndState();
    ResetBookState();
    ASSERT_EQ(SetPosition(StartFen), 0);
  }

  void TearDown() override {
    ResetFrontEndState();
    ResetBookState();
  }

  std::string Path(const std::string& name) const { return dir + "/" + name; }

  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static long SizeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
  }

  void OpenPrimaryBook(const std::string& text) {
    PrimaryBook = fopen(WriteFile("pbook.velmora", text).c_str(), "rb");
    PrimaryBookSize = static_cast<long>(text.size());
  }

  static std::string EncodeRecords(const std::vector<SecondaryRecord>& records) {
    std::string bytes;
    for (const SecondaryRecord& r : records)
      for (int i = 0; i < 6; i++) bytes += static_cast<char>(i < 4 ? r.key >> (8 * i) : r.move >> (8 * (i - 4)));
    return bytes;
  }

  // Opens the bytes as the secondary book, its key range read as at start-up.
  void OpenSecondaryBook(const std::string& bytes) {
    SecondaryBook = fopen(WriteFile("sbook.velmora", bytes).c_str(), "rb");
    SecondaryBookSize = static_cast<long>(bytes.size());
    auto keyAt = [&](long offset) {
      uint32_t key = 0;
      for (int i = 0; i < 4; i++) key |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
      return key;
    };
    SecondaryFirstKey = keyAt(0);
    SecondaryLastKey = keyAt(SecondaryBookSize - 6);
  }

  void OpenEcoFile(const std::string& text) { EcoFile = fopen(WriteFile("eco.velmora", text).c_str(), "rb"); }

  static std::vector<Move> LegalMoves() {
    Move list[MAX_MOVES];
    const int count = GenerateMoves(list, SideToMoveInCheck());
    return std::vector<Move>(list, list + count);
  }

  // Plays moves given in any notation ParseMove reads, separated by spaces.
  static void Play(const std::string& moves) {
    size_t start = 0;
    while (start < moves.size()) {
      size_t end = moves.find(' ', start);
      if (end == std::string::npos) end = moves.size();
      const std::string token = moves.substr(start, end - start);
      start = end + 1;
      if (token.empty()) continue;
      std::vector<Move> list = LegalMoves();
      const Move* m = ParseMove(token.c_str(), list.data(), static_cast<int>(list.size()));
      ASSERT_NE(m, nullptr) << token;
      MakeMove(*m);
    }
  }

  // The move's code in the current position, for secondary-book records.
  static uint16_t CodeOf(const char* coordinates) {
    std::vector<Move> list = LegalMoves();
    const int index = FindCoordinateMove(coordinates, list.data(), static_cast<int>(list.size()));
    EXPECT_GE(index, 0) << coordinates;
    return index >= 0 ? MoveCode(list[index]) : 0;
  }

  // Long-notation text of a move of the current position's list, trimmed.
  static std::string Text(const Move& m) {
    char text[MOVE_TEXT_SIZE];
    PrintMove(m, text);
    std::string s(text);
    return s.substr(0, s.find(' '));
  }

  const test_support::TempFolder folder{"velmora-book"};  // the test's scratch directory
  const std::string dir = folder.path().string();
};

// Captures what the code under test prints on standard output.
template <typename Action>
std::string CapturedOutput(Action action) {
  fflush(stdout);
  ::testing::internal::CaptureStdout();
  action();
  fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}
