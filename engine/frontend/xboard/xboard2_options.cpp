// SPDX-License-Identifier: GPL-3.0-or-later
#include "xboard2_options.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "frontend/engine_options.h"
#include "frontend/frontend_state.h"
#include "frontend/protocol.h"

namespace {

// Carries the engine's option table to an xboard client and back. One function prints a feature
// line for each option flagged IN_XBOARD2; the other splits a client's line into name and value,
// looks the name up under the same flag, and has the option read the value before applying it.
constexpr size_t CommandLength = 7;  // "option "

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

const char* KindWord(OptionKind kind) {
  switch (kind) {
    case OptionKind::Spin: return "-spin";
    case OptionKind::Check: return "-check";
    case OptionKind::Folder: return "-path";
    case OptionKind::Button: return "-button";
  }
  return "";
}

}  // namespace

void AnnounceOptionFeatures() {
  for (const EngineOption& option : EngineOptions()) {
    if (!(option.dialogues & IN_XBOARD2)) continue;
    const OptionValue value = option.defaultValue();
    // The quote opened here is closed after the switch, which adds only the kind's values: a spin
    // with default 16 and range 1 to 64 ends in "-spin 16 1 64", a button in "-button".
    printf("feature option=\"%s %s", option.name, KindWord(option.kind));
    switch (option.kind) {
      case OptionKind::Spin: printf(" %lld %d %d", value.number, option.min, option.max); break;
      case OptionKind::Check: printf(" %d", value.check ? 1 : 0); break;
      case OptionKind::Folder: printf(" %s", value.text.c_str()); break;
      case OptionKind::Button: break;
    }
    printf("\"\n");
  }
}

Outcome OptionCommand(const char* line) {
  const std::string_view text = Trimmed(std::string_view(line + CommandLength, strcspn(line + CommandLength, "\n")));
  const size_t equals = text.find('=');
  // Without "=", equals is npos and substr takes the whole text, so a bare button name works. The
  // split is at the first "=", so a path may contain others.
  const std::string name(Trimmed(text.substr(0, equals)));
  const std::string_view given = equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
  const EngineOption* option = FindEngineOption(name, IN_XBOARD2);
  if (!option) {
    Report().UserError(("option: unknown option " + name).c_str());
    return Outcome::Done;
  }
  OptionValue value;
  // "1" and "0" match what the feature line prints for a check option.
  if (!ReadOptionValue(*option, given, "1", "0", value)) {
    const std::string why = std::string(option->name) + " takes " + WhatItTakes(*option, "0 or 1") + ", not \"" +
                            std::string(given) + "\"; it stays as it was";
    Report().UserError(why.c_str());
    return Outcome::Done;
  }
  // Options change between searches: one set during a search waits for its end.
  if (FrontEnd.SearchUnderWay) HoldUntilSearchEnds([option, value] { option->apply(value); });
  else option->apply(value);
  return Outcome::Done;
}
