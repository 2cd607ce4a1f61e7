// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh empty folder of the test's own under the system's folder for
// temporary files, removed with everything in it when the object goes. Every
// test and tool that needs a scratch folder takes one of these. Portable: the
// Windows build's unit tests use it too.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

class TempFolder {
public:
    // The folder's name begins with prefix; the rest is chosen to be new.
    explicit TempFolder(const std::string& prefix = "velmora-test");
    ~TempFolder();  // also removes what a test left read-only
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A name in the folder, as text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Whole files in the folder, byte for byte.
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace test_support
