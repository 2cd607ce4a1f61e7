// Runs a copy of the adapter binary with a configuration beside it, as a GUI would.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace adapter_test {

using namespace std::chrono_literals;

// A fresh folder holding a copy of the adapter under a name of the test's choice.
class AdapterCopy {
public:
    explicit AdapterCopy(const std::string& name = "enginewrap");
    ~AdapterCopy();
    AdapterCopy(const AdapterCopy&) = delete;
    AdapterCopy& operator=(const AdapterCopy&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& executable() const { return executable_; }
    std::filesystem::path config_path() const;
    std::filesystem::path log_path() const;

    void write_config(const std::string& text) const;
    std::string read_log() const;

private:
    std::filesystem::path folder_;
    std::filesystem::path executable_;
};

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // the exit status; -1 when killed after the time limit
};

// A running adapter process with pipes on its three standard streams.
class AdapterProcess {
public:
    explicit AdapterProcess(const std::filesystem::path& executable);
    ~AdapterProcess();
    AdapterProcess(const AdapterProcess&) = delete;
    AdapterProcess& operator=(const AdapterProcess&) = delete;

    void send(const std::string& bytes);
    void close_input();
    void close_output();  // as a GUI that stops reading

    // The next line of standard output, without its line feed; nullopt at end
    // of output or when `limit` passes first.
    std::optional<std::string> read_line(std::chrono::milliseconds limit = 10s);

    // Reads until the line `wanted` arrives; returns every line up to and including it.
    std::string read_until(const std::string& wanted, std::chrono::milliseconds limit = 10s);

    enum class Input { close, keep_open };

    // Closes standard input (unless asked to keep it open), collects the rest of
    // the output and the exit status; kills the process when `limit` passes first.
    Outcome finish(std::chrono::milliseconds limit = 10s, Input input = Input::close);

private:
    bool fill_output(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int error_ = -1;
    std::string pending_;  // output read but not yet taken as lines
    std::string errors_;
};

// Runs the adapter with all of `input` on its standard input, then end of input.
Outcome run_adapter(const AdapterCopy& adapter, const std::string& input, std::chrono::milliseconds limit = 10s);

// Text in TOML basic-string form, quotes included.
std::string toml_string(const std::string& text);

// A configuration with only the engine command.
std::string command_config(const std::string& command);

}  // namespace adapter_test
