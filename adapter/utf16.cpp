// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf16.h"

#include "utf8.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Length of the UTF-8 sequence that `lead` announces, 0 for a byte that cannot lead one.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0, 0xC1 and 0xF5 to 0xF7 get a length although no valid sequence starts with them; the
    // caller's is_valid_utf8 check turns them down.
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    return 0;
}

// The code point of a sequence already known to be valid UTF-8.
char32_t decode(std::string_view sequence) {
    // Indexed by the sequence length, to strip the length bits from the lead byte: E2 82 AC gives
    // 0x02, then 0x82, then 0x20AC.
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(sequence[0]) & kLeadMask[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return code;
}

}  // namespace

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = sequence_length(static_cast<unsigned char>(text[i]));
        std::string_view sequence = text.substr(i, length);
        if (length == 0 || sequence.size() < length || !is_valid_utf8(sequence)) {
            result.push_back(kReplacement);
            // Skip one byte only, so that valid text after a broken lead survives: C3 41 becomes
            // U+FFFD and "A".
            ++i;
            continue;
        }
        char32_t code = decode(sequence);
        if (code < 0x10000) {
            result.push_back(static_cast<char16_t>(code));
        } else {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        i += length;
    }
    return result;
}

bool append_utf8(std::u16string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        // The low half of a valid pair is consumed below, so one met here has no partner.
        if (is_low_surrogate(unit)) return false;
        if (is_high_surrogate(unit)) {
            // The end test must come first, as text[i + 1] would otherwise read past the view.
            if (i + 1 == text.size() || !is_low_surrogate(text[i + 1])) return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        append_code_point(unit, out);
    }
    return true;
}
