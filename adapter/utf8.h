// SPDX-License-Identifier: GPL-3.0-or-later
// Strict UTF-8 validation: shortest forms only, no surrogates, nothing above U+10FFFF.
#pragma once

#include <string_view>

bool is_valid_utf8(std::string_view text);
