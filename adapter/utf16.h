// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-16, the text of the Windows system interface, to and from UTF-8.
#pragma once

#include <string>
#include <string_view>

// The first half of a surrogate pair.
constexpr bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The UTF-16 form of `text`; a byte that starts no valid UTF-8 sequence becomes U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

// Appends the UTF-8 form of `text` to `out`. Returns false at an unpaired
// surrogate, with `out` holding the text before it.
bool append_utf8(std::u16string_view text, std::string& out);
