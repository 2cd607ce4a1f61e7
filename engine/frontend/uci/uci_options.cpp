// SPDX-License-Identifier: GPL-3.0-or-later
#include "uci_options.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "frontend/command_words.h"
#include "frontend/engine_options.h"
#include "frontend/protocol.h"

namespace {

constexpr const char* EmptyText = "<empty>";  // how a client writes an empty string

void Say(const std::string& text) { Report().Notice(text.c_str()); }

// The value text read as the option's kind needs it; false (with a message) when it cannot be.
bool ReadValue(const EngineOption& option, std::string_view text, OptionValue& value) {
  const bool read = ReadOptionValue(option, text == EmptyText ? std::string_view() : text, "true", "false", value);
  if (!read)
    Say("setoption: " + std::string(option.name) + " takes " + WhatItTakes(option, "true or false") + ", not \"" +
        std::string(text) + "\"; it stays as it was");
  return read;
}

}  // namespace

void AnnounceOptions() {
  for (const EngineOption& option : EngineOptions()) {
    if (!(option.dialogues & IN_UCI)) continue;
    const OptionValue value = option.defaultValue();
    switch (option.kind) {
      case OptionKind::Spin:
        printf("option name %s type spin default %lld min %d max %d\n", option.name, value.number, option.min,
               option.max);
        break;
      case OptionKind::Check:
        printf("option name %s type check default %s\n", option.name, value.check ? "true" : "false");
        break;
      case OptionKind::Folder:
        printf("option name %s type string default %s\n", option.name,
               value.text.empty() ? EmptyText : value.text.c_str());
        break;
      case OptionKind::Button: printf("option name %s type button\n", option.name); break;
    }
  }
}

void SetOption(const char* words) {
  // "name", the name's words up to "value", and the value: the rest of the
  // line, blanks inside it kept (a folder's name may hold them).
  const char* at = words;
  std::string_view word;
  if (!NextWord(at, word) || !SameIgnoringCase(word, "name")) {
    Say("setoption: \"name\" and an option's name are missing");
    return;
  }
  std::string name;
  const char* value = nullptr;
  while (NextWord(at, word)) {
    if (SameIgnoringCase(word, "value")) {
      value = at;
      break;
    }
    if (!name.empty()) name += ' ';
    name += word;
  }
  const EngineOption* option = FindEngineOption(name, IN_UCI);
  if (!option) {
    Say("setoption: unknown option " + name);
    return;
  }
  OptionValue parsed;
  if (ReadValue(*option, value ? RestOfLine(value) : std::string_view(), parsed)) option->apply(parsed);
}
