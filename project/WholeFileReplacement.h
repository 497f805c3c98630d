#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace scrivlet {

/**
 * Gives the file at 'path' the content 'bytes' whole or not at all: they are written to a new file
 * in the same folder, flushed to the disk, and that file is renamed over 'path'. An existing file
 * that this user may not write is refused, not replaced, and keeps its permissions otherwise.
 * Gives the first error; the earlier file is then untouched and no new file is left behind.
 */
std::error_code replaceFileWhole(const std::string& path, std::string_view bytes);

} // namespace scrivlet
