// SPDX-License-Identifier: GPL-3.0-or-later
// Expansion of a rule's replace_with text against one match.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The groups of one match: index 0 is the whole match; nullopt for a group that
// did not take part in it.
struct MatchGroups {
    std::vector<std::optional<std::string_view>> groups;
    const std::map<std::string, int>* names = nullptr;  // group number by name
};

// Appends the expansion of `replacement` to `out`: "$$" is one "$"; "${name}"
// and "$name" (the longest run of ASCII letters, digits and "_") insert a group,
// a name of digits only being a group number; a missing or non-participating
// group inserts nothing; any other "$" stays literal.
void expand_replacement(std::string_view replacement, const MatchGroups& match, std::string& out);
