// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8: strict validation (shortest forms only, no surrogates, nothing above
// U+10FFFF) and the encoding of one code point.
#pragma once

#include <string>
#include <string_view>

bool is_valid_utf8(std::string_view text);

// Appends the UTF-8 form of a code point (at most U+10FFFF, not a surrogate).
void append_code_point(char32_t code, std::string& out);
