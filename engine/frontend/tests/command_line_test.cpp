// SPDX-License-Identifier: GPL-3.0-or-later
// The option parser's cursor rules and diagnostics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/option_parser.h"

namespace {

// A colon after a letter means that the option takes an argument; v is the one letter here
// without.
constexpr const char* Options = "vf:T:t:p:s:x:c:o:r:b:e:l:S:P:L:g:";

// Each option as letter and argument ("t=4000"), then "|" and the words left.
std::string Parse(std::vector<std::string> words) {
  // The parser starts after the program's name, as in main's arguments, and its diagnostics print
  // that name. The words are a copy, so the caller's list stays as it was.
  words.insert(words.begin(), "velmora");
  std::vector<char*> argv;
  // The pointers lead into the strings themselves, so the words must not be changed or moved from
  // here on.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The cursor outlives a call; without the reset a second Parse would go on where the last one
  // stopped.
  ResetGetopt();
  std::string parsed;
  for (int letter; (letter = Getopt(static_cast<int>(words.size()), argv.data(), Options)) != -1;) {
    parsed += static_cast<char>(letter);
    if (Opt.Argument) parsed += std::string("=") + Opt.Argument;
    parsed += ' ';
  }
  parsed += '|';
  // The index stands at the first word the options did not use up.
  for (size_t i = static_cast<size_t>(Opt.Index); i < words.size(); i++) parsed += " " + words[i];
  return parsed;
}

struct ParseCase {
  std::vector<std::string> words;
  std::string parsed;
};

TEST(OptionParserTest, FollowsTheCursorRules) {
  Opt.Diagnostics = false;
  // A lone "-" ends the options and stays among the words left, while "--" ends them and is used
  // up. In "-q1" both characters are unknown letters, which with "-z" makes three question marks.
  const ParseCase cases[] = {
      {{"-t4000", "-c+"}, "t=4000 c=+ |"},
      {{"-f", "60", "-o", "-"}, "f=60 o=- |"},
      {{"-c+", "-s+", "-o", "-", "-x-", "-f", "60", "-t4000"}, "c=+ s=+ o=- x=- f=60 t=4000 |"},
      {{"-vt", "100", "40", "5"}, "v t=100 | 40 5"},
      {{"-v", "-", "-t", "1"}, "v | - -t 1"},
      {{"--", "-t", "1"}, "| -t 1"},
      {{"40", "-t", "1"}, "| 40 -t 1"},
      {{"-c"}, ": |"},
      {{"-z", "-q1"}, "? ? ? |"},
      {{"-:"}, "? |"},
      {{}, "|"},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(Parse(c.words), c.parsed) << c.parsed;
}

TEST(OptionParserTest, DiagnosticsNameTheProgramAndTheLetter) {
  Opt.Diagnostics = true;
  testing::internal::CaptureStderr();
  // The -t is the last word, so nothing is left to be its argument.
  Parse({"-z", "-t"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "velmora: illegal option -- z\nvelmora: option requires an argument -- t\n");
  // Also leaves the diagnostics off for whatever runs next in this process.
  Opt.Diagnostics = false;
  testing::internal::CaptureStderr();
  Parse({"-z", "-t"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
