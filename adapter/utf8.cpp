// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8.h"

#include <cstdint>

namespace {

// Validates UTF-8 text and encodes single code points. The validator skips plain ASCII in blocks
// of eight bytes and otherwise goes sequence by sequence: the lead byte gives the length and the
// range of the second byte, and later bytes need only be continuations. The encoder appends one to
// four bytes and checks nothing, so its caller must pass an encodable code point.
bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence starting at `lead` (0 for a byte that cannot start one),
// and the allowed range of the second byte, which rules out overlong forms,
// surrogates and code points above U+10FFFF.
struct LeadByte {
    int length;
    unsigned char second_min;
    unsigned char second_max;
};

LeadByte classify(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    // Must stand before the E1 to EF test, whose range includes ED: ED A0 80 would decode to the
    // surrogate U+D800.
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Fast path over plain ASCII, eight bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t word = 0;
            for (int k = 0; k < 8; ++k) word |= static_cast<std::uint64_t>(bytes[i + k]) << (8 * k);
            // A set top bit marks a non-ASCII byte somewhere in the block; the code below then
            // takes one sequence and tries the fast path again.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= size) break;
        LeadByte lead = classify(bytes[i]);
        if (lead.length == 0) return false;
        if (lead.length == 1) {
            ++i;
            continue;
        }
        // Refuses a sequence cut off by the end of the text, and keeps the reads below in bounds.
        if (i + static_cast<std::size_t>(lead.length) > size) return false;
        unsigned char second = bytes[i + 1];
        if (second < lead.second_min || second > lead.second_max) return false;
        for (int k = 2; k < lead.length; ++k) {
            if (!is_continuation(bytes[i + static_cast<std::size_t>(k)])) return false;
        }
        i += static_cast<std::size_t>(lead.length);
    }
    return true;
}

// The value picks the shortest form, six bits to each continuation byte: U+20AC gives E2 82 AC.
void append_code_point(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}
