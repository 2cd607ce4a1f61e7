// SPDX-License-Identifier: GPL-3.0-or-later
// Finding, reading and checking the configuration file, and starting the engine.
#include "adapter_process.h"

#include <gtest/gtest.h>

#include <fstream>

namespace adapter_test {
namespace {

TEST(Configuration, MissingFileIsFatalWithItsFullPath) {
    AdapterCopy adapter;
    Outcome outcome = run_adapter(adapter, "uci\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(is_fatal_report(outcome.err, "Error opening configuration file " + adapter.config_path_seen() + ".",
                                OsError{2, "No such file or directory", 2}));
}

TEST(Configuration, ACopyUnderAnotherNameReadsItsOwnFile) {
    AdapterCopy adapter("fast-engine");
    adapter.write_config(command_config("echo fast"));
    std::ofstream(adapter.folder() / "enginewrap.toml") << command_config("echo wrong");
    Outcome outcome = run_adapter(adapter, "");
    EXPECT_EQ(outcome.out, "fast\n");
    EXPECT_EQ(outcome.status, 0);
}

// Folder and program names outside ASCII: the configuration and the log are
// still found beside the program, under its own name.
TEST(Configuration, NonAsciiFolderAndProgramName) {
    AdapterCopy adapter("r\xC3\xA9seau-\xE2\x82\xAC-\xF0\x9F\x98\x80");
    std::filesystem::path folder = adapter.folder() / "\xC3\xA9" "checs \xE6\xA3\x8B";
    std::filesystem::create_directory(folder);
    std::filesystem::path program = folder / adapter.executable().filename();
    std::filesystem::rename(adapter.executable(), program);
    std::ofstream(std::filesystem::path(program).replace_extension("toml"))
        << command_config(mock_engine()) << "logging = true\n";
    AdapterProcess gui(program);
    gui.send("isready\nquit\n");
    Outcome outcome = gui.finish();
    EXPECT_EQ(outcome.out, "readyok\nbye\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(program).replace_extension("log")));
}

TEST(Configuration, UnreadableOrNonUtf8TextIsFatal) {
    AdapterCopy adapter;
    std::filesystem::create_directory(adapter.config_path());
    Outcome outcome = run_adapter(adapter, "");
    // Linux opens a folder and fails to read it; Windows refuses to open it.
    if (windows()) {
        EXPECT_TRUE(is_fatal_report(outcome.err, "Error opening configuration file " + adapter.config_path_seen() + ".",
                                    OsError{0, "", 5}));
    } else {
        EXPECT_TRUE(is_fatal_report(outcome.err, "Error reading configuration file.", OsError{21, "Is a directory", 0}));
    }
    EXPECT_EQ(outcome.status, 1);

    std::filesystem::remove(adapter.config_path());
    adapter.write_config(command_config("echo caf\xE9"));  // Latin-1, not UTF-8
    outcome = run_adapter(adapter, "");
    EXPECT_TRUE(is_fatal_report(outcome.err, "Error reading configuration file.", "stream did not contain valid UTF-8"));
    EXPECT_EQ(outcome.status, 1);
}

// Texts that are not TOML or not of the expected shape end the run before the
// engine starts: the engine command here would create a marker file.
class InvalidConfiguration : public testing::TestWithParam<const char*> {};

TEST_P(InvalidConfiguration, IsReportedAndNoEngineStarts) {
    AdapterCopy adapter;
    std::filesystem::path marker = adapter.folder() / "started";
    std::string text = GetParam();
    std::size_t at = text.find("@COMMAND@");
    if (at != std::string::npos) text.replace(at, 9, toml_string(mock_engine() + " touch " + program_view(marker)));
    adapter.write_config(text);
    Outcome outcome = run_adapter(adapter, "uci\n");
    EXPECT_NE(outcome.status, 0);
    EXPECT_EQ(outcome.err.rfind("Invalid configuration file " + adapter.config_path_seen() + ": ", 0), 0u)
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
    EXPECT_TRUE(is_fatal_report(outcome.err, "Error creating the engine.", "nul byte found in provided data"));
    EXPECT_EQ(outcome.status, 1);
}

TEST(EngineStart, UnrunnableCommandGivesTheInterpretersStatusQuietly) {
    AdapterCopy adapter;
    adapter.write_config(command_config("no-such-engine-program --uci"));
    Outcome outcome = run_adapter(adapter, "uci\n");
    // sh ends with 127; cmd with 9009, which is above 255 and so gives 1.
    EXPECT_EQ(outcome.status, windows() ? 1 : 127);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

// The command reaches the interpreter whole: a quoted program path with a blank
// and a quoted argument with two blanks. The engine runs in the adapter's
// folder and environment, and its standard error is discarded.
TEST(EngineStart, CommandRunsWholeInTheAdaptersDirectoryAndEnvironment) {
    AdapterCopy adapter;
    std::filesystem::path engine = adapter.folder() / "engine folder" /
                                   program_under_test::require("tests/enginewrap_mock_engine").filename();
    std::filesystem::create_directory(engine.parent_path());
    std::filesystem::copy_file(program_under_test::require("tests/enginewrap_mock_engine"), engine);
    ::setenv("ENGINEWRAP_TEST_VALUE", "inherited", 1);
    std::string quoted_engine = '"' + program_view(engine) + '"';
    adapter.write_config(command_config(quoted_engine + " report \"two  blanks\""));
    Outcome outcome = run_adapter(adapter, "");
    EXPECT_EQ(outcome.out, "two  blanks|inherited\n" + program_view(std::filesystem::current_path()) + "\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
}

}  // namespace
}  // namespace adapter_test
