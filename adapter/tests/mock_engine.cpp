// A scripted engine for the adapter's tests. The first argument picks its act:
//   uci         answers uci/isready like a small UCI engine; every other line
//               comes back as "got <line>" (with the byte count for long ones); ends at "quit"
//   flood N     writes one line of N letters, then echoes like uci
//   invalid     writes a line that is not UTF-8, then a valid one
//   never-read  sleeps for the given seconds without reading its input
//   crash       dies of a segmentation fault signal
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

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

}  // namespace

int main(int argc, char** argv) {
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
    return converse();
}
