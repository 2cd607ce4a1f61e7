// SPDX-License-Identifier: GPL-3.0-or-later
// The adapter's configuration file: any bytes. Text that is not UTF-8 is refused
// before parsing, as load_config_from does; everything else must either parse
// (with an engine command that is not blank) or be refused with a ConfigError,
// never crash or hang the TOML reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config.h"
#include "utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!is_valid_utf8(text)) return 0;
    try {
        Config config = parse_config(text);
        // What the relay reads from it must be there.
        (void)config.logging_enabled();
        if (config.general.command.find_first_not_of(" \t") == std::string::npos) __builtin_trap();  // refused as empty
        for (const Replacement& rule : config.replace_output) (void)rule.find.size();
    } catch (const ConfigError&) {
    }
    return 0;
}
