// SPDX-License-Identifier: GPL-3.0-or-later
// apply_rules: the user's regular-expression rewriting of one line.
#pragma once

#include "config.h"
#include "replacement_expansion.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

enum class Direction { engine_output, gui_input };

// Compiled patterns are limited to this size; larger ones are faulty.
inline constexpr long long kCompiledRegexLimit = 10485760;

// One direction's rule list. Patterns are compiled when the first line passes,
// so a faulty pattern is reported then, and kept for the lines after it.
// Each list is used by one thread only.
class RuleList {
public:
    RuleList(const std::vector<Replacement>& rules, Direction direction);
    ~RuleList();
    RuleList(RuleList&&) noexcept;
    RuleList(const RuleList&) = delete;
    RuleList& operator=(const RuleList&) = delete;

    // Each rule in order replaces the first match in the result of the rule before.
    friend std::string apply_rules(std::string_view line, RuleList& rules);

private:
    struct CompiledRule {
        std::unique_ptr<re2::RE2> regex;
        std::map<std::string, int> names;
        const Replacement* rule;
    };

    void compile();

    const std::vector<Replacement>* rules_;
    Direction direction_;
    bool compiled_ = false;
    std::vector<CompiledRule> compiled_rules_;
};

std::string apply_rules(std::string_view line, RuleList& rules);

// The regular-expression engine's fault for `pattern`, or an empty text when it compiles.
std::string regex_fault(std::string_view pattern);
