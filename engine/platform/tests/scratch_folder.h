// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder per test of the platform layer; file names are relative to it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    directory =
        std::filesystem::temp_directory_path() / ("velmora-platform-" + std::to_string(ProcessId()) + "-" + name);
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // The file's path as the platform layer takes it: UTF-8 text.
  std::string Path(const std::string& name) const {
    const std::u8string path = (directory / File(name)).u8string();
    return std::string(path.begin(), path.end());
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(directory / File(name), std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ostringstream text;
    text << std::ifstream(directory / File(name), std::ios::binary).rdbuf();
    return text.str();
  }

  // A UTF-8 name as a path of this system (wide characters on Windows).
  static std::filesystem::path File(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
  }

  std::filesystem::path directory;
};

