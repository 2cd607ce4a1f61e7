// The log file beside the executable.
#include "adapter_process.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace adapter_test {
namespace {

const std::string kMock = MOCK_ENGINE_BIN;

// "YYYY-MM-DD hh:mm:ss.mmm " followed by a message that starts with one of `prefixes`.
bool is_entry(const std::string& line, std::initializer_list<std::string_view> prefixes) {
    const std::string_view shape = "dddd-dd-dd dd:dd:dd.ddd ";
    if (line.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (shape[i] == 'd' ? !digit : line[i] != shape[i]) return false;
    }
    std::string_view message = std::string_view(line).substr(shape.size());
    for (std::string_view prefix : prefixes) {
        if (message.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

TEST(Log, OffUnlessLoggingIsTrue) {
    for (const char* setting : {"", "logging = false\n"}) {
        AdapterCopy adapter;
        adapter.write_config(command_config(kMock) + setting);
        EXPECT_EQ(run_adapter(adapter, "uci\nquit\n").status, 0);
        EXPECT_FALSE(std::filesystem::exists(adapter.log_path())) << setting;
    }
}

TEST(Log, EntriesAreWholeTimestampedAndAppendedAcrossRuns) {
    AdapterCopy adapter;
    adapter.write_config(command_config(kMock) + "logging = true\n");
    std::string input;
    for (int i = 0; i < 300; ++i) input += "line " + std::to_string(i) + "\n";
    run_adapter(adapter, input + "quit\n");
    std::string first = adapter.read_log();
    run_adapter(adapter, input + "quit\n");
    std::string both = adapter.read_log();

    ASSERT_EQ(both.substr(0, first.size()), first);
    EXPECT_EQ(both.size(), 2 * first.size());
    // Both threads log at once; every entry must still stand on its own line.
    std::istringstream lines(both);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(is_entry(line, {"In: line ", "In: quit", "Out: got line ", "Out: bye"})) << line;
        ++count;
    }
    EXPECT_EQ(count, 2 * (301 + 301));
}

TEST(Log, UnopenableLogIsFatal) {
    AdapterCopy adapter;
    adapter.write_config(command_config(kMock) + "logging = true\n");
    std::filesystem::create_directory(adapter.log_path());
    Outcome outcome = run_adapter(adapter, "uci\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("Error, quitting!\nCannot open log file.\n---------\nIs a directory (os error 21)\n"),
              std::string::npos)
        << outcome.err;
}

}  // namespace
}  // namespace adapter_test
