// SPDX-License-Identifier: GPL-3.0-or-later
#include "code_page_1252.h"

#include "utf8.h"

namespace {

// Code points of the bytes 0x80 to 0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// unassigned and stand for themselves.
constexpr char16_t kBytes80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

}  // namespace

std::string code_page_1252_to_utf8(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        append_code_point(byte >= 0x80 && byte <= 0x9F ? kBytes80To9F[byte - 0x80] : byte, result);
    }
    return result;
}
