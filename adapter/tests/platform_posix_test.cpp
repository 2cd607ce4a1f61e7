// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux platform layer.
#include "platform.h"

#include <gtest/gtest.h>

namespace {

TEST(PosixPlatform, OsErrorDetailIsTheSystemTextAndTheCode) {
    EXPECT_EQ(platform::os_error_detail(2), "No such file or directory (os error 2)");
}

}  // namespace
