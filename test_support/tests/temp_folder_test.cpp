// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each folder is new and empty, and goes with everything in it, also what a
// test left read-only (as the adapter's tests of unwritable folders do).
TEST(TempFolderTest, NewEmptyFoldersThatGoWithEverythingInThem) {
    fs::path gone;
    {
        const test_support::TempFolder first("velmora-test"), second("velmora-test");
        EXPECT_NE(first.path(), second.path());
        EXPECT_TRUE(fs::is_directory(first.path()) && fs::is_empty(first.path()));
        fs::create_directories(first.path() / "locked" / "inner");
        first.write("locked/inner/file", std::string("a\0b\r\n", 5));
        EXPECT_EQ(first.read("locked/inner/file"), std::string("a\0b\r\n", 5));
        EXPECT_TRUE(first.exists("locked/inner/file"));
        EXPECT_FALSE(first.exists("missing"));
        fs::permissions(first.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(first.path(), fs::perms::owner_read | fs::perms::owner_exec);
        gone = first.path();
    }
    EXPECT_FALSE(fs::exists(gone));
}

}  // namespace
