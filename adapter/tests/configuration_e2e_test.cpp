// Finding, reading and checking the configuration file, and starting the engine.
#include "adapter_process.h"

#include <gtest/gtest.h>

#include <fstream>

namespace adapter_test {
namespace {

std::string fatal_report(const std::string& message, const std::string& detail) {
    return "Error, quitting!\n" + message + "\n---------\n" + detail + "\n";
}

TEST(Configuration, MissingFileIsFatalWithItsFullPath) {
    AdapterCopy adapter;
    Outcome outcome = run_adapter(adapter, "uci\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, fatal_report("Error opening configuration file " + adapter.config_path().string() + ".",
                                        "No such file or directory (os error 2)"));
}

TEST(Configuration, ACopyUnderAnotherNameReadsItsOwnFile) {
    AdapterCopy adapter("fast-engine");
    adapter.write_config(command_config("echo fast"));
    std::ofstream(adapter.folder() / "enginewrap.toml") << command_config("echo wrong");
    Outcome outcome = run_adapter(adapter, "");
    EXPECT_EQ(outcome.out, "fast\n");
    EXPECT_EQ(outcome.status, 0);
}

TEST(Configuration, UnreadableOrNonUtf8TextIsFatal) {
    AdapterCopy adapter;
    std::filesystem::create_directory(adapter.config_path());
    Outcome outcome = run_adapter(adapter, "");
    EXPECT_EQ(outcome.err, fatal_report("Error reading configuration file.", "Is a directory (os error 21)"));
    EXPECT_EQ(outcome.status, 1);

    std::filesystem::remove(adapter.config_path());
    adapter.write_config(command_config("echo caf\xE9"));  // Latin-1, not UTF-8
    outcome = run_adapter(adapter, "");
    EXPECT_EQ(outcome.err, fatal_report("Error reading configuration file.", "stream did not contain valid UTF-8"));
    EXPECT_EQ(outcome.status, 1);
}

// Texts that are not TOML or not of the expected shape end the run before the
// engine starts: the engine command here would create a marker file.
class InvalidConfiguration : public testing::TestWithParam<const char*> {};

TEST_P(InvalidConfiguration, IsReportedAndNoEngineStarts) {
    AdapterCopy adapter;
    std::string marker = (adapter.folder() / "started").string();
    std::string text = GetParam();
    std::size_t at = text.find("@COMMAND@");
    if (at != std::string::npos) text.replace(at, 9, toml_string("touch " + marker));
    adapter.write_config(text);
    Outcome outcome = run_adapter(adapter, "uci\n");
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(outcome.err.rfind("Invalid configuration file " + adapter.config_path().string() + ": ", 0), 0u)
        << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

INSTANTIATE_TEST_SUITE_P(Faults, InvalidConfiguration,
                         testing::Values("", "[general]\nlogging = true\n",
                                         "[general]\ncommand = @COMMAND@\nlogging = \"yes\"\n",
                                         "[general]\ncommand = @COMMAND@\n[option]\nHash = 64\n",
                                         "[general]\ncommand = @COMMAND@\n[[replace_input]]\nfind = \"a\"\n",
                                         "[general]\ncommand = @COMMAND@\nthis is not toml\n"));

TEST(Configuration, ByteOrderMarkUnknownKeysAndArgumentsAreIgnored) {
    AdapterCopy adapter;
    adapter.write_config("\xEF\xBB\xBF[general]\ncommand = \"echo ok\"\ncolour = \"blue\"\n[genral]\nx = 1\n"
                         "[option]\nHash = \"64\"\n[[replace_output]]\nfind = \"o\"\nreplace_with = \"O\"\nnote = 1\n");
    Outcome outcome = run_adapter(adapter, "");  // the helper also passes an argument
    EXPECT_EQ(outcome.out, "Ok\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

TEST(EngineStart, NulByteInTheCommandIsFatal) {
    AdapterCopy adapter;
    adapter.write_config("[general]\ncommand = \"echo a\\u0000b\"\n");
    Outcome outcome = run_adapter(adapter, "");
    EXPECT_EQ(outcome.err, fatal_report("Error creating the engine.", "nul byte found in provided data"));
    EXPECT_EQ(outcome.status, 1);
}

TEST(EngineStart, UnrunnableCommandGivesTheInterpretersStatusQuietly) {
    AdapterCopy adapter;
    adapter.write_config(command_config("no-such-engine-program --uci"));
    Outcome outcome = run_adapter(adapter, "uci\n");
    EXPECT_EQ(outcome.status, 127);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST(EngineStart, CommandRunsWholeInTheAdaptersDirectoryAndEnvironment) {
    AdapterCopy adapter;
    ::setenv("ENGINEWRAP_TEST_VALUE", "inherited", 1);
    adapter.write_config(command_config("printf '%s|%s\\n' \"two  blanks\" \"$ENGINEWRAP_TEST_VALUE\"; pwd; "
                                        "echo noise >&2"));
    Outcome outcome = run_adapter(adapter, "");
    EXPECT_EQ(outcome.out, "two  blanks|inherited\n" + std::filesystem::current_path().string() + "\n");
    EXPECT_EQ(outcome.err, "");  // the engine's standard error is discarded
}

}  // namespace
}  // namespace adapter_test
