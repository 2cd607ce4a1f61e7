// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX platform layer: standard input through a pipe, the interrupt
// signal, file permissions, the process id and the default directories.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "scratch_folder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Standard input is the read end of a pipe the test writes to.
class StandardInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(ends), 0);
    saved = dup(STDIN_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    close(ends[0]);
  }
  void TearDown() override {
    CloseWriter();
    dup2(saved, STDIN_FILENO);
    close(saved);
  }

  bool Write(const std::string& text) const {
    return write(ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  void CloseWriter() {
    if (ends[1] >= 0) close(ends[1]);
    ends[1] = -1;
  }
  static std::string Read(long size) {
    std::string text(static_cast<size_t>(size), '\0');
    const long n = ReadStandardInput(text.data(), size);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
  }

  int ends[2] = {-1, -1};
  int saved = -1;
};

TEST_F(StandardInputTest, WaitingFollowsWhatThePipeHolds) {
  EXPECT_FALSE(StandardInputWaiting()) << "nothing written yet";
  ASSERT_TRUE(Write("post\nhard\n"));
  EXPECT_TRUE(StandardInputWaiting());
  EXPECT_EQ(Read(5), "post\n") << "a read takes at most the size asked for";
  EXPECT_TRUE(StandardInputWaiting()) << "the rest still waits";
  EXPECT_EQ(Read(64), "hard\n");
  EXPECT_FALSE(StandardInputWaiting());
  CloseWriter();
  EXPECT_TRUE(StandardInputWaiting()) << "at the end of input a read does not wait either";
  char byte;
  EXPECT_EQ(ReadStandardInput(&byte, 1), 0);
}

// A signal arriving while the read waits (a handler installed without
// SA_RESTART) must not end the input: the read is retried.
TEST_F(StandardInputTest, AnInterruptingSignalIsNotTheEndOfInput) {
  struct sigaction action = {}, previous = {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  const pthread_t reader = pthread_self();
  std::thread writer([&] {
    std::this_thread::sleep_for(200ms);
    pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(200ms);
    Write("quit\n");
  });
  const std::string text = Read(64);
  writer.join();
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(text, "quit\n");
}

TEST(InterruptTest, AnArmedHandlerRecordsOneInterruptThenIgnoresThem) {
  InterruptPending = false;
  ArmInterruptHandler();
  raise(SIGINT);
  EXPECT_TRUE(InterruptPending);
  InterruptPending = false;
  raise(SIGINT);  // the handler disarmed itself: the process goes on
  EXPECT_FALSE(InterruptPending);
  ArmInterruptHandler();
  IgnoreInterrupts();
  raise(SIGINT);
  EXPECT_FALSE(InterruptPending);
}

TEST(FileAccessTest, AReadOnlyFileIsReadableButNotWritable) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  const test_support::TempFolder folder("velmora-platform");
  const fs::path book = folder.path() / "read-only";
  std::ofstream(book) << "x";
  fs::permissions(book, fs::perms::owner_read);
  EXPECT_TRUE(CanAccess(book.c_str(), FileAccess::Read));
  EXPECT_FALSE(CanAccess(book.c_str(), FileAccess::ReadWrite));
}

TEST(ProcessTest, ProcessIdIsTheSystems) { EXPECT_EQ(ProcessId(), static_cast<int>(getpid())); }

TEST(ProcessTest, EndProgramFlushesAndEndsWithItsStatus) {
  const auto end = [] {
    setvbuf(stderr, nullptr, _IOFBF, 4096);
    fputs("Good bye!\n", stderr);
    EndProgram(7);
  };
  EXPECT_EXIT(end(), ::testing::ExitedWithCode(7), "^Good bye!\n$");
}

// The default directories: the data beside the executable's own folder first,
// then the one the build configured; the learning file in the configured
// directory, then in the user's state folder.
TEST(DefaultDirectoriesTest, DataBesideTheExecutableComesBeforeTheConfiguredFolder) {
  const fs::path executable = ExecutablePath();
  const std::vector<std::string> directories = DefaultDataDirectories();
  ASSERT_FALSE(directories.empty());
  EXPECT_EQ(directories.front(), (executable.parent_path().parent_path() / "share/velmora").string());
  EXPECT_EQ(directories.back(), VELMORA_DATA_DIR);
}

// Sets or clears the two variables for one test and restores them after it.
class StateFolderTest : public FileTest {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_STATE_HOME", "HOME"})
      if (const char* value = getenv(name)) saved.emplace_back(name, value);
  }
  void TearDown() override {
    unsetenv("XDG_STATE_HOME");
    unsetenv("HOME");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  }
  static void Set(const char* name, const std::string& value) {
    if (value.empty()) unsetenv(name);
    else setenv(name, value.c_str(), 1);
  }

  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(StateFolderTest, LearningFileFolderFollowsTheVariables) {
  struct Case {
    std::string stateHome, home;  // "" leaves the variable unset
    std::string folder;            // the user's state folder, "" when there is none
  } cases[] = {
      {Path("state"), Path("home"), Path("state") + "/velmora"},
      {"", Path("home"), Path("home") + "/.local/state/velmora"},
      {"relative/state", Path("home"), Path("home") + "/.local/state/velmora"},  // only an absolute path counts
      {"", "", ""},
      {"", "relative", ""},
  };
  for (const Case& c : cases) {
    Set("XDG_STATE_HOME", c.stateHome);
    Set("HOME", c.home);
    std::vector<std::string> expected = {VELMORA_LEARN_DIR};
    if (!c.folder.empty()) expected.push_back(c.folder);
    EXPECT_EQ(DefaultLearnDirectories(), expected) << c.stateHome << " / " << c.home;
    EXPECT_FALSE(fs::exists(Path("state")) || fs::exists(Path("home"))) << "looking makes no folder";

    EXPECT_EQ(NewLearnDirectory(), c.folder) << c.stateHome << " / " << c.home;
    if (!c.folder.empty()) {
      EXPECT_TRUE(fs::is_directory(c.folder)) << "made with its parents";
      EXPECT_EQ(fs::status(c.folder).permissions() & fs::perms::all, fs::perms::owner_all) << "private to the user";
    }
    fs::remove_all(Path("state"));
    fs::remove_all(Path("home"));
  }
}

TEST_F(StateFolderTest, NoNewLearningFileFolderWhereNoneCanBeMade) {
  Write("file", "not a folder");
  Set("XDG_STATE_HOME", Path("file"));
  EXPECT_EQ(NewLearnDirectory(), "");
  Set("XDG_STATE_HOME", "/proc/velmora-state");  // not even the superuser makes folders there
  EXPECT_EQ(NewLearnDirectory(), "");
}

}  // namespace
