// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_folder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace test_support {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
    // create_directory fails on a name that exists, so a folder made here is
    // new and the test's own; only its owner may enter it.
    std::random_device seed;
    // Two 32-bit draws make one 64-bit seed, the first as its upper half.
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; attempt++) {
        const fs::path candidate = base / (prefix + "-" + std::to_string(random() % 1000000000000ull));
        std::error_code error;
        // A taken name and a real failure, such as a base folder that cannot be written, both give
        // false here; either way another name is tried, until the throw after 100.
        if (fs::create_directory(candidate, error)) {
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a folder in " + base.string());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The walk opens a folder only when it moves on from its entry, so the rights added in the
    // body come just in time to enter it.
    for (auto entry = fs::recursive_directory_iterator(path_, ignored); entry != fs::recursive_directory_iterator();
         entry.increment(ignored)) {
        // Both is_directory and permissions follow links; without the link check, a link could
        // change the rights of a folder outside this one.
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    // A file that cannot be opened reads as empty text; exists() tells it from an empty one.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool TempFolder::exists(const std::string& name) const { return fs::exists(path_ / name); }

}  // namespace test_support
