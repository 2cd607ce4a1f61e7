// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer on every platform: the periodic tick, the clocks, the
// file services and the executable's path. Standard input and the interrupt
// have tests of their own per platform.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include "platform/platform.h"
#include "scratch_folder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Waits for flag to be set, for at most a generous time; false if it never was.
bool AwaitFlag(const std::atomic<bool>& flag) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!flag && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  return flag;
}

TEST(PeriodicTickTest, SetsTheFlagAgainAndAgainUntilStopped) {
  StopPeriodicTick();  // none runs: nothing happens
  std::atomic<bool> flag{false};
  StartPeriodicTick(1, &flag);
  EXPECT_TRUE(AwaitFlag(flag));
  flag = false;
  EXPECT_TRUE(AwaitFlag(flag)) << "the tick repeats";
  StopPeriodicTick();
  flag = false;
  std::this_thread::sleep_for(1500ms);
  EXPECT_FALSE(flag) << "a stopped tick stays quiet";
}

TEST(ClockTest, WallClockAndProcessorTimeAdvance) {
  const long long wall = WallClockTime();
  std::this_thread::sleep_for(100ms);
  EXPECT_GE(WallClockTime() - wall, 9) << "centiseconds";

  // The millisecond clock is the same clock, ten times finer.
  const long long milliseconds = WallClockMilliseconds();
  const long long centiseconds = WallClockTime();
  EXPECT_LE(std::llabs(milliseconds / 10 - centiseconds), 1);
  std::this_thread::sleep_for(30ms);
  EXPECT_GE(WallClockMilliseconds() - milliseconds, 29);

  const long long processor = ProcessorTime();
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  volatile unsigned long work = 0;
  while (ProcessorTime() == processor && std::chrono::steady_clock::now() < deadline) work = work + 1;
  EXPECT_GT(ProcessorTime(), processor);
}

TEST_F(FileTest, SizeAndAccessOfPresentAndMissingFiles) {
  Write("six", "123456");
  Write("l\xC3\xA6rn \xE2\x99\x9E", "utf8");  // a UTF-8 name: "lærn ♞"
  struct Case {
    const char* name;
    long long size;
    bool present;
  } cases[] = {
      {"six", 6, true},
      {"l\xC3\xA6rn \xE2\x99\x9E", 4, true},
      {"missing", -1, false},
  };
  for (const Case& c : cases) {
    const std::string path = Path(c.name);
    EXPECT_EQ(FileSize(path.c_str()), c.size) << c.name;
    for (FileAccess access : {FileAccess::Exists, FileAccess::Read, FileAccess::ReadWrite})
      EXPECT_EQ(CanAccess(path.c_str(), access), c.present) << c.name << " " << static_cast<int>(access);
  }
}

TEST_F(FileTest, RenameReplacesAnExistingFileAndKeepsItWhenTheSourceIsMissing) {
  Write("rbook.tmp", "fresh");
  Write("rbook", "stale, and longer");
  EXPECT_TRUE(RenameReplacing(Path("rbook.tmp").c_str(), Path("rbook").c_str()));
  EXPECT_EQ(Read("rbook"), "fresh");
  EXPECT_FALSE(fs::exists(Path("rbook.tmp")));
  EXPECT_FALSE(RenameReplacing(Path("rbook.tmp").c_str(), Path("rbook").c_str()));
  EXPECT_EQ(Read("rbook"), "fresh");
}

TEST_F(FileTest, CreateOnlyModeNeverOverwritesAndFlushedDataReachesTheFile) {
  Write("learn", "kept");
  EXPECT_EQ(OpenFileUtf8(Path("learn").c_str(), "w+x"), nullptr);
  EXPECT_EQ(Read("learn"), "kept");

  FILE* file = OpenFileUtf8(Path("new").c_str(), "w+x");
  ASSERT_NE(file, nullptr);
  fputs("data", file);
  EXPECT_EQ(fflush(file), 0);
  EXPECT_TRUE(FlushToDisk(file));
  fclose(file);
  EXPECT_EQ(Read("new"), "data");
}

// Learning files and books are binary: no byte may be translated on the way,
// neither line ends nor the byte a text mode would take for the end.
TEST_F(FileTest, FilesKeepEveryByte) {
  const std::string bytes("\n\r\n\x1a\0\xff\r", 7);
  FILE* file = OpenFileUtf8(Path("learn").c_str(), "w+x");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  fclose(file);
  EXPECT_EQ(Read("learn"), bytes);
  EXPECT_EQ(FileSize(Path("learn").c_str()), 7);
  for (const char* mode : {"r+", "rb", "r"}) {
    file = OpenFileUtf8(Path("learn").c_str(), mode);
    ASSERT_NE(file, nullptr) << mode;
    std::string back(16, '?');
    back.resize(fread(back.data(), 1, back.size(), file));
    fclose(file);
    EXPECT_EQ(back, bytes) << mode;
  }
  file = OpenFileUtf8(Path("log").c_str(), "a");
  ASSERT_NE(file, nullptr);
  fputs("line\n", file);
  fclose(file);
  EXPECT_EQ(Read("log"), "line\n");
}

TEST(ExecutablePathTest, NamesThisTestProgram) {
  const fs::path path = ExecutablePath();
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.stem(), "platform_tests");
  EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

}  // namespace
