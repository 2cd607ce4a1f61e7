# SPDX-License-Identifier: GPL-3.0-or-later
# Initial cache of the build that makes the Debian package:
#   cmake -S . -B build-package -G Ninja -C packaging/debian-build.cmake
# Programs go to /usr/games, Debian's place for games; data to /usr/share/velmora.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "")
set(CMAKE_INSTALL_BINDIR games CACHE PATH "")
set(VELMORA_DEBIAN_PACKAGE ON CACHE BOOL "")
# Debian's hardening: checked library calls, read-only relocations bound at start.
set(CMAKE_CXX_FLAGS "-D_FORTIFY_SOURCE=2" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-Wl,-z,relro -Wl,-z,now" CACHE STRING "")
# Folders in the package get the same modes whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE CACHE STRING "")
# CPack installs what "make package" built, not every test of the tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON CACHE BOOL "")
