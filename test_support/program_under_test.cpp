// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_under_test.h"

#include "child_process.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace program_under_test {
namespace {

namespace fs = std::filesystem;

// An unset variable and one set to nothing both give empty text, so callers need only one test for
// "use the default".
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

fs::path find(const std::string& name) {
    std::string programs = variable("VELMORA_TEST_PROGRAMS");
    // A relative folder is fixed to the test's working folder here, so the path still holds for a
    // program started in another directory.
    fs::path folder = programs.empty() ? fs::path(VELMORA_BUILD_DIR) : fs::absolute(programs);
    // The bare name is tried first and wins when both exist; a folder of that name is passed over.
    for (const char* suffix : {"", ".exe"}) {
        fs::path candidate = folder / (name + suffix);
        if (fs::is_regular_file(candidate)) return candidate;
    }
    return {};
}

fs::path require(const std::string& name) {
    fs::path program = find(name);
    if (program.empty()) throw std::runtime_error("program under test " + name + " not found");
    return program;
}

std::vector<std::string> command(const fs::path& program) {
    std::vector<std::string> words;
    // Words are split at white space alone: quotes mean nothing, so no launcher word can hold a
    // space.
    std::istringstream launcher(variable("VELMORA_TEST_LAUNCHER"));
    std::string word;
    while (launcher >> word) words.push_back(words.empty() ? test_support::find_program(word) : word);
    words.push_back(program.string());
    return words;
}

bool windows() {
    return variable("VELMORA_TEST_PLATFORM") == "windows";
}

std::string program_view(const fs::path& path) {
    // Normalizing works on the text only and follows no links: /tmp/a/../b.txt becomes
    // Z:\tmp\b.txt for a Windows program.
    std::string text = fs::absolute(path).lexically_normal().string();
    if (!windows()) return text;
    // Wine's drive Z: is the Linux root folder.
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return "Z:" + text;
}

}  // namespace program_under_test
