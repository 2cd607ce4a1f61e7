// The POSIX platform layer: standard input through a pipe, the interrupt
// signal, file permissions and the process id.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/platform.h"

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
  const fs::path book = fs::temp_directory_path() / ("velmora-platform-read-only-" + std::to_string(getpid()));
  std::ofstream(book) << "x";
  fs::permissions(book, fs::perms::owner_read);
  EXPECT_TRUE(CanAccess(book.c_str(), FileAccess::Read));
  EXPECT_FALSE(CanAccess(book.c_str(), FileAccess::ReadWrite));
  fs::remove(book);
}

TEST(ProcessTest, ProcessIdIsTheSystems) { EXPECT_EQ(ProcessId(), static_cast<int>(getpid())); }

}  // namespace
