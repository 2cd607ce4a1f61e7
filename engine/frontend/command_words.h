// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a command line: tokens between any blanks, up to the newline.
// header-only: a small inline tokenizer.
#pragma once
#include <cstdlib>
#include <string_view>

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next word from at on, and at moved past it; false at the end of the line.
inline bool NextWord(const char*& at, std::string_view& word) {
  while (IsBlank(*at)) at++;
  const char* start = at;
  while (*at != '\0' && *at != '\n' && !IsBlank(*at)) at++;
  word = std::string_view(start, static_cast<size_t>(at - start));
  return !word.empty();
}

// The rest of the line from at on, without the blanks around it.
inline std::string_view RestOfLine(const char* at) {
  while (IsBlank(*at)) at++;
  const char* end = at;
  while (*end != '\0' && *end != '\n') end++;
  while (end > at && IsBlank(end[-1])) end--;
  return std::string_view(at, static_cast<size_t>(end - at));
}

// A whole number of the word ("-50" too); false when the word is none.
inline bool WordNumber(std::string_view word, long long& value) {
  if (word.empty() || word.size() > 20) return false;
  char text[24];
  word.copy(text, word.size());
  text[word.size()] = '\0';
  char* end = nullptr;
  value = strtoll(text, &end, 10);
  return *end == '\0';
}
