// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted engine for the adapter's tests, built for Linux and for Windows,
// so that the same commands work through sh and through cmd. The first argument
// picks its act:
//   uci            answers uci/isready like a small UCI engine; every other line
//                  comes back as "got <line>" (with the byte count for long ones); ends at "quit"
//   flood N        writes one line of N letters, then echoes like uci
//   invalid        writes a line that is not UTF-8, then a valid one
//   never-read S   sleeps for S seconds without reading its input
//   crash          dies of a segmentation fault signal
//   exit-code N    ends at once with exit code N (a Windows code may exceed 255)
//   print WORD...  writes the words without separators; CR and LF stand for
//                  the carriage return and the line feed
//   record FILE    copies its input, byte for byte, into FILE
//   touch FILE     creates FILE and ends
//   report ARG...  writes its arguments and ENGINEWRAP_TEST_VALUE, joined by
//                  "|", then its working folder; "noise" goes to standard error
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void answer_uci() {
    std::cout << "id name Sample 1.0\n"
              << "id author Someone\n"
              << "option name Hash type spin default 16 min 1 max 1024\n"
              << "option name Threads type spin default 1 min 1 max 8\n"
              << "uciok\n";
}

int converse() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "uci") {
            answer_uci();
        } else if (line == "isready") {
            std::cout << "readyok\n";
        } else if (line == "quit") {
            std::cout << "bye\n" << std::flush;
            return 0;
        } else if (line.size() > 1000) {
            std::cout << "got " << line.size() << " bytes\n";
        } else {
            std::cout << "got " << line << "\n";
        }
        std::cout << std::flush;
    }
    std::cout << "end of input\n" << std::flush;
    return 0;
}

int print(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        std::cout << (word == "CR" ? "\r" : word == "LF" ? "\n" : word);
    }
    std::cout << std::flush;
    return 0;
}

int record(const char* path) {
    std::ofstream file(path, std::ios::binary);
    file << std::cin.rdbuf();
    return 0;
}

int report(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) std::cout << argv[i] << "|";
    const char* value = std::getenv("ENGINEWRAP_TEST_VALUE");
    std::cout << (value != nullptr ? value : "") << "\n" << std::filesystem::current_path().string() << "\n" << std::flush;
    std::cerr << "noise\n" << std::flush;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Windows programs translate line ends unless told not to; the fixture
    // reads and writes bytes exactly, as the tests expect them.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::string act = argc > 1 ? argv[1] : "uci";
    if (act == "flood") {
        std::string text(std::stoul(argv[2]), 'a');
        std::cout << text << "\n" << std::flush;
        return converse();
    }
    if (act == "invalid") {
        std::cout << "before\n\xff\xfe broken\nafter\n" << std::flush;
        return converse();
    }
    if (act == "never-read") {
        std::this_thread::sleep_for(std::chrono::seconds(argc > 2 ? std::stoi(argv[2]) : 1));
        return 0;
    }
    if (act == "crash") {
        std::raise(SIGSEGV);
        return 0;
    }
    if (act == "exit-code") std::exit(static_cast<int>(std::stoul(argv[2])));
    if (act == "print") return print(argc, argv);
    if (act == "record") return record(argv[2]);
    if (act == "touch") return std::ofstream(argv[2]) ? 0 : 1;
    if (act == "report") return report(argc, argv);
    return converse();
}
