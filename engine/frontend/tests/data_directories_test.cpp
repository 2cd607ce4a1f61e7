// Where a data file is looked for when no option, variable or file in the
// current directory names its directory, and where a new learning file is made
// then: the platform's lists of defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "frontend/data_files.h"

namespace {

namespace fs = std::filesystem;

class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("velmora-directories-" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* name : {"empty", "books", "more-books"}) fs::create_directories(root / name);
    for (const char* name : {"books", "more-books"}) std::ofstream(root / name / "pbook.velmora") << "x";
  }
  void TearDown() override { fs::remove_all(root); }

  std::string Directory(const std::string& name) const { return name.empty() ? "." : (root / name).string(); }

  fs::path root;
};

TEST_F(DataDirectoryTest, TheFirstDirectoryHoldingTheFileElseTheFirstOfAll) {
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

// The first directory that takes the file gets it, made when missing; one whose
// parent is missing, or where something else has the name, is passed over.
TEST_F(DataDirectoryTest, ANewLearningFileGoesToTheFirstDirectoryThatTakesIt) {
  fs::create_directories(root / "books" / "learn.velmora");  // the name is taken
  const std::vector<std::string> directories = {Directory("books"), Directory("missing/velmora"), Directory("new")};
  FILE* file = CreateLearnFileIn(directories);
  ASSERT_NE(file, nullptr);
  fclose(file);
  EXPECT_EQ(LearnFilePath, Directory("new") + "/learn.velmora");
  EXPECT_EQ(fs::file_size(root / "new" / "learn.velmora"), 262144u);
  EXPECT_FALSE(fs::exists(root / "missing"));

  EXPECT_EQ(CreateLearnFileIn({Directory("new")}), nullptr) << "an existing file is never made anew";
  EXPECT_EQ(CreateLearnFileIn({}), nullptr);
  LearnFilePath.clear();
}

}  // namespace
