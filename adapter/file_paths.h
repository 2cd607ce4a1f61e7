// SPDX-License-Identifier: GPL-3.0-or-later
// Names of the files that lie beside the executable (configuration, log).
#pragma once

#include <string>
#include <string_view>

// The file-name part of `path`: everything after its last directory separator.
std::string_view file_name(std::string_view path);

// `path` with the extension of its file name replaced by `extension`. The
// extension is what follows the file name's last dot, unless that dot starts the
// name; a name without one gets a dot and `extension` appended.
std::string replace_extension(std::string_view path, std::string_view extension);
