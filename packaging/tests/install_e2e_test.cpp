// SPDX-License-Identifier: GPL-3.0-or-later
// "cmake --install" into a folder of one's own: the three programs, their data,
// pages and notes, and an engine that finds its data from any directory, also
// after the whole folder has been moved, and keeps its learning file in the
// user's state folder.
#include <filesystem>
#include <string>

#include "installed_tree.h"

namespace {

namespace fs = std::filesystem;

class InstallTest : public ::testing::Test {
 protected:
  // Installs the build tree into `prefix`.
  void Install(const std::string& prefix) {
    EngineRun run;
    run.program = CMAKE_PROGRAM;
    run.arguments = {"--install", BUILD_DIRECTORY, "--prefix", prefix};
    const EngineResult result = RunEngine("", run);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
  }

  test_support::TempFolder scratch;  // holds the install, a working directory and a state folder
};

TEST_F(InstallTest, InstallsProgramsDataPagesAndNotes) {
  const std::string prefix = scratch.file("prefix");
  Install(prefix);
  ExpectFiles(prefix, {
      "bin/velmora", "bin/velmoraf", "bin/enginewrap",
      "share/velmora/pbook.velmora", "share/velmora/sbook.velmora", "share/velmora/eco.velmora",
      "share/man/man6/velmora.6.gz", "share/man/man6/enginewrap.6.gz",
      "share/doc/velmora/copyright", "share/doc/velmora/LICENSES.md", "share/doc/velmora/COPYING-eco.txt",
      "share/doc/velmora/examples/enginewrap.toml",
  });
  ExpectSecondBuildPageLink(prefix + "/share/man/man6");
  for (const char* program : {"velmora", "velmoraf", "enginewrap"}) {
    const fs::perms mode = fs::status(prefix + "/bin/" + program).permissions();
    EXPECT_NE(mode & fs::perms::others_exec, fs::perms::none) << program;
  }
}

TEST_F(InstallTest, EngineFindsItsDataFromAnyDirectoryAlsoAfterAMove) {
  const std::string prefix = scratch.file("prefix");
  Install(prefix);
  fs::create_directory(scratch.file("elsewhere"));
  const std::string state = scratch.file("state");
  const std::string report = StartReport(prefix + "/bin/velmora", scratch.file("elsewhere"), state);
  ExpectDataFilesFrom(report, prefix + "/share/velmora");
  EXPECT_NE(report.find("created learn file " + state + "/velmora/learn.velmora\n"), std::string::npos) << report;

  const std::string moved = scratch.file("moved");
  fs::rename(prefix, moved);
  ExpectDataFilesFrom(StartReport(moved + "/bin/velmora", scratch.file("elsewhere"), state), moved + "/share/velmora");
  ExpectDataFilesFrom(StartReport(moved + "/bin/velmoraf", scratch.file("elsewhere"), state), moved + "/share/velmora");
}

}  // namespace
