// SPDX-License-Identifier: GPL-3.0-or-later
// The log file beside the executable.
#include "adapter_process.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>

namespace adapter_test {
namespace {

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
        adapter.write_config(command_config(mock_engine()) + setting);
        EXPECT_EQ(run_adapter(adapter, "uci\nquit\n").status, 0);
        EXPECT_FALSE(std::filesystem::exists(adapter.log_path())) << setting;
    }
}

TEST(Log, EntriesAreWholeTimestampedAndAppendedAcrossRuns) {
    AdapterCopy adapter;
    adapter.write_config(command_config(mock_engine()) + "logging = true\n");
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
    adapter.write_config(command_config(mock_engine()) + "logging = true\n");
    std::filesystem::create_directory(adapter.log_path());
    Outcome outcome = run_adapter(adapter, "uci\n");
    EXPECT_EQ(outcome.status, 1);
    // Windows refuses to open a folder as a file: access denied.
    EXPECT_TRUE(is_fatal_report(outcome.err, "Cannot open log file.", OsError{21, "Is a directory", 5}));
}

// Sets TZ for the test process and the programs it starts, and restores it.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (saved_) ::setenv("TZ", saved_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

std::string local_timestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    std::time_t seconds = system_clock::to_time_t(floor<std::chrono::seconds>(time));
    auto millis = duration_cast<milliseconds>(time - floor<std::chrono::seconds>(time)).count();
    std::tm parts{};
    ::localtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    char result[40];
    std::snprintf(result, sizeof result, "%s.%03d", text, static_cast<int>(millis));
    return result;
}

// A zone half an hour off whole hours, with daylight saving time: the entry's
// time lies between the local times before and after the run by the zone's rules.
TEST(Log, TimestampsAreLocalTimeByTheZoneRules) {
    TimeZone zone("America/St_Johns");
    AdapterCopy adapter;
    adapter.write_config(command_config(mock_engine()) + "logging = true\n");
    std::string before = local_timestamp(std::chrono::system_clock::now());
    ASSERT_EQ(run_adapter(adapter, "quit\n").status, 0);
    std::string after = local_timestamp(std::chrono::system_clock::now());
    std::string stamp = adapter.read_log().substr(0, 23);
    EXPECT_LE(before, stamp);
    EXPECT_LE(stamp, after);
}

}  // namespace
}  // namespace adapter_test
