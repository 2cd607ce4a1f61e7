// SPDX-License-Identifier: GPL-3.0-or-later
// Which programs the end-to-end tests start, and how. These tests are Linux
// programs that drive the real programs over pipes; by default they start the
// programs of their own build directly. Three environment variables point the
// same tests at another build of the programs, such as the Windows build under
// Wine (make test-windows sets them):
//   VELMORA_TEST_PROGRAMS  a build folder that holds the programs under test by
//                          the same relative names; a Windows program there is
//                          found with its ".exe" suffix
//   VELMORA_TEST_LAUNCHER  words put before every program under test, e.g. "wine"
//   VELMORA_TEST_PLATFORM  "windows" when the programs under test are Windows
//                          programs; a test that only makes sense on one
//                          platform asks windows() and skips itself on the other
// A Windows program under Wine sees the Linux file system as drive Z:, so a test
// names files and programs to it through program_view().
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace program_under_test {

// The program `name`, relative to the build folder ("enginewrap",
// "tests/enginewrap_mock_engine"); empty when that build has no such program.
std::filesystem::path find(const std::string& name);

// Like find, but a missing program is an error (std::runtime_error).
std::filesystem::path require(const std::string& name);

// The argument words that start `program`: the launcher's words, the first of
// them resolved through PATH, then the program's path.
std::vector<std::string> command(const std::filesystem::path& program);

// True when the programs under test are Windows programs.
bool windows();

// `path` (absolute, or relative to the test's working folder) as the programs
// under test name it: unchanged for Linux programs, Z:\... for Windows programs.
std::string program_view(const std::filesystem::path& path);

}  // namespace program_under_test
