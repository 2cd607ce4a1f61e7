// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_translation.h"

#include <cctype>
#include <vector>

namespace {

// Unicode word characters: letters, marks, decimal digits, connector punctuation,
// letter numbers, the joiners and the letter-like symbols counted as alphabetic.
constexpr std::string_view kWordItems =
    "\\p{L}\\p{M}\\p{Nd}\\p{Pc}\\p{Nl}\\x{200C}\\x{200D}\\x{24B6}-\\x{24E9}\\x{1F130}-\\x{1F149}"
    "\\x{1F150}-\\x{1F169}\\x{1F170}-\\x{1F189}";
// Unicode white space: the ASCII controls, NEL, and the separator categories.
constexpr std::string_view kSpaceItems = "\\t\\n\\x0B\\f\\r\\x{85}\\p{Z}";
// Like the other item lists, this has no brackets of its own, so escape() can wrap it or place it
// in a class already open.
constexpr std::string_view kDigitItems = "\\p{Nd}";

bool is_pattern_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Rewrites a pattern in one pass: each handler appends its result to out_ and moves pos_ past what
// it consumed, which is what lets run() end. Syntax is not validated; text without a special rule
// is copied.
class Translator {
public:
    explicit Translator(std::string_view pattern) : in_(pattern) {}

    std::string run() {
        while (pos_ < in_.size()) step();
        return out_;
    }

private:
    // The last entry belongs to the innermost open group. The vector is never empty, since step()
    // pops only when more than one entry is left.
    bool extended() const { return extended_.back(); }
    bool at(std::string_view text) const { return in_.substr(pos_, text.size()) == text; }

    // In extended mode whitespace and comments up to the end of the line vanish.
    bool skip_extended_space() {
        if (!extended()) return false;
        if (is_pattern_space(in_[pos_])) {
            ++pos_;
            return true;
        }
        if (in_[pos_] == '#') {
            std::size_t end = in_.find('\n', pos_);
            pos_ = end == std::string_view::npos ? in_.size() : end + 1;
            return true;
        }
        return false;
    }

    void step() {
        // Must come first, so that a bracket or parenthesis inside an extended-mode comment is not
        // taken for syntax. With the mode on, "a b # (\nc" becomes "abc".
        if (skip_extended_space()) return;
        char c = in_[pos_];
        if (c == '\\') return escape(false);
        if (c == '[') return bracket_class();
        if (c == '(') return open_group();
        // Leaving a group restores the extended state around it. An unmatched ")" leaves the base
        // entry in place and is still copied.
        if (c == ')' && extended_.size() > 1) extended_.pop_back();
        out_.push_back(c);
        ++pos_;
    }

    // A backslash escape; Perl classes become Unicode ones.
    void escape(bool in_class) {
        if (pos_ + 1 >= in_.size()) {
            out_.push_back('\\');
            ++pos_;
            return;
        }
        char c = in_[pos_ + 1];
        std::string_view items;
        bool negated = false;
        switch (c) {
            case 'd': items = kDigitItems; break;
            case 'D': items = kDigitItems; negated = true; break;
            case 'w': items = kWordItems; break;
            case 'W': items = kWordItems; negated = true; break;
            case 's': items = kSpaceItems; break;
            case 'S': items = kSpaceItems; negated = true; break;
            default: break;
        }
        if (items.empty()) {
            // Both characters are copied together, so an escaped "(" or "[" opens nothing, and an
            // escaped space or "#" survives extended mode.
            out_.append(in_.substr(pos_, 2));
            pos_ += 2;
            return;
        }
        pos_ += 2;
        if (!in_class) {
            // Outside a class the items need their own brackets: \d becomes [\p{Nd}] and \D
            // becomes [^\p{Nd}].
            out_.append(negated ? "[^" : "[").append(items).append("]");
        } else if (c == 'D') {
            // Digits are a single category, so their complement has a one-item form that can stand
            // beside other items in a class.
            out_.append("\\P{Nd}");
        } else if (!negated) {
            out_.append(items);
        } else {
            // A negated set cannot join a union inside brackets; keep the engine's own form.
            out_.push_back('\\');
            out_.push_back(c);
        }
    }

    void bracket_class() {
        out_.push_back('[');
        ++pos_;
        if (pos_ < in_.size() && in_[pos_] == '^') {
            out_.push_back('^');
            ++pos_;
        }
        if (pos_ < in_.size() && in_[pos_] == ']') {  // a leading ] is a literal
            out_.push_back(']');
            ++pos_;
        }
        while (pos_ < in_.size()) {
            // Extended mode applies inside brackets as well: "[a b]" becomes "[ab]".
            if (skip_extended_space()) continue;
            char c = in_[pos_];
            if (c == ']') {
                out_.push_back(']');
                ++pos_;
                return;
            }
            if (c == '\\') {
                escape(true);
                continue;
            }
            if (at("[:")) {
                // A named class is copied whole; otherwise the "]" in "[[:alpha:]_]" that belongs
                // to the name would end the outer class early. Without a closing ":]" the "[" is
                // an ordinary character.
                std::size_t end = in_.find(":]", pos_ + 2);
                if (end != std::string_view::npos) {
                    out_.append(in_.substr(pos_, end + 2 - pos_));
                    pos_ = end + 2;
                    continue;
                }
            }
            out_.push_back(c);
            ++pos_;
        }
    }

    void open_group() {
        if (!at("(?")) {
            // Each group that stays open pushes one entry, matched by the pop at its ")". It
            // starts with the state of the group around it.
            extended_.push_back(extended());
            out_.push_back('(');
            ++pos_;
            return;
        }
        // "(?<name>" becomes "(?P<name>"; the name itself is copied by later steps. The lookbehind
        // forms share the first three characters and must be excluded.
        if (at("(?<") && !at("(?<=") && !at("(?<!")) {
            extended_.push_back(extended());
            out_.append("(?P<");
            pos_ += 3;
            return;
        }
        if (flag_group()) return;
        // Any other (?...: copied for the engine to accept or reject.
        extended_.push_back(extended());
        out_.append("(?");
        pos_ += 2;
    }

    // (?flags) or (?flags:...). Returns false when the text is not of that form.
    bool flag_group() {
        std::size_t end = pos_ + 2;
        while (end < in_.size() && (std::isalpha(static_cast<unsigned char>(in_[end])) || in_[end] == '-')) ++end;
        if (end >= in_.size() || (in_[end] != ')' && in_[end] != ':')) return false;
        std::string_view flags = in_.substr(pos_ + 2, end - pos_ - 2);
        // Without an x there is nothing to translate. Even "(?i)" can take the general path, where
        // its ")" pops the entry just pushed.
        if (flags.find('x') == std::string_view::npos) return false;

        bool extended_now = extended();
        bool negative = false;
        std::string kept;
        // The x is taken out and the other flags stay in order. "(?x-i)" turns extended mode on
        // and keeps "-i"; "(?-x)" turns it off and keeps nothing once the bare hyphen is dropped.
        for (char flag : flags) {
            if (flag == '-') negative = true;
            if (flag == 'x') {
                extended_now = !negative;
            } else {
                kept.push_back(flag);
            }
        }
        if (!kept.empty() && kept.back() == '-') kept.pop_back();  // "(?i-x)" leaves "i-"

        bool scoped = in_[end] == ':';
        pos_ = end + 1;
        if (scoped) {
            // The new state lasts until this group's ")", so "(?x:a b)" becomes "(?:ab)".
            extended_.push_back(extended_now);
            out_.append("(?").append(kept).append(":");
        } else {
            // An unscoped flag holds for the rest of the enclosing group, so the current entry is
            // overwritten. Its ")" is already consumed here, so a push would never be matched by a
            // pop.
            extended_.back() = extended_now;
            if (!kept.empty()) out_.append("(?").append(kept).append(")");
        }
        return true;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    std::string out_;
    std::vector<bool> extended_{false};  // (?x) state of each open group
};

}  // namespace

std::string translate_pattern(std::string_view pattern) {
    return Translator(pattern).run();
}
