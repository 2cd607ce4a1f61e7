// SPDX-License-Identifier: GPL-3.0-or-later
// The manual pages follow the programs: every option of the engine's usage
// text, every command of its help and every option it offers a UCI client
// has an entry, the adapter's page names every key of the sample
// configuration, both pages render without a warning and name the version
// the programs print and their license. The texts are read from the real
// programs, so a new option or command without an entry fails here. The
// pages are read as the build wrote them, version filled in.
#include <gtest/gtest.h>

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config.h"
#include "engine_process.h"

namespace {

const std::string DocDirectory = PROJECT_SOURCE_DIR "/doc";
const std::string ManPageDirectory = MAN_PAGE_DIRECTORY;
#ifdef GROFF_PROGRAM
const std::string Groff = GROFF_PROGRAM;
#else
const std::string Groff;
#endif

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The page as a reader sees it: plain text, without bold or underlining.
// Warnings of the formatter land in `warnings`.
std::string Render(const std::string& page, std::string& warnings) {
  EngineRun run;
  run.program = Groff;
  run.arguments = {"-man", "-Tascii", "-P-cbou", "-ww", ManPageDirectory + "/" + page};
  const EngineResult result = RunEngine("", run);
  EXPECT_EQ(result.status, 0) << result.errors;
  warnings = result.errors;
  return result.output;
}

std::string Render(const std::string& page) {
  std::string warnings;
  return Render(page, warnings);
}

// The lines of one section of a rendered page: from its heading to the next.
std::vector<std::string> Section(const std::string& rendered, const std::string& heading) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : Lines(rendered)) {
    const bool isHeading = !line.empty() && line[0] != ' ';
    if (isHeading) inside = line == heading;
    else if (inside) section.push_back(line);
  }
  return section;
}

// The words that entries of a section are tagged with: a tag stands at the
// section's first indentation, and "bd, d" tags two words.
std::set<std::string> TagWords(const std::vector<std::string>& section) {
  std::set<std::string> words;
  const std::string indentation(7, ' ');
  for (const std::string& line : section) {
    if (line.size() <= 7 || line.compare(0, 7, indentation) != 0 || line[7] == ' ') continue;
    std::istringstream items(line.substr(7));
    for (std::string item; std::getline(items, item, ',');) {
      std::istringstream itemWords(item);
      std::string first;
      itemWords >> first;
      words.insert(first);
    }
  }
  return words;
}

struct Program {
  std::string path;
  std::vector<std::string> arguments;  // velmoraf needs polling off
};

const std::vector<Program> Engines = {{VELMORA_PROGRAM, {}}, {VELMORAF_PROGRAM, {"-o", "-"}}};

// The option letters of the usage text, as "-t": the words that open the
// lines of its "Options:" block.
std::vector<std::string> UsageOptions(const Program& program) {
  EngineRun run;
  run.program = program.path;
  run.arguments = {"-h"};  // not an option: the usage text
  const std::string label = "Options:";
  std::vector<std::string> options;
  for (const std::string& line : Lines(RunEngine("", run).output)) {
    const size_t start = line.compare(0, label.size(), label) == 0 ? label.size() : 0;
    const size_t word = line.find_first_not_of(' ', start);
    if (word == start || word == std::string::npos) continue;  // no blank before the word
    const bool option = line[word] == '-' && word + 1 < line.size() && isalpha(static_cast<unsigned char>(line[word + 1])) &&
                        (word + 2 == line.size() || line[word + 2] == ' ');
    if (option) options.push_back(line.substr(word, 2));
  }
  return options;
}

// The commands of the help text in the table form of the second build: the
// first word of the command field of each line after "COMMAND SUMMARY".
std::vector<std::string> HelpCommands(const Program& program) {
  EngineRun run;
  run.program = program.path;
  run.arguments = program.arguments;
  run.arguments.push_back("-l-");
  const std::vector<std::string> lines = Lines(RunEngine("help\nquit\n", run).output);
  std::vector<std::string> commands;
  bool inside = false;
  for (const std::string& line : lines) {
    if (line.rfind("COMMAND SUMMARY", 0) == 0) inside = line == "COMMAND SUMMARY";
    else if (inside && line.size() > 19 && line[0] != ' ') commands.push_back(line.substr(0, line.find(' ')));
    else inside = false;
  }
  return commands;
}

// The version a program prints with -v, its version line's last word: "Q12"
// from "Velmora Q12", "Q12c" from "tellics set 1 Velmora Q12c".
std::string PrintedVersion(const Program& program) {
  EngineRun run;
  run.program = program.path;
  run.arguments = {"-v"};
  const std::string line = Lines(RunEngine("", run).output).at(0);
  return line.substr(line.rfind(' ') + 1);
}

class ManPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Groff.empty()) GTEST_SKIP() << "groff is not installed";
  }
};

TEST_F(ManPageTest, PagesRenderWithoutWarnings) {
  for (const char* page : {"velmora.6", "enginewrap.6"}) {
    std::string warnings;
    const std::string rendered = Render(page, warnings);
    EXPECT_EQ(warnings, "") << page;
    EXPECT_NE(rendered.find("NAME"), std::string::npos) << page;
  }
}

TEST_F(ManPageTest, PagesNameTheVersionTheProgramsPrint) {
  const std::string version = PrintedVersion(Engines[0]);
  const std::string secondVersion = PrintedVersion(Engines[1]);
  EXPECT_EQ(secondVersion, version + "c");
  for (const char* page : {"velmora.6", "enginewrap.6"}) {
    const std::string text = ReadFile(ManPageDirectory + "/" + page);
    EXPECT_EQ(text.find("@VELMORA"), std::string::npos) << page << " has a marker the build did not fill in";
    EXPECT_NE(text.find(" \"velmora " + version + "\" "), std::string::npos) << page << " does not name " << version;
  }
  const std::string engine = ReadFile(ManPageDirectory + "/velmora.6");
  EXPECT_NE(engine.find("Its version is " + secondVersion + ":"), std::string::npos);
  EXPECT_NE(engine.find("(\"tellics set 1 Velmora " + secondVersion + "\")"), std::string::npos);
}

// The COPYRIGHT section of a page as written, its words joined by single blanks.
std::string CopyrightSection(const std::string& page) {
  const std::string text = ReadFile(ManPageDirectory + "/" + page);
  const size_t start = text.find(".SH COPYRIGHT\n");
  if (start == std::string::npos) return "";
  std::istringstream words(text.substr(start, text.find("\n.SH ", start + 1) - start));
  std::string joined;
  for (std::string word; words >> word;) joined += word + " ";
  return joined;
}

TEST_F(ManPageTest, PagesNameTheLicense) {
  for (const char* page : {"velmora.6", "enginewrap.6"}) {
    const std::string section = CopyrightSection(page);
    EXPECT_NE(section.find("GNU General Public License as published by the Free Software Foundation, either version 3 "
                           "of the License, or (at your option) any later version (GPL-3.0-or-later)."),
              std::string::npos) << page << ": " << section;
    EXPECT_NE(section.find("/usr/share/common-licenses/GPL-3"), std::string::npos) << page << ": " << section;
  }
}

TEST_F(ManPageTest, EveryOptionOfTheUsageTextHasAnEntry) {
  const std::set<std::string> entries = TagWords(Section(Render("velmora.6"), "OPTIONS"));
  for (const Program& program : Engines) {
    const std::vector<std::string> options = UsageOptions(program);
    EXPECT_FALSE(options.empty()) << program.path << " printed no options";
    for (const std::string& option : options) EXPECT_TRUE(entries.count(option)) << option << " of " << program.path;
  }
}

TEST_F(ManPageTest, EveryCommandOfTheHelpHasAnEntry) {
  const std::set<std::string> entries = TagWords(Section(Render("velmora.6"), "COMMANDS"));
  const std::vector<std::string> commands = HelpCommands(Engines[1]);
  EXPECT_FALSE(commands.empty()) << "velmoraf printed no help table";
  for (const std::string& command : commands) EXPECT_TRUE(entries.count(command)) << command;
  // The first build's help runs on as prose; each of its commands is in the table too.
  EngineRun run;
  run.arguments = {"-l-"};
  const std::string prose = RunEngine("help\nquit\n", run).output;
  for (const std::string& command : commands) EXPECT_NE(prose.find(command), std::string::npos) << command;
}

// The options a UCI client is offered: the names of the handshake's "option" lines.
std::vector<std::string> UciOptions() {
  EngineRun run;
  run.program = VELMORA_PROGRAM;
  run.arguments = {"-l-"};
  std::vector<std::string> options;
  const std::string prefix = "option name ";
  for (const std::string& line : Lines(RunEngine("uci\nquit\n", run).output))
    if (line.rfind(prefix, 0) == 0) options.push_back(line.substr(prefix.size(), line.find(" type ") - prefix.size()));
  return options;
}

TEST_F(ManPageTest, EveryUciOptionHasAnEntry) {
  const std::vector<std::string> section = Section(Render("velmora.6"), "UCI");
  const std::vector<std::string> options = UciOptions();
  EXPECT_FALSE(options.empty()) << "velmora offered no UCI option";
  for (const std::string& option : options) {
    // A tag stands at the section's first indentation, alone or before its text.
    const bool tagged = std::any_of(section.begin(), section.end(), [&](const std::string& line) {
      return line.size() >= 7 + option.size() && line.compare(0, 7, std::string(7, ' ')) == 0 &&
             line.compare(7, option.size(), option) == 0 && (line.size() == 7 + option.size() || line[7 + option.size()] == ' ');
    });
    EXPECT_TRUE(tagged) << option;
  }
}

// The keys the sample uses, as the page writes them: "[general]", "command",
// "[[replace_output]]", "find"; the entries of [id] and [option] are the user's.
std::set<std::string> SchemaKeys(const toml::table& sample) {
  std::set<std::string> keys;
  for (const auto& [key, node] : sample) {
    const std::string name(key.str());
    if (const toml::array* rules = node.as_array()) {
      keys.insert("[[" + name + "]]");
      for (const toml::node& rule : *rules)
        for (const auto& [ruleKey, value] : *rule.as_table()) keys.insert(std::string(ruleKey.str()));
    } else {
      keys.insert("[" + name + "]");
      if (name == "general")
        for (const auto& [generalKey, value] : *node.as_table()) keys.insert(std::string(generalKey.str()));
    }
  }
  return keys;
}

TEST_F(ManPageTest, AdapterPageNamesEveryKeyOfTheSampleConfiguration) {
  const std::string text = ReadFile(DocDirectory + "/enginewrap.toml");
  const Config config = parse_config(text);  // the sample is one the adapter loads
  EXPECT_TRUE(config.logging_enabled());
  EXPECT_FALSE(config.id.empty() || config.option.empty() || config.replace_output.empty() ||
               config.replace_input.empty());

  const std::vector<std::string> section = Section(Render("enginewrap.6"), "CONFIGURATION");
  std::set<std::string> entries;
  for (const std::string& line : section) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    entries.insert(first);
  }
  const std::set<std::string> keys = SchemaKeys(toml::parse(text));
  for (const std::string& key : keys) EXPECT_TRUE(entries.count(key)) << key;
}

}  // namespace
