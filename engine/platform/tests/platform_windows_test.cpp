// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows platform layer: standard input from a pipe, a file or nothing,
// standard output without CR, Ctrl-C in a console, the process id, the end of
// the program and the default directories. Standard input, the console and
// the end belong to the process, so those cases run in a child: this test
// program started again with "--child CASE", its standard input chosen by the
// test and its standard output a pipe the test reads.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "temp_folder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// --- The child's side: each case prints what it saw and ends with status 0 when all was right ---

// Reads until text has come, or the input ends or fails.
bool ReadExactly(const std::string& text) {
  std::string got;
  char buffer[64];
  while (got.size() < text.size()) {
    const long n = ReadStandardInput(buffer, static_cast<long>(std::min(sizeof buffer, text.size() - got.size())));
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  if (got == text) return true;
  printf("read \"%s\" where \"%s\" was expected\n", got.c_str(), text.c_str());
  return false;
}

bool AwaitInput() {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!StandardInputWaiting() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  return StandardInputWaiting();
}

bool AtTheEnd() {
  char byte;
  return AwaitInput() && ReadStandardInput(&byte, 1) == 0;
}

void Say(const char* line) {
  printf("%s\n", line);
  fflush(stdout);
}

int Fail(const char* why) {
  Say(why);
  return 1;
}

// Standard input is a pipe the test writes to step by step.
int PipeChild() {
  if (StandardInputWaiting()) return Fail("waiting before anything was written");
  Say("ready");
  if (!AwaitInput() || !ReadExactly("post\n") || !ReadExactly("hard\r\n")) return 1;
  if (StandardInputWaiting()) return Fail("waiting after all was read");
  Say("took");
  // The test now writes nothing once, then "quit", then closes the pipe.
  if (!ReadExactly("quit\n")) return Fail("an empty write ended the input");
  if (!AtTheEnd()) return Fail("no end after the pipe was closed");
  Say("done");
  return 0;
}

// Standard input is a file: its bytes as they are, then the end.
int FileChild() {
  if (!AwaitInput() || !ReadExactly("xboard\r\nquit\n") || !AtTheEnd()) return 1;
  Say("done");
  return 0;
}

// No standard input at all counts as empty input.
int NoInputChild() {
  if (!AtTheEnd()) return Fail("no end without standard input");
  Say("done");
  return 0;
}

// Lines reach the test with "\n" alone (every case's output is prepared so);
// the C runtime would add a CR.
int OutputChild() {
  printf("one\ntwo\n");
  fprintf(stderr, "three\n");
  return 0;
}

// Ctrl-C in a console of the child's own: recorded while armed, then ignored,
// and never the end of the program.
int InterruptChild() {
  FreeConsole();
  if (!AllocConsole()) return Fail("no console");
  auto control = [] {
    InterruptPending = false;
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) return false;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!InterruptPending && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    return InterruptPending.load();
  };
  ArmInterruptHandler();
  if (!control()) return Fail("an armed handler did not record Ctrl-C");
  if (control()) return Fail("the handler did not disarm itself");
  ArmInterruptHandler();
  IgnoreInterrupts();
  if (control()) return Fail("an ignored Ctrl-C was recorded");
  Say("done");
  return 0;
}

// Ends with a status of its own while the input reader waits on a pipe the
// test keeps open, a line still in the buffer of the file the test names.
int EndChild() {
  if (!AwaitInput() || !ReadExactly("quit\n")) return 1;
  FILE* file = fopen(getenv("VELMORA_TEST_END_FILE"), "wb");
  if (!file) return Fail("cannot open the file");
  fputs("Good bye!\n", file);
  EndProgram(7);
}

int RunChild(const std::string& name) {
  PrepareStandardOutput();
  struct Case {
    const char* name;
    int (*run)();
  } cases[] = {{"pipe", PipeChild},     {"file", FileChild},          {"none", NoInputChild},
               {"output", OutputChild}, {"interrupt", InterruptChild}, {"end", EndChild}};
  for (const Case& c : cases)
    if (name == c.name) return c.run();
  Say("no such case");
  return 2;
}

// --- The test's side ---

// A child running one case, with its standard output on a pipe.
class Child {
 public:
  // input becomes the child's standard input (it must be inheritable), or none.
  Child(const char* name, HANDLE input) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&output_, &write, &inherit, 0)) return;
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(program) + L"\" --child " + std::wstring(name, name + strlen(name));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = startup.hStdError = write;
    PROCESS_INFORMATION started = {};
    if (CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
      process_ = started.hProcess;
      CloseHandle(started.hThread);
    }
    CloseHandle(write);
  }
  ~Child() {
    if (process_) {
      TerminateProcess(process_, 99);
      CloseHandle(process_);
    }
    if (output_) CloseHandle(output_);
  }

  bool Started() const { return process_ != nullptr; }

  // Reads the child's output until it holds line, or the output ends.
  bool Await(const std::string& line) {
    while (output.find(line + "\n") == std::string::npos)
      if (!ReadMore()) return false;
    return true;
  }

  // Reads the rest of the output and returns the exit status.
  DWORD Finish() {
    while (ReadMore()) {
    }
    DWORD status = 99;
    if (WaitForSingleObject(process_, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process_, &status);
    return status;
  }

  std::string output;

 private:
  bool ReadMore() {
    char buffer[256];
    DWORD got = 0;
    if (!output_ || !ReadFile(output_, buffer, sizeof buffer, &got, nullptr) || got == 0) return false;
    output.append(buffer, got);
    return true;
  }

  HANDLE process_ = nullptr;
  HANDLE output_ = nullptr;
};

bool Write(HANDLE pipe, const std::string& text) {
  DWORD written = 0;
  return WriteFile(pipe, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
}

// A pipe for a child's standard input: the child inherits its read end, the
// test keeps the write end to itself.
bool InputPipe(HANDLE& read, HANDLE& write) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  if (!CreatePipe(&read, &write, &inherit, 0)) return false;
  SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
  return true;
}

TEST(StandardInputTest, FromAPipeWrittenStepByStep) {
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(InputPipe(read, write));
  Child child("pipe", read);
  CloseHandle(read);
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.Await("ready")) << child.output;
  ASSERT_TRUE(Write(write, "post\nhard\r\n"));
  ASSERT_TRUE(child.Await("took")) << child.output;
  EXPECT_TRUE(Write(write, ""));  // a zero-length write: the pipe stays open
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(Write(write, "quit\n"));
  CloseHandle(write);
  EXPECT_EQ(child.Finish(), 0u) << child.output;
  EXPECT_NE(child.output.find("done\n"), std::string::npos) << child.output;
}

TEST(StandardInputTest, FromAFileAndFromNothing) {
  const test_support::TempFolder folder("velmora-input");
  const fs::path commands = folder.path() / "commands";
  std::ofstream(commands, std::ios::binary) << "xboard\r\nquit\n";
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE file = CreateFileW(commands.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  Child fromFile("file", file);
  CloseHandle(file);
  EXPECT_EQ(fromFile.Finish(), 0u) << fromFile.output;

  Child fromNothing("none", nullptr);
  EXPECT_EQ(fromNothing.Finish(), 0u) << fromNothing.output;
}

TEST(StandardOutputTest, LinesEndInLineFeedAloneAlsoOnStandardError) {
  Child child("output", nullptr);
  EXPECT_EQ(child.Finish(), 0u);
  EXPECT_EQ(child.output, "one\ntwo\nthree\n") << "standard output, then standard error";
}

TEST(InterruptTest, CtrlCIsRecordedOnceWhileArmedAndNeverEndsTheProgram) {
  Child child("interrupt", nullptr);
  EXPECT_EQ(child.Finish(), 0u) << child.output;
  EXPECT_NE(child.output.find("done\n"), std::string::npos) << child.output;
}

TEST(ProcessTest, EndProgramFlushesAndEndsWithItsStatusWhileTheReaderWaits) {
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(InputPipe(read, write));
  const test_support::TempFolder folder("velmora-end");
  const fs::path file = folder.path() / "written";
  SetEnvironmentVariableW(L"VELMORA_TEST_END_FILE", file.c_str());
  Child child("end", read);
  SetEnvironmentVariableW(L"VELMORA_TEST_END_FILE", nullptr);
  CloseHandle(read);
  ASSERT_TRUE(child.Started());
  EXPECT_TRUE(Write(write, "quit\n"));  // the pipe stays open, as a GUI keeps it
  EXPECT_EQ(child.Finish(), 7u) << child.output;
  EXPECT_EQ(folder.read("written"), "Good bye!\n");
  CloseHandle(write);
}

TEST(ProcessTest, ProcessIdIsTheSystems) { EXPECT_EQ(ProcessId(), static_cast<int>(GetCurrentProcessId())); }

// The file this process makes to find whether a folder takes files.
std::string ProbeName() { return "velmora-" + std::to_string(GetCurrentProcessId()) + ".tmp"; }

// What an unpacked folder needs: the books beside the program, and a new
// learning file beside it too when the folder takes files (else in the user's
// local application data).
TEST(DirectoriesTest, DataBesideTheProgramAndLearningThereOrInTheUsersFolder) {
  const std::string program = ExecutablePath();
  const std::string folder = program.substr(0, program.find_last_of('\\'));
  EXPECT_EQ(DefaultDataDirectories(), std::vector<std::string>{folder});
  char local[MAX_PATH];
  ASSERT_GT(GetEnvironmentVariableA("LOCALAPPDATA", local, MAX_PATH), 0u);
  EXPECT_EQ(DefaultLearnDirectories(), (std::vector<std::string>{folder, std::string(local) + "\\velmora"}));
  // Only this process's own probe is looked for: tests running beside this one
  // make and remove files in the same folder.
  const fs::path probe = fs::path(program).parent_path() / ProbeName();
  ASSERT_FALSE(fs::exists(probe));
  EXPECT_EQ(NewLearnDirectory(), folder) << "the test program's folder takes files";
  EXPECT_FALSE(fs::exists(probe)) << "the probe of the folder leaves nothing behind";
}

// A program folder that takes no files (one of Program Files, say) sends a new
// learning file to LOCALAPPDATA\velmora, made when missing. The folder is made
// to refuse the probe by a folder already standing where the probe file would
// be made; a probe of another name would take the program's folder and fail
// this test.
TEST(DirectoriesTest, NewLearningFileGoesToLocalApplicationDataWhenTheProgramsFolderTakesNone) {
  const fs::path beside = fs::path(ExecutablePath()).parent_path();
  const fs::path blocker = beside / ProbeName();
  const test_support::TempFolder localFolder("velmora-local");
  const fs::path local = localFolder.path();
  char saved[MAX_PATH];
  const DWORD savedLength = GetEnvironmentVariableA("LOCALAPPDATA", saved, MAX_PATH);
  ASSERT_TRUE(fs::create_directory(blocker));
  SetEnvironmentVariableA("LOCALAPPDATA", local.string().c_str());

  const std::string expected = local.string() + "\\velmora";
  EXPECT_EQ(NewLearnDirectory(), expected) << "made when missing";
  EXPECT_TRUE(fs::is_directory(local / "velmora"));
  EXPECT_EQ(NewLearnDirectory(), expected) << "taken as it is when there";
  SetEnvironmentVariableA("LOCALAPPDATA", nullptr);
  EXPECT_EQ(NewLearnDirectory(), "") << "no folder of the user's: the current directory takes the file";

  SetEnvironmentVariableA("LOCALAPPDATA", savedLength > 0 && savedLength < MAX_PATH ? saved : nullptr);
  fs::remove(blocker);
}

}  // namespace

// The test program, or one of its children.
int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--child") == 0) return RunChild(argv[2]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
