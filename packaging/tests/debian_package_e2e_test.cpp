// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package "make package" built, unpacked into a scratch root as
// dpkg would install it: its layout and control fields, and the engine and the
// adapter run from there, the engine finding its books and ECO file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "installed_tree.h"

namespace {

namespace fs = std::filesystem;

const std::string Package = DEBIAN_PACKAGE;
const std::string Version = PACKAGE_VERSION;

#ifdef DPKG_DEB_PROGRAM
const std::string DpkgDeb = DPKG_DEB_PROGRAM;
#else
const std::string DpkgDeb;
#endif

EngineResult DpkgDebRun(std::vector<std::string> arguments) {
  EngineRun run;
  run.program = DpkgDeb;
  run.arguments = std::move(arguments);
  return RunEngine("", run);
}

class DebianPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DpkgDeb.empty()) GTEST_SKIP() << "dpkg-deb is not installed";
    ASSERT_TRUE(fs::exists(Package)) << Package << " is missing: 'make package' builds it";
    const EngineResult unpacked = DpkgDebRun({"-x", Package, root()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.errors;
  }

  std::string root() const { return scratch.file("root"); }

  test_support::TempFolder scratch;  // the scratch root, a working directory and a state folder
};

TEST_F(DebianPackageTest, HoldsProgramsDataPagesAndCopyright) {
  ExpectFiles(root(), {
      "usr/games/velmora", "usr/games/velmoraf", "usr/games/enginewrap",
      "usr/share/velmora/pbook.velmora", "usr/share/velmora/sbook.velmora", "usr/share/velmora/eco.velmora",
      "usr/share/man/man6/velmora.6.gz", "usr/share/man/man6/enginewrap.6.gz",
      "usr/share/doc/velmora/copyright", "usr/share/doc/velmora/changelog.gz",
      "usr/share/doc/velmora/LICENSES.md", "usr/share/doc/velmora/examples/enginewrap.toml",
  });
  ExpectSecondBuildPageLink(root() + "/usr/share/man/man6");
  EXPECT_FALSE(fs::exists(root() + "/usr/bin")) << "the programs belong in /usr/games";
}

// The copyright file names the program's license, with the pointer Debian
// wants to its text, and the data's.
TEST_F(DebianPackageTest, CopyrightNamesTheLicenses) {
  std::ifstream file(root() + "/usr/share/doc/velmora/copyright");
  std::stringstream text;
  text << file.rdbuf();
  const std::string copyright = text.str();
  for (const char* expected :
       {"Files: *\nCopyright: 2026 the velmora developers\nLicense: GPL-3.0-or-later\n",
        "\nLicense: GPL-3.0-or-later\n This program is free software", "\"/usr/share/common-licenses/GPL-3\"",
        "Files: data/sbook.velmora\nCopyright: 2026 the velmora developers\nLicense: CC0-1.0\n",
        "\nLicense: CC0-1.0\n To the extent possible under law"}) {
    EXPECT_NE(copyright.find(expected), std::string::npos) << expected << "\nnot in\n" << copyright;
  }
}

struct ControlField {
  const char* name;
  std::string value;
};

TEST_F(DebianPackageTest, ControlFieldsNameThePackage) {
  for (const ControlField& field : {ControlField{"Package", "velmora\n"}, ControlField{"Version", Version + "\n"},
                                    ControlField{"Section", "games\n"}}) {
    EXPECT_EQ(DpkgDebRun({"-f", Package, field.name}).output, field.value) << field.name;
  }
  // No made-up mail address, and a description that names both protocols.
  EXPECT_EQ(DpkgDebRun({"-f", Package, "Maintainer"}).output, "The velmora developers\n");
  const std::string description = DpkgDebRun({"-f", Package, "Description"}).output;
  EXPECT_EQ(description.rfind("chess engine for xboard and UCI GUIs", 0), 0u) << description;
  // The adapter's regular expressions come from a shared library the package depends on.
  EXPECT_NE(DpkgDebRun({"-f", Package, "Depends"}).output.find("libre2"), std::string::npos);
}

TEST_F(DebianPackageTest, EngineVersionIsThePackageVersion) {
  EngineRun run;
  run.program = root() + "/usr/games/velmora";
  run.arguments = {"-v"};
  EXPECT_EQ(RunEngine("", run).output, "Velmora Q" + Version + "\n");
}

TEST_F(DebianPackageTest, EngineFindsItsBooksAndEcoFile) {
  fs::create_directory(scratch.file("elsewhere"));
  const std::string state = scratch.file("state");
  const std::string report = StartReport(root() + "/usr/games/velmora", scratch.file("elsewhere"), state);
  ExpectDataFilesFrom(report, root() + "/usr/share/velmora");
  EXPECT_NE(report.find("learning file " + state + "/velmora/learn.velmora, 262144 bytes\n"), std::string::npos)
      << report;
}

// A GUI starts a copy of the adapter with its own configuration beside it.
TEST_F(DebianPackageTest, AdapterCopyRunsThePackagedEngine) {
  const std::string adapter = scratch.file("engine-a");
  fs::copy_file(root() + "/usr/games/enginewrap", adapter);
  std::ofstream(scratch.file("engine-a.toml"))
      << "[general]\ncommand = \"'" << root() << "/usr/games/velmora' -l-\"\n";
  EngineRun run;
  run.program = adapter;
  run.directory = scratch.path().string();
  const EngineResult result = RunEngine("quit\n", run);
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.output.rfind("Velmora Q" + Version + "\n", 0), 0u) << result.output;
}

}  // namespace
