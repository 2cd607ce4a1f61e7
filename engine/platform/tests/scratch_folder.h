// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder per test of the platform layer; file names are relative to it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "temp_folder.h"

class FileTest : public ::testing::Test {
 protected:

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

  const test_support::TempFolder folder{"velmora-platform"};
  const std::filesystem::path directory = folder.path();
};

