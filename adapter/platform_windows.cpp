// SPDX-License-Identifier: GPL-3.0-or-later
// Windows implementation of the platform layer. Text crosses the system
// interface as UTF-16 and is UTF-8 everywhere else.
#include "platform.h"

#include "fatal_error.h"
#include "utf16.h"
#include "windows_command_line.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr const char* kCommandInterpreter = "cmd";
constexpr const wchar_t* kInterpreterFile = L"cmd.exe";
constexpr const wchar_t* kNullDevice = L"NUL";
constexpr wchar_t kCtrlZ = 0x1A;  // typed at a console, ends the input

// Windows wide strings are UTF-16 in wchar_t, which has the size of char16_t here.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring wide(std::string_view text) {
    std::u16string utf16 = utf8_to_utf16(text);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string narrow(std::wstring_view text) {
    std::string result;
    append_utf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()), result);
    return result;
}

HANDLE handle_of(FileHandle handle) {
    return static_cast<HANDLE>(handle);
}

int last_error() {
    return static_cast<int>(::GetLastError());
}

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

DWORD clamp_to_dword(std::size_t size) {
    return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

[[noreturn]] void engine_creation_failed(const std::string& detail) {
    fatal_error("Error creating the engine.", detail);
}

// Input typed at a console, read as UTF-16 and handed out as UTF-8. Only the
// GUI relay reads standard input, so one state serves the process.
struct ConsoleInput {
    std::mutex mutex;
    std::string pending;            // UTF-8 not yet handed out
    std::u16string high_surrogate;  // the first half of a pair split between reads
    bool ended = false;             // Ctrl-Z was typed
};

ConsoleInput& console_input() {
    static ConsoleInput input;
    return input;
}

ReadResult hand_out(std::string& pending, char* buffer, std::size_t capacity) {
    std::size_t count = std::min(capacity, pending.size());
    std::copy_n(pending.data(), count, buffer);
    pending.erase(0, count);
    return {count, 0};
}

ReadResult read_console(HANDLE handle, char* buffer, std::size_t capacity) {
    ConsoleInput& input = console_input();
    std::lock_guard<std::mutex> lock(input.mutex);
    while (input.pending.empty()) {
        if (input.ended) return {0, 0};
        wchar_t units[4096];
        DWORD count = 0;
        if (!::ReadConsoleW(handle, units, static_cast<DWORD>(std::size(units)), &count, nullptr)) {
            return {0, last_error()};
        }
        if (count == 0) return {0, 0};
        std::u16string text = input.high_surrogate;
        input.high_surrogate.clear();
        text.append(reinterpret_cast<const char16_t*>(units), count);
        std::size_t ctrl_z = text.find(static_cast<char16_t>(kCtrlZ));
        if (ctrl_z != std::u16string::npos) {
            text.resize(ctrl_z);
            input.ended = true;
        } else if (!text.empty() && is_high_surrogate(text.back())) {
            input.high_surrogate = text.back();  // its other half comes with the next read
            text.pop_back();
        }
        if (!append_utf8(text, input.pending)) return {0, ERROR_INVALID_DATA};
    }
    return hand_out(input.pending, buffer, capacity);
}

int write_console(HANDLE handle, std::string_view bytes) {
    // The console takes a limited amount per call; a piece never ends between
    // the two halves of a surrogate pair.
    constexpr std::size_t kPiece = 8192;
    std::wstring text = wide(bytes);
    std::wstring_view rest = text;
    while (!rest.empty()) {
        std::size_t piece = std::min(rest.size(), kPiece);
        if (piece < rest.size() && is_high_surrogate(rest[piece - 1])) --piece;
        DWORD written = 0;
        if (!::WriteConsoleW(handle, rest.data(), static_cast<DWORD>(piece), &written, nullptr)) return last_error();
        rest.remove_prefix(written);
    }
    return 0;
}

// A missing standard handle reads as empty input and swallows output.
void provide_standard_handle(DWORD which, DWORD access) {
    HANDLE current = ::GetStdHandle(which);
    if (current != nullptr && current != INVALID_HANDLE_VALUE) return;
    HANDLE null_device = ::CreateFileW(kNullDevice, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (null_device != INVALID_HANDLE_VALUE) ::SetStdHandle(which, null_device);
}

std::wstring module_path() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring folder_of(const std::wstring& path) {
    std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

template <typename Query>
std::wstring system_folder(Query query) {
    wchar_t buffer[MAX_PATH];
    UINT length = query(buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

std::vector<std::wstring> path_folders() {
    std::vector<std::wstring> folders;
    DWORD size = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (size == 0) return folders;
    std::wstring path(size, L'\0');
    path.resize(::GetEnvironmentVariableW(L"PATH", path.data(), size));
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find(L';', start), path.size());
        std::wstring folder = path.substr(start, end - start);
        folder.erase(std::remove(folder.begin(), folder.end(), L'"'), folder.end());
        if (!folder.empty()) folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

// The command interpreter by the usual program search: the adapter's own
// folder, the system folder, the Windows folder, then PATH. The current folder
// is left out: it is the GUI's, and a program planted there must not run.
std::wstring find_command_interpreter() {
    std::vector<std::wstring> folders = {folder_of(module_path()), system_folder(::GetSystemDirectoryW),
                                         system_folder(::GetWindowsDirectoryW)};
    for (std::wstring& folder : path_folders()) folders.push_back(std::move(folder));
    for (const std::wstring& folder : folders) {
        if (folder.empty()) continue;
        std::wstring candidate = folder + L"\\" + kInterpreterFile;
        DWORD attributes = ::GetFileAttributesW(candidate.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return candidate;
    }
    return {};
}

// A pipe whose ends are not inherited; the end meant for the engine is made
// inheritable just before it is handed over.
void make_pipe(HANDLE& read_end, HANDLE& write_end) {
    if (!::CreatePipe(&read_end, &write_end, nullptr, 0)) engine_creation_failed(os_error_detail(last_error()));
}

void let_inherit(HANDLE handle) {
    if (!::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
        engine_creation_failed(os_error_detail(last_error()));
    }
}

// The attribute list that restricts what the engine inherits to `handles`.
class InheritedHandles {
public:
    explicit InheritedHandles(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_ = std::make_unique<char[]>(size);
        list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get());
        if (!::InitializeProcThreadAttributeList(list_, 1, 0, &size)) {
            engine_creation_failed(os_error_detail(last_error()));
        }
        if (!::UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                         handles_.size() * sizeof(HANDLE), nullptr, nullptr)) {
            int error = last_error();
            ::DeleteProcThreadAttributeList(list_);
            engine_creation_failed(os_error_detail(error));
        }
    }
    ~InheritedHandles() { ::DeleteProcThreadAttributeList(list_); }
    InheritedHandles(const InheritedHandles&) = delete;
    InheritedHandles& operator=(const InheritedHandles&) = delete;

    LPPROC_THREAD_ATTRIBUTE_LIST list() const { return list_; }

private:
    std::vector<HANDLE> handles_;  // must outlive the list
    std::unique_ptr<char[]> storage_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

// A desktop a user can see; services and other non-interactive window
// stations have none, and a box there would wait for ever.
bool has_visible_desktop() {
    USEROBJECTFLAGS flags{};
    DWORD needed = 0;
    HWINSTA station = ::GetProcessWindowStation();
    if (station == nullptr) return false;
    if (!::GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, &needed)) return false;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace

void prepare_process() {
    provide_standard_handle(STD_INPUT_HANDLE, GENERIC_READ);
    provide_standard_handle(STD_OUTPUT_HANDLE, GENERIC_WRITE);
    provide_standard_handle(STD_ERROR_HANDLE, GENERIC_WRITE);
}

std::string executable_path(int& error) {
    std::wstring path = module_path();
    error = path.empty() ? last_error() : 0;
    return narrow(path);
}

std::string os_error_detail(int code) {
    wchar_t* text = nullptr;
    DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring(L"Unknown error");
    if (text != nullptr) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
    return narrow(message) + " (os error " + std::to_string(code) + ")";
}

int last_os_error() {
    return last_error();
}

FileHandle standard_input() {
    return ::GetStdHandle(STD_INPUT_HANDLE);
}

FileHandle standard_output() {
    return ::GetStdHandle(STD_OUTPUT_HANDLE);
}

FileHandle standard_error() {
    return ::GetStdHandle(STD_ERROR_HANDLE);
}

bool open_for_reading(const std::string& path, FileHandle& handle, int& error) {
    HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    error = file == INVALID_HANDLE_VALUE ? last_error() : 0;
    handle = file;
    return file != INVALID_HANDLE_VALUE;
}

bool open_for_appending(const std::string& path, FileHandle& handle, int& error) {
    // Append access alone: every write lands at the end of the file as it is then.
    HANDLE file = ::CreateFileW(wide(path).c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    error = file == INVALID_HANDLE_VALUE ? last_error() : 0;
    handle = file;
    return file != INVALID_HANDLE_VALUE;
}

ReadResult read_some(FileHandle handle, char* buffer, std::size_t capacity) {
    HANDLE file = handle_of(handle);
    if (is_console(file)) return read_console(file, buffer, capacity);
    DWORD count = 0;
    if (::ReadFile(file, buffer, clamp_to_dword(capacity), &count, nullptr)) return {count, 0};
    int error = last_error();
    // The writing end closed: end of input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, 0};
    return {0, error};
}

int write_all(FileHandle handle, std::string_view bytes) {
    HANDLE file = handle_of(handle);
    if (is_console(file)) return write_console(file, bytes);
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), clamp_to_dword(bytes.size()), &written, nullptr)) return last_error();
        bytes.remove_prefix(written);
    }
    return 0;
}

void close_handle(FileHandle handle) {
    ::CloseHandle(handle_of(handle));
}

EngineProcess start_engine(const std::string& command) {
    if (command.find('\0') != std::string::npos) engine_creation_failed("nul byte found in provided data");
    std::wstring interpreter = find_command_interpreter();
    if (interpreter.empty()) engine_creation_failed("program not found");
    std::wstring command_line = wide(windows_command_line(kCommandInterpreter, command));

    HANDLE engine_input_read = nullptr, engine_input_write = nullptr;
    HANDLE engine_output_read = nullptr, engine_output_write = nullptr;
    HANDLE engine_errors_read = nullptr, engine_errors_write = nullptr;
    make_pipe(engine_input_read, engine_input_write);
    make_pipe(engine_output_read, engine_output_write);
    make_pipe(engine_errors_read, engine_errors_write);
    let_inherit(engine_input_read);
    let_inherit(engine_output_write);
    let_inherit(engine_errors_write);

    // The engine inherits its three standard handles and nothing else.
    InheritedHandles inherited({engine_input_read, engine_output_write, engine_errors_write});
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = engine_input_read;
    startup.StartupInfo.hStdOutput = engine_output_write;
    startup.StartupInfo.hStdError = engine_errors_write;
    startup.lpAttributeList = inherited.list();

    PROCESS_INFORMATION process{};
    BOOL created = ::CreateProcessW(interpreter.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                                    CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                    &startup.StartupInfo, &process);
    int error = last_error();
    ::CloseHandle(engine_input_read);
    ::CloseHandle(engine_output_write);
    ::CloseHandle(engine_errors_write);
    if (!created) engine_creation_failed(os_error_detail(error));
    ::CloseHandle(process.hThread);
    return {reinterpret_cast<std::intptr_t>(process.hProcess), engine_input_write, engine_output_read,
            engine_errors_read};
}

EngineExit wait_for_engine(const EngineProcess& engine) {
    HANDLE process = reinterpret_cast<HANDLE>(engine.id);
    DWORD code = 0;
    int error = 0;
    if (::WaitForSingleObject(process, INFINITE) == WAIT_FAILED || !::GetExitCodeProcess(process, &code)) {
        error = last_error();
    }
    ::CloseHandle(process);
    // Crash codes such as 0xC0000005 are negative as signed 32-bit numbers.
    return {static_cast<std::int32_t>(code), 0, error};
}

std::tm local_time(std::time_t time) {
    // Seconds since 1970 to the 100-nanosecond ticks since 1601 of a FILETIME.
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kTicksTo1970 = 116'444'736'000'000'000;
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(static_cast<std::int64_t>(time) * kTicksPerSecond + kTicksTo1970);
    FILETIME file_time{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utc{}, local{};
    ::FileTimeToSystemTime(&file_time, &utc);
    // The system's time-zone rules, daylight saving time included (the C
    // runtime's localtime would follow its own reading of the TZ variable).
    if (!::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
    std::tm parts{};
    parts.tm_year = local.wYear - 1900;
    parts.tm_mon = local.wMonth - 1;
    parts.tm_mday = local.wDay;
    parts.tm_hour = local.wHour;
    parts.tm_min = local.wMinute;
    parts.tm_sec = local.wSecond;
    parts.tm_wday = local.wDayOfWeek;
    parts.tm_isdst = -1;
    return parts;
}

void show_error_box(std::string_view caption, std::string_view text) {
    // Standard error gets the report too: a console user reads it there, and it
    // is all there is where no box can be shown.
    std::string report;
    report.append(caption).append("\n").append(text).append("\n");
    write_all(standard_error(), report);
    if (!has_visible_desktop()) return;
    // Returns at once, with a failure, where no window can be made (no display).
    ::MessageBoxW(nullptr, wide(text).c_str(), wide(caption).c_str(), MB_OK | MB_ICONERROR);
}

void exit_now(int status) {
    // Ends every thread where it stands, as _Exit does on POSIX; nothing else runs.
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
    ::ExitProcess(static_cast<UINT>(status));
}

}  // namespace platform
