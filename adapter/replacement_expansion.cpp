// SPDX-License-Identifier: GPL-3.0-or-later
#include "replacement_expansion.h"

#include <cctype>

namespace {

// Expands a replacement template by scanning it from left to right for "$". Text before each "$"
// is copied as it stands; parse_reference then measures the reference found there and yields its
// name, and find_group turns that name into matched text. Only the template is scanned, so a "$"
// inside inserted group text is not expanded again.
bool is_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool is_all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The group a reference names, if the match has it and it took part.
std::optional<std::string_view> find_group(std::string_view name, const MatchGroups& match) {
    std::size_t index = 0;
    if (is_all_digits(name)) {
        // Numbers too large for any group refer to none.
        if (name.size() > 9) return std::nullopt;
        // At most nine digits get here, so the largest value is 999999999 and stoul cannot
        // overflow. Leading zeros are harmless: "007" is group 7.
        index = std::stoul(std::string(name));
    } else {
        if (match.names == nullptr) return std::nullopt;
        auto named = match.names->find(std::string(name));
        if (named == match.names->end()) return std::nullopt;
        index = static_cast<std::size_t>(named->second);
    }
    if (index >= match.groups.size()) return std::nullopt;
    return match.groups[index];
}

// Length of the reference starting at the "$" at `dollar` (0 if there is none),
// with its group name in `name`.
std::size_t parse_reference(std::string_view text, std::size_t dollar, std::string_view& name) {
    std::size_t start = dollar + 1;
    if (start < text.size() && text[start] == '{') {
        std::size_t close = text.find('}', start + 1);
        if (close == std::string_view::npos) return 0;
        name = text.substr(start + 1, close - start - 1);
        // The length covers the "$" and both braces: for "${ab}" with the "$" at 0, `close` is 4
        // and the result is 5.
        return close + 1 - dollar;
    }
    std::size_t end = start;
    while (end < text.size() && is_name_char(text[end])) ++end;
    if (end == start) return 0;
    // The run is greedy, so "$1abc" asks for a group named "1abc"; "${1}abc" is the way to put
    // text right after group 1.
    name = text.substr(start, end - start);
    return end - dollar;
}

}  // namespace

void expand_replacement(std::string_view replacement, const MatchGroups& match, std::string& out) {
    std::size_t pos = 0;
    while (pos < replacement.size()) {
        std::size_t dollar = replacement.find('$', pos);
        if (dollar == std::string_view::npos) {
            out.append(replacement.substr(pos));
            return;
        }
        out.append(replacement.substr(pos, dollar - pos));
        // This test must come before parse_reference, so that "$$1" gives the text "$1" and not
        // "$" followed by group 1.
        if (replacement.substr(dollar, 2) == "$$") {
            out.push_back('$');
            pos = dollar + 2;
            continue;
        }
        std::string_view name;
        std::size_t length = parse_reference(replacement, dollar, name);
        if (length == 0) {
            out.push_back('$');
            pos = dollar + 1;
            continue;
        }
        if (auto group = find_group(name, match)) out.append(*group);
        pos = dollar + length;
    }
}
