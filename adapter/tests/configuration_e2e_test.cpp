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

// Texts that are not TOML or not of the expected shape are fatal errors before
// the engine starts: the engine command here would create a marker file.
struct FaultCase {
    const char* text;
    const char* detail;  // nullptr: the TOML reader's own description
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text);
}

class InvalidConfiguration : public testing::TestWithParam<FaultCase> {};

TEST_P(InvalidConfiguration, IsFatalAndNoEngineStarts) {
    AdapterCopy adapter;
    std::filesystem::path marker = adapter.folder() / "started";
    std::string text = GetParam().text;
    std::size_t at = text.find("@COMMAND@");
    if (at != std::string::npos) text.replace(at, 9, toml_string(mock_engine() + " touch " + program_view(marker)));
    adapter.write_config(text);
    Outcome outcome = run_adapter(adapter, "uci\n");
    EXPECT_EQ(outcome.status, 1);
    const std::string message = "Invalid configuration file " + adapter.config_path_seen() + ".";
    if (GetParam().detail) {
        EXPECT_TRUE(is_fatal_report(outcome.err, message, GetParam().detail));
    } else {
        EXPECT_EQ(outcome.err.rfind("Error, quitting!\n" + message + "\n---------\n", 0), 0u) << outcome.err;
    }
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InvalidConfiguration,
    testing::Values(
        FaultCase{"", "`general` is missing"}, FaultCase{"[general]\nlogging = true\n", "`general.command` is missing"},
        FaultCase{"[general]\ncommand = \"\"\n", "`general.command` is empty"},
        FaultCase{"[general]\ncommand = \" \\t \"\n", "`general.command` is empty"},
        FaultCase{"[general]\ncommand = @COMMAND@\nlogging = \"yes\"\n", "`general.logging` must be true or false"},
        FaultCase{"[general]\ncommand = @COMMAND@\n[option]\nHash = 64\n", "`option.Hash` must be a string"},
        FaultCase{"[general]\ncommand = @COMMAND@\n[[replace_input]]\nfind = \"a\"\n",
                  "`replace_input[0].replace_with` is missing"},
        // A section written as a key after [general] belongs to general.
        FaultCase{"[general]\ncommand = @COMMAND@\nreplace_output = \"x\"\n",
                  "`general.replace_output` is a section of its own: write it before the first [table] heading, or "
                  "under a heading of its own"},
        FaultCase{"[general]\ncommand = @COMMAND@\n[[replace_output]]\nfind = \"a\"\nreplace_with = \"b\"\n"
                  "option = {Hash = \"1\"}\n",
                  "`replace_output[0].option` is a section of its own: write it before the first [table] heading, or "
                  "under a heading of its own"},
        FaultCase{"replace_output = \"x\"\n[general]\ncommand = @COMMAND@\n",
                  "`replace_output` must be an array of tables"},
        FaultCase{"[general]\ncommand = @COMMAND@\nthis is not toml\n", nullptr}));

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

// A command the interpreter cannot run ends at once: the report names the
// command, the status and what the interpreter said, on standard error and in
// the log; the run ends with the interpreter's status.
TEST(EngineStart, UnrunnableCommandIsReported) {
    AdapterCopy adapter;
    adapter.write_config(command_config("no-such-engine-program --uci") + "logging = true\n");
    Outcome outcome = run_adapter(adapter, "uci\n");
    // sh ends with 127; cmd with 9009, which is above 255 and so gives 1.
    EXPECT_EQ(outcome.status, windows() ? 1 : 127);
    EXPECT_EQ(outcome.out, "");
    const std::string head =
        "Error, quitting!\nThe engine could not be started, or it ended before it wrote anything.\n"
        "---------\nCommand: no-such-engine-program --uci\nExit status: " +
        std::string(windows() ? "9009" : "127") + "\nError output: ";
    EXPECT_EQ(outcome.err.rfind(head, 0), 0u) << outcome.err;
    if (!windows()) {
        EXPECT_NE(outcome.err.find("no-such-engine-program: not found\n", head.size()), std::string::npos);
    }
    EXPECT_EQ(outcome.err.find("none", head.size()), std::string::npos) << outcome.err;
    EXPECT_NE(adapter.read_log().find(" Error: The engine could not be started, or it ended before it wrote anything. "
                                      "Command: no-such-engine-program --uci; Exit status: "),
              std::string::npos)
        << adapter.read_log();
}

// An engine that ends at once with a failure, or is killed, before it writes a
// line is reported too; one that ends well, or after it has spoken, is not.
TEST(EngineStart, OnlyAnEngineThatFailsSilentlyIsReported) {
    struct Case {
        std::string command;
        int status;
        bool reported;
    } cases[] = {{"exit 3", 3, true},
                 {"exit 0", 0, false},
                 {mock_engine() + " print spoke LF", 0, false},
                 {"echo spoke&& exit 3", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        AdapterCopy adapter;
        adapter.write_config(command_config(c.command));
        Outcome outcome = run_adapter(adapter, "");
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err.find("The engine could not be started") != std::string::npos, c.reported) << outcome.err;
    }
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
