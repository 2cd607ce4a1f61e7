// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows code page 1252, in which WinBoard and many Windows engines send
// names and texts: the reading of a line that is not UTF-8.
#pragma once

#include <string>
#include <string_view>

// The UTF-8 form of text read as code page 1252: bytes 0x80 to 0x9F as the code
// page maps them (its five unassigned bytes as the C1 controls of the same
// value), every other byte as the Latin-1 character of its value.
std::string code_page_1252_to_utf8(std::string_view text);
