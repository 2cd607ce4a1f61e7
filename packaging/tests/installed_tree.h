// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the tests of an installed tree (cmake --install, or the Debian
// package unpacked): what must lie where, and the engine started from it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine_process.h"
#include "temp_folder.h"

// Checks that each of `paths`, relative to `root`, is there.
inline void ExpectFiles(const std::string& root, const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    EXPECT_TRUE(std::filesystem::exists(root + "/" + path)) << path << " is missing under " << root;
}

// The velmoraf page is a link to the engine's page beside it.
inline void ExpectSecondBuildPageLink(const std::string& pages) {
  const std::filesystem::path link = pages + "/velmoraf.6.gz";
  ASSERT_TRUE(std::filesystem::is_symlink(link)) << link;
  EXPECT_EQ(std::filesystem::read_symlink(link), "velmora.6.gz");
}

// What `program` prints when started in `directory` with the user's state
// folder `state` and told to quit at once.
inline std::string StartReport(const std::string& program, const std::string& directory, const std::string& state) {
  EngineRun run;
  run.program = program;
  run.directory = directory;
  run.environment = {{"XDG_STATE_HOME", state}};
  const EngineResult result = RunEngine("quit\n", run);
  EXPECT_EQ(result.status, 0) << result.output << result.errors;
  return result.output;
}

// The three report lines of data files found in `data`.
inline void ExpectDataFilesFrom(const std::string& report, const std::string& data) {
  for (const char* line : {"primary book %s/pbook.velmora, ", "secondary book %s/sbook.velmora, ",
                           "eco file %s/eco.velmora, "}) {
    std::string expected = line;
    expected.replace(expected.find("%s"), 2, data);
    EXPECT_NE(report.find(expected), std::string::npos) << expected << "\nnot in\n" << report;
  }
  EXPECT_EQ(report.find("Cannot open"), std::string::npos) << report;
}
