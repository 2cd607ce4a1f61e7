// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_paths.h"

namespace {

#ifdef _WIN32
// Cuts a path at its last separator to find the file name, then replaces or adds an extension
// within that name alone.
constexpr std::string_view kSeparators = "\\/";
#else
constexpr std::string_view kSeparators = "/";
#endif

}  // namespace

std::string_view file_name(std::string_view path) {
    std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string replace_extension(std::string_view path, std::string_view extension) {
    std::string_view name = file_name(path);
    std::size_t name_start = path.size() - name.size();
    std::size_t dot = name.rfind('.');
    // For "/x/wrap.exe", name_start is 3 and dot is 4, so the first 7 characters, "/x/wrap", are
    // kept. In "a.b/wrap" the directory's dot is ignored.
    std::size_t stem_end = (dot == std::string_view::npos || dot == 0) ? path.size() : name_start + dot;
    std::string result(path.substr(0, stem_end));
    result.append(".").append(extension);
    return result;
}
