// SPDX-License-Identifier: GPL-3.0-or-later
// Rewriting rules applied to lines in both directions. The input is text:
//
//   find<TAB>replace_with      one rule per line, up to the first empty line
//   <empty line>
//   a line to rewrite          every further line, relayed as engine output
//   ...                        and as GUI input
//
// A rule list with a faulty pattern is skipped: the adapter ends with a fatal
// error at the first line, which is not what is searched for here. The other
// lists go through the real line processing, id and option handling included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"
#include "engine_queue.h"
#include "line_processing.h"
#include "log_file.h"
#include "pattern_translation.h"
#include "rules.h"
#include "utf8.h"

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Without escapes or group syntax a pattern must reach the engine as written.
void CheckPlainTranslation(std::string_view pattern) {
    if (pattern.find('\\') != std::string_view::npos || pattern.find("(?") != std::string_view::npos) return;
    if (translate_pattern(pattern) != pattern) Fail("plain pattern changed by translation", pattern);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The configuration and the relayed lines are UTF-8 by the time rules see them.
    if (!is_valid_utf8(text)) return 0;
    std::vector<std::string_view> lines = SplitLines(text);

    Config config;
    config.id = {{"name", "Fuzzed Engine"}};
    config.option = {{"Hash", "64"}, {"Hash Size", "1"}};
    std::size_t i = 0;
    bool byteClass = false;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        std::size_t tab = lines[i].find('\t');
        std::string_view find = lines[i].substr(0, tab);
        std::string_view replace = tab == std::string_view::npos ? std::string_view() : lines[i].substr(tab + 1);
        CheckPlainTranslation(find);
        if (!regex_fault(find).empty()) return 0;
        byteClass |= find.find("\\C") != std::string_view::npos;
        config.replace_output.push_back({std::string(find), std::string(replace)});
    }
    config.replace_input = config.replace_output;

    auto [sender, receiver] = EngineQueue::create();
    LogTarget log;  // off
    EngineLineContext engine{config, log, "fuzz.toml", RuleList(config.replace_output, Direction::engine_output), sender,
                             [](std::string_view) {}};
    GuiLineContext gui{config, log, RuleList(config.replace_input, Direction::gui_input)};
    for (++i; i < lines.size(); ++i) {
        std::string out = process_engine_line(lines[i], engine);
        std::string in = process_gui_line(lines[i], gui);
        // Rules only move whole characters around, unless a pattern matches single bytes.
        if (!byteClass && (!is_valid_utf8(out) || !is_valid_utf8(in))) Fail("rewriting broke UTF-8", lines[i]);
    }
    return 0;
}
