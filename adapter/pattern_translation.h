// SPDX-License-Identifier: GPL-3.0-or-later
// Rewrites a user's pattern into the dialect of the regular-expression engine,
// keeping its meaning and its group numbering: (?<name>) becomes (?P<name>),
// \d \w \s and their negations become their Unicode forms, and the (?x) flag is
// carried out by dropping the whitespace and # comments it lets users write.
// Anything the engine rejects is left for the engine to report.
#pragma once

#include <string>
#include <string_view>

std::string translate_pattern(std::string_view pattern);
