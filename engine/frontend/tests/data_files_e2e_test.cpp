// SPDX-License-Identifier: GPL-3.0-or-later
// Locating the data files: options, environment variables, the current
// directory, learning-file creation, and the report lines.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "board/position.h"
#include "dialogue.h"
#include "small_disk.h"

namespace {

class DataFilesTest : public EngineTest {
 protected:
  // The start-up output of a run in the test directory with these options and variables.
  std::string Start(std::vector<std::string> arguments, std::vector<std::pair<std::string, std::string>> environment = {}) {
    EngineRun run;
    run.arguments = std::move(arguments);
    run.environment = std::move(environment);
    run.directory = directory.path().string();
    const EngineResult result = RunEngine("", run);
    EXPECT_EQ(result.status, 0);
    const size_t end = result.output.find('\n', result.output.find(StartLineBegin));
    return result.output.substr(0, end == std::string::npos ? end : end + 1);
  }

  test_support::TempFolder other;  // a data directory that is not the current one
};

TEST_F(DataFilesTest, BooksAndEcoFileInTheCurrentDirectoryAreReportedInOrder) {
  directory.write("pbook.velmora", std::string(3000, 'p'));
  directory.write("sbook.velmora", std::string(2100, 's'));
  directory.write("eco.velmora", "[A00 \"x\"]\n");
  EXPECT_EQ(Start({"-l-"}),
            "Velmora Q12\n"
            "primary book ./pbook.velmora, 3000 bytes\n"
            "secondary book ./sbook.velmora, 2100 bytes\n"
            "eco file ./eco.velmora, 10 bytes\n"
            "tellics set 1 Velmora Q12, 820 kB hashtable, 2/2 kB P/S opening book\n");
}

// The last key of the secondary book is that of its last whole record, so a
// book with a cut-off tail still finds the moves of its last position.
TEST_F(DataFilesTest, SecondaryBookWithACutOffTailKeepsItsLastRecord) {
  SetPosition(StartFen);
  const uint32_t start = Current().HashKey;
  auto record = [](uint32_t key, uint16_t code) {
    std::string bytes;
    for (int i = 0; i < 4; i++) bytes += static_cast<char>(key >> (8 * i));
    bytes += static_cast<char>(code & 0xFF);
    bytes += static_cast<char>(code >> 8);
    return bytes;
  };
  const uint16_t e2e4 = 35 * 256 + 55;
  directory.write("sbook.velmora", record(1, e2e4) + record(start, e2e4) + std::string(3, '\0'));
  const std::string text = Dialogue(Run("xboard\nbk\n", {"-l-"}).output);
  const size_t secondary = text.find(" secondary book moves\n");
  ASSERT_NE(secondary, std::string::npos) << text;
  EXPECT_NE(text.find("Pe2-e4", secondary), std::string::npos) << text;
}

TEST_F(DataFilesTest, OneMissingBookIsNamed) {
  directory.write("pbook.velmora", "x");
  EXPECT_NE(Start({"-l-"}).find("\ntelluser Velmora: Cannot open [sbook.velmora]\nsearched for sbook.velmora in ., "),
            std::string::npos);
  EXPECT_NE(Start({"-l-", "-x-"}).find("\nCannot open [sbook.velmora]\nsearched for sbook.velmora in ., "),
            std::string::npos);
}

// After the message on missing books, a plain line (no message box for an
// xboard client) says where they were looked for: the folder an option or a
// variable names, else the current one and the program's defaults.
TEST_F(DataFilesTest, MissingBooksAreFollowedByTheFoldersSearched) {
  test_support::TempFolder third;
  const std::string named = other.path().string(), variable = third.path().string();
  const std::string both = "Cannot open both [sbook.velmora] and [pbook.velmora]\n";
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    std::string lines;
  } cases[] = {
      {{"-l-", "-P", named, "-S", named}, {}, "telluser Velmora: " + both + "searched for the books in " + named},
      {{"-l-", "-x-", "-P", named},
       {{"VELMORASBOOKDIR", variable}},
       both + "searched for sbook.velmora in " + variable + "; for pbook.velmora in " + named},
      {{"-l-", "-S", named},
       {{"VELMORAPBOOKDIR", named}},
       "telluser Velmora: " + both + "searched for the books in " + named},
  };
  for (const auto& c : cases) {
    const std::string start = Start(c.arguments, c.environment);
    EXPECT_NE(start.find("\n" + c.lines + "\n" + StartLineBegin), std::string::npos) << start;
  }
  // The defaults: the current folder first, then at least one of the program's.
  const std::string start = Start({"-l-"});
  const std::string searched = "\nsearched for the books in ., ";
  const size_t at = start.find(searched);
  ASSERT_NE(at, std::string::npos) << start;
  EXPECT_GT(start.find('\n', at + searched.size()), at + searched.size()) << start;
}

TEST_F(DataFilesTest, EnvironmentVariablesNameTheDirectories) {
  other.write("pbook.velmora", "pp");
  other.write("sbook.velmora", "ssssss");
  other.write("eco.velmora", "e");
  other.write("learn.velmora", std::string(800, '\0'));
  const std::string start = Start({}, {{"VELMORAPBOOKDIR", other.path().string()},
                                       {"VELMORASBOOKDIR", other.path().string()},
                                       {"VELMORAECODIR", other.path().string()},
                                       {"VELMORALEARNDIR", other.path().string()}});
  EXPECT_EQ(start,
            "Velmora Q12\n"
            "primary book " + other.file("pbook.velmora") + ", 2 bytes\n"
            "secondary book " + other.file("sbook.velmora") + ", 6 bytes\n"
            "learning file " + other.file("learn.velmora") + ", 800 bytes\n"
            "eco file " + other.file("eco.velmora") + ", 1 bytes\n"
            "tellics set 1 Velmora Q12, 820 kB hashtable, 0/0 kB P/S opening book\n");
  EXPECT_FALSE(directory.exists("learn.velmora"));
}

TEST_F(DataFilesTest, OptionsWinOverEnvironmentVariablesAndTheCurrentDirectory) {
  other.write("pbook.velmora", "other");
  directory.write("pbook.velmora", "current");
  test_support::TempFolder third;
  third.write("pbook.velmora", "third!");
  const std::string start = Start({"-l-", "-P", other.path().string()}, {{"VELMORAPBOOKDIR", third.path().string()}});
  EXPECT_NE(start.find("primary book " + other.file("pbook.velmora") + ", 5 bytes\n"), std::string::npos) << start;
  EXPECT_NE(Start({"-l-"}, {{"VELMORAPBOOKDIR", third.path().string()}}).find("primary book " + third.file("pbook.velmora")),
            std::string::npos);
}

TEST_F(DataFilesTest, LearningFileOfAnotherDirectoryIsCreatedInTheCurrentOne) {
  for (const char* option : {"-L", "env"}) {
    test_support::TempFolder empty;
    const std::string start = std::string(option) == "-L" ? Start({"-L", empty.path().string()})
                                                          : Start({}, {{"VELMORALEARNDIR", empty.path().string()}});
    EXPECT_NE(start.find("telluser Velmora: created learn file ./learn.velmora\n"
                         "learning file ./learn.velmora, 262144 bytes\n"),
              std::string::npos)
        << start;
    EXPECT_FALSE(empty.exists("learn.velmora"));
    EXPECT_EQ(directory.read("learn.velmora").size(), 262144u);
    std::filesystem::remove(directory.file("learn.velmora"));
  }
}

// A learning file already in the current directory holds what earlier runs
// learnt: it is used, never emptied, when the named directory has none.
TEST_F(DataFilesTest, ExistingLearningFileInTheCurrentDirectoryIsKept) {
  const std::string learnt(4096, '\x5a');
  directory.write("learn.velmora", learnt);
  test_support::TempFolder empty;
  const std::string start = Start({"-L", empty.path().string()});
  EXPECT_EQ(start.find("created learn file"), std::string::npos) << start;
  EXPECT_NE(start.find("learning file ./learn.velmora, 4096 bytes\n"), std::string::npos) << start;
  EXPECT_EQ(directory.read("learn.velmora"), learnt);
}

// When nothing names the learning file's directory and no default holds one,
// a new one goes to the user's state folder, which is made when missing; a
// directory named by an option, a file in the current directory, or a state
// folder that cannot be made keep it in the current directory.
TEST_F(DataFilesTest, NewLearningFileGoesToTheUserStateFolder) {
  if (program_under_test::windows()) GTEST_SKIP() << "the user's state folder of these variables is POSIX's";
  const std::string state = other.file("state"), home = other.file("home");
  const std::string stateFile = state + "/velmora/learn.velmora";
  const std::string homeFile = home + "/.local/state/velmora/learn.velmora";
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;
    bool learntHere;       // a learning file lies in the current directory at the start
    std::string expected;  // the learning file's path in the report
    bool created;
  } cases[] = {
      {{}, {{"XDG_STATE_HOME", state}, {"HOME", home}}, false, stateFile, true},
      {{}, {{"XDG_STATE_HOME", state}}, false, stateFile, false},  // the second run finds it
      {{}, {{"HOME", home}}, false, homeFile, true},
      {{}, {{"XDG_STATE_HOME", "relative"}, {"HOME", home}}, false, homeFile, false},
      {{"-L", other.file("empty")}, {{"XDG_STATE_HOME", state}}, false, "./learn.velmora", true},
      {{}, {{"XDG_STATE_HOME", state}}, true, "./learn.velmora", false},
      {{}, {{"XDG_STATE_HOME", "/proc/velmora-state"}}, false, "./learn.velmora", true},
  };
  std::filesystem::create_directory(other.file("empty"));
  for (const Case& c : cases) {
    if (c.learntHere) directory.write("learn.velmora", std::string(262144, '\0'));
    const std::string start = Start(c.arguments, c.environment);
    const std::string report = "learning file " + c.expected + ", 262144 bytes\n";
    const std::string created = "telluser Velmora: created learn file " + c.expected + "\n";
    EXPECT_NE(start.find(c.created ? created + report : report), std::string::npos) << c.expected << "\n" << start;
    if (!c.created) {
      EXPECT_EQ(start.find("created learn file"), std::string::npos) << start;
    }
    EXPECT_EQ(directory.exists("learn.velmora"), c.expected == "./learn.velmora") << start;
    std::filesystem::remove(directory.file("learn.velmora"));
  }
  EXPECT_FALSE(std::filesystem::exists(other.file("empty/learn.velmora")));
}

// A directory nobody may write to, even the superuser.
TEST_F(DataFilesTest, LearningIsSwitchedOffWhenNoFileCanBeCreated) {
  if (program_under_test::windows()) GTEST_SKIP() << "/proc is a folder of Linux";
  EngineRun run;
  run.directory = "/proc";
  const EngineResult result = RunEngine("about\n", run);
  EXPECT_NE(result.output.find("telluser Velmora: cannot open learn file\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(" Learning .............. off\n"), std::string::npos);
  EXPECT_EQ(result.output.find("created learn file"), std::string::npos);
}

// A full disk: the new learning file cannot be written, which is said, and no
// cut-short file is left behind; the engine plays on without learning.
TEST_F(DataFilesTest, LearningFileOnAFullDisk) {
  // Under Wine the program's plain writes to the full tmpfs were not reported as
  // failing (the file was left empty, no error came back), so this checks Wine.
  if (program_under_test::windows()) GTEST_SKIP() << "Wine does not report the full Linux disk to plain writes";
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to fill (mounting needs root)";
  disk.Fill();
  EngineRun run;
  run.directory = disk.Path();
  const EngineResult result = RunEngine("xboard\ndepth 2\ngo\n", run);
  EXPECT_EQ(result.status, 0);
  for (const char* line : {"telluser Velmora: cannot write learn file ./learn.velmora (No space left on device)\n",
                           "telluser Velmora: cannot open learn file\n"})
    EXPECT_NE(result.output.find(line), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("my move is "), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(disk.File("learn.velmora")));
}

// A full disk in the user's state folder: the message names the file that
// could not be written there, and the file is made in the current directory.
TEST_F(DataFilesTest, LearningFileOnAFullStateFolderIsNamedAndMadeHere) {
  if (program_under_test::windows()) GTEST_SKIP() << "the user's state folder of these variables is POSIX's";
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to fill (mounting needs root)";
  std::filesystem::create_directory(disk.File("velmora"));
  disk.Fill();
  const std::string start = Start({}, {{"XDG_STATE_HOME", disk.Path()}});
  EXPECT_NE(start.find("telluser Velmora: cannot write learn file " + disk.File("velmora/learn.velmora") +
                       " (No space left on device)\n"
                       "telluser Velmora: created learn file ./learn.velmora\n"
                       "learning file ./learn.velmora, 262144 bytes\n"),
            std::string::npos)
      << start;
  EXPECT_FALSE(std::filesystem::exists(disk.File("velmora/learn.velmora")));
  EXPECT_EQ(directory.read("learn.velmora").size(), 262144u);
}

// A log that meets a full disk is closed, which is said once; the engine
// plays on.
TEST_F(DataFilesTest, LogOnAFullDiskIsClosedWithOneMessage) {
  if (program_under_test::windows()) GTEST_SKIP() << "Wine does not report the full Linux disk to plain writes";
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small disk to fill (mounting needs root)";
  disk.Fill();
  EngineRun run;
  run.arguments = {"-l-", "-g", disk.File("engine.log")};
  run.directory = directory.path().string();
  const EngineResult result = RunEngine("xboard\nnew\npost\ndepth 3\ngo\nnew\nforce\ne2e4\ngo\n", run);
  EXPECT_EQ(result.status, 0);
  const std::string closed = "telluser Velmora: cannot write log file " + disk.File("engine.log") +
                             " (No space left on device); logging is off\n";
  const size_t at = result.output.find(closed);
  EXPECT_NE(at, std::string::npos) << result.output;
  EXPECT_EQ(result.output.find(closed, at + 1), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("my move is ", at), std::string::npos) << result.output;
}

// Data files removed or cut short by another program while the engine runs are
// named before the next search and no longer used; what is left of the learning
// file is not written to.
TEST_F(DataFilesTest, FilesRemovedOrCutShortWhileRunning) {
  for (const char* name : {"pbook.velmora", "sbook.velmora", "eco.velmora"})
    std::filesystem::copy_file(PROJECT_SOURCE_DIR "/data/" + std::string(name), directory.file(name));
  EngineRun run;
  run.directory = directory.path().string();
  EngineProcess engine(run);
  engine.Send("xboard\nnew\nforce\ndepth 2\ngo\n");
  ASSERT_TRUE(engine.WaitFor("1. ... ")) << engine.Output();
  const size_t mark = engine.Output().size();
  std::filesystem::resize_file(directory.file("pbook.velmora"), 0);
  std::filesystem::remove(directory.file("sbook.velmora"));
  std::filesystem::remove(directory.file("eco.velmora"));
  std::filesystem::resize_file(directory.file("learn.velmora"), 100);
  engine.Send("go\nabout\nquit\n");
  const EngineResult result = engine.Finish();
  EXPECT_EQ(result.status, 0);
  const std::string after = result.output.substr(mark);
  EXPECT_NE(after.find("telluser Velmora: primary book ./pbook.velmora was cut short while in use; it is no longer used\n"
                       "telluser Velmora: secondary book ./sbook.velmora was removed while in use; it is no longer used\n"
                       "telluser Velmora: ECO file ./eco.velmora was removed while in use; it is no longer used\n"
                       "telluser Velmora: learn file ./learn.velmora was cut short while in use; learning is off\n"),
            std::string::npos)
      << after;
  EXPECT_NE(after.find("my move is "), std::string::npos) << after;
  EXPECT_NE(after.find(" Learning .............. off\n"), std::string::npos) << after;
  EXPECT_EQ(directory.read("learn.velmora"), std::string(100, '\0'));
}

// An unpacked Windows folder: the program finds its books and ECO file beside
// itself from any current directory, and keeps its learning file there too.
TEST_F(DataFilesTest, UnpackedWindowsFolderWorksFromAnyCurrentDirectory) {
  if (!program_under_test::windows()) GTEST_SKIP() << "only the Windows build keeps its data beside the program";
  const std::filesystem::path folder = other.path() / "Velmora";
  std::filesystem::create_directory(folder);
  const std::filesystem::path program = folder / "velmora.exe";
  std::filesystem::copy_file(program_under_test::require(Velmora), program);
  other.write("Velmora/pbook.velmora", "pp");
  other.write("Velmora/sbook.velmora", "ssssss");
  const std::string eco = "[B20 \"Sicilian\"] e4 c5\n";
  other.write("Velmora/eco.velmora", eco);
  const std::string seen = program_under_test::program_view(folder) + "/";
  EngineRun run;
  run.program = program.string();
  run.directory = directory.path().string();
  EngineResult result = RunEngine("bk\nforce\ne2e4\nc7c5\nbk\n", run);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find("telluser Velmora: created learn file " + seen + "learn.velmora\n"
                               "primary book " + seen + "pbook.velmora, 2 bytes\n"
                               "secondary book " + seen + "sbook.velmora, 6 bytes\n"
                               "learning file " + seen + "learn.velmora, 262144 bytes\n"
                               "eco file " + seen + "eco.velmora, " + std::to_string(eco.size()) + " bytes\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find(" parsed 1 ECO records\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("\n B20 \"Sicilian\"\n"), std::string::npos) << result.output;
  EXPECT_EQ(other.read("Velmora/learn.velmora").size(), 262144u);
  EXPECT_FALSE(directory.exists("learn.velmora"));

  result = RunEngine("", run);
  EXPECT_NE(result.output.find("\nlearning file " + seen + "learn.velmora, 262144 bytes\n"), std::string::npos)
      << "the next run finds it\n" << result.output;
  EXPECT_EQ(result.output.find("created learn file"), std::string::npos) << result.output;
}

}  // namespace
