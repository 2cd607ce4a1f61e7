// SPDX-License-Identifier: GPL-3.0-or-later
// A file system of a few kilobytes for tests of what the programs do when the
// disk is full or read-only: a tmpfs mounted in a mount namespace of the test process's own,
// so that only the test and the programs it starts see it, and it goes away
// with them. Mounting needs root (CI runs as root); elsewhere Mounted() is false
// and the test skips itself. Linux only; header-only, as its tests include it.
#pragma once
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

#include "temp_folder.h"

class SmallDisk {
 public:
  explicit SmallDisk(const char* size = "64k") {
    const bool ownNamespace = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    const std::string options = std::string("size=") + size;
    mounted_ = ownNamespace && mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Mounts the disk again read-only, with what it holds, as a folder the user
  // may not write (root may write any folder whose permissions say otherwise).
  bool MakeReadOnly() const {
    return mounted_ && mount("none", path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

  // Takes up what space is left, so that the next write that needs a block fails.
  void Fill() const {
    const int fd = open(File("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    const char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    while (write(fd, block, 1) > 0) {
    }
    close(fd);
  }

 private:
  test_support::TempFolder folder_{"velmora-disk"};  // the mount point, removed once unmounted
  const std::string path_ = folder_.path().string();
  bool mounted_ = false;
};
