// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_protocol.h"

#include <cstdio>

// Holds what the protocols share: one table translates kinds to names and back, the time control
// is written as an xboard line, disturbance counts are summed by name, and MakeProtocol picks the
// factory for a kind.
std::unique_ptr<EngineProtocol> MakeXboardProtocol(ProtocolKind kind, bool needsInterrupt, std::mt19937& random);
std::unique_ptr<EngineProtocol> MakeUciProtocol(const ProtocolLimits& limits, std::mt19937& random);

namespace {

constexpr struct {
  ProtocolKind kind;
  const char* name;
} ProtocolNames[] = {{ProtocolKind::Xboard1, "xboard1"}, {ProtocolKind::Xboard2, "xboard2"}, {ProtocolKind::Uci, "uci"}};

}  // namespace

const char* ProtocolName(ProtocolKind kind) {
  for (const auto& p : ProtocolNames)
    if (p.kind == kind) return p.name;
  return "?";
}

// An unknown name leaves kind as it was.
bool ReadProtocolName(const std::string& text, ProtocolKind& kind) {
  for (const auto& p : ProtocolNames)
    if (text == p.name) {
      kind = p.kind;
      return true;
    }
  return false;
}

std::string TimeControl::LevelCommand() const {
  char text[64];
  // 40 moves in 90 seconds with no increment gives "level 40 1:30 0"; the seconds are padded to
  // two digits.
  snprintf(text, sizeof text, "level %d %d:%02d %d", moves, seconds / 60, seconds % 60, increment);
  return text;
}

// A linear search keeps the names in the order they were first counted.
void DisturbanceCounts::Count(const std::string& name, int n) {
  for (auto& [known, count] : counts)
    if (known == name) {
      count += n;
      return;
    }
  counts.emplace_back(name, n);
}

void DisturbanceCounts::Add(const DisturbanceCounts& other) {
  for (const auto& [name, n] : other.counts) Count(name, n);
}

std::unique_ptr<EngineProtocol> MakeProtocol(ProtocolKind kind, bool needsInterrupt, const ProtocolLimits& limits,
                                             std::mt19937& random) {
  // Only UCI takes the limits, and only xboard needs to know about the interrupt.
  if (kind == ProtocolKind::Uci) return MakeUciProtocol(limits, random);
  return MakeXboardProtocol(kind, needsInterrupt, random);
}
