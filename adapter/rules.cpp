// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules.h"

#include "fatal_error.h"
#include "pattern_translation.h"

#include <re2/re2.h>

namespace {

// The engine's memory budget is about six times its program size limit.
constexpr long long kRegexMemoryBudget = 6 * kCompiledRegexLimit;

RE2::Options regex_options() {
    RE2::Options options;  // UTF-8, case-sensitive, leftmost-first, . excludes \n
    // RE2 logs bad patterns itself by default; here the fault goes back to the caller as text
    // instead.
    options.set_log_errors(false);
    options.set_max_mem(kRegexMemoryBudget);
    return options;
}

// Callers judge success by `fault` alone: empty means the regex is usable. The object is returned
// even after a fault and must not be used for matching then.
std::unique_ptr<RE2> compile_pattern(std::string_view pattern, std::string& fault) {
    auto regex = std::make_unique<RE2>(translate_pattern(pattern), regex_options());
    if (regex->ok()) {
        fault.clear();
    } else if (regex->error_code() == RE2::ErrorPatternTooLarge) {
        fault = "Compiled regex exceeds size limit of " + std::to_string(kCompiledRegexLimit) + " bytes.";
    } else {
        fault = regex->error();
    }
    return regex;
}

std::string_view fault_message(Direction direction) {
    return direction == Direction::engine_output ? "Invalid regex for output." : "Invalid regex for input.";
}

}  // namespace

// Only a pointer to `rules` is kept, so the vector must outlive this list. It must also stay
// unchanged once compiled, because each compiled rule points at its element.
RuleList::RuleList(const std::vector<Replacement>& rules, Direction direction)
    : rules_(&rules), direction_(direction) {}

// Defined here because destroying a unique_ptr<RE2> needs the complete type, which the header only
// declares.
RuleList::~RuleList() = default;
RuleList::RuleList(RuleList&&) noexcept = default;

void RuleList::compile() {
    compiled_ = true;
    for (const Replacement& rule : *rules_) {
        std::string fault;
        std::unique_ptr<RE2> regex = compile_pattern(rule.find, fault);
        if (!fault.empty()) fatal_error(fault_message(direction_), fault);
        std::map<std::string, int> names(regex->NamedCapturingGroups().begin(), regex->NamedCapturingGroups().end());
        compiled_rules_.push_back({std::move(regex), std::move(names), &rule});
    }
}

std::string apply_rules(std::string_view line, RuleList& rules) {
    std::string text(line);
    if (rules.rules_->empty()) return text;
    if (!rules.compiled_) rules.compile();

    std::vector<re2::StringPiece> pieces;
    MatchGroups match;
    for (const RuleList::CompiledRule& rule : rules.compiled_rules_) {
        // One slot more than the pattern's groups, since slot 0 takes the whole match: two groups
        // need three pieces.
        pieces.assign(static_cast<std::size_t>(rule.regex->NumberOfCapturingGroups()) + 1, re2::StringPiece());
        if (!rule.regex->Match(text, 0, text.size(), RE2::UNANCHORED, pieces.data(), static_cast<int>(pieces.size()))) {
            continue;
        }
        match.groups.clear();
        for (const re2::StringPiece& piece : pieces) {
            // Null data marks a group that took no part, such as group 1 when "(a)|(b)" matches
            // "b". A group that matched an empty text has non-null data and stays a real, empty
            // group.
            if (piece.data() == nullptr) {
                match.groups.emplace_back(std::nullopt);
            } else {
                match.groups.emplace_back(std::string_view(piece.data(), piece.size()));
            }
        }
        match.names = &rule.names;

        // The pieces and match.groups point into `text`, so it must stay untouched until the new
        // line is complete. With "score cp 5" and a match on "cp", `start` is 6: "score " is kept,
        // the expansion follows, and " 5" is appended from position 8.
        auto start = static_cast<std::size_t>(pieces[0].data() - text.data());
        std::string rewritten = text.substr(0, start);
        expand_replacement(rule.rule->replace_with, match, rewritten);
        rewritten.append(text, start + pieces[0].size());
        text = std::move(rewritten);
    }
    return text;
}

// Goes through the same compile_pattern as RuleList::compile, so both reach the same verdict on a
// pattern.
std::string regex_fault(std::string_view pattern) {
    std::string fault;
    compile_pattern(pattern, fault);
    return fault;
}
