// SPDX-License-Identifier: GPL-3.0-or-later
// Where a data file is looked for when no option, variable or file in the
// current directory names its directory: the platform's list of defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/data_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test three real directories in a temporary folder: two hold a primary book, "empty"
// holds nothing, and no directory has an ECO file.
class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"empty", "books", "more-books"}) fs::create_directories(root / name);
    for (const char* name : {"books", "more-books"}) std::ofstream(root / name / "pbook.velmora") << "x";
  }

  // An empty name stands for the current directory, the answer expected when the list itself is
  // empty.
  std::string Directory(const std::string& name) const { return name.empty() ? "." : (root / name).string(); }

  // Declared before root, which is initialised from it; members are built in the order of
  // declaration.
  const test_support::TempFolder folder{"velmora-directories"};
  const fs::path root = folder.path();
};

TEST_F(DataDirectoryTest, TheFirstDirectoryHoldingTheFileElseTheFirstOfAll) {
  // The two lists with both book directories differ only in order, which shows that the earlier
  // one wins. The ECO file is in neither "empty" nor "books", so the first entry is chosen
  // although it lacks the file.
  struct Case {
    std::vector<std::string> directories;
    const char* file;
    std::string chosen;
  } cases[] = {
      {{}, "pbook.velmora", ""},
      {{"empty"}, "pbook.velmora", "empty"},
      {{"empty", "books", "more-books"}, "pbook.velmora", "books"},
      {{"empty", "more-books", "books"}, "pbook.velmora", "more-books"},
      {{"empty", "books"}, "eco.velmora", "empty"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> directories;
    for (const std::string& name : c.directories) directories.push_back(Directory(name));
    EXPECT_EQ(FirstDirectoryHolding(directories, c.file, FileAccess::Read), Directory(c.chosen))
        << c.file << " in " << testing::PrintToString(c.directories);
  }
}

}  // namespace
