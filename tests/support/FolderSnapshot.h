#pragma once

#include <map>
#include <string>
#include <vector>

namespace scrivlet::test {

/** What lay in a folder: each path below it (relative) with a file's bytes or a note of what else it is. */
using FolderSnapshot = std::map<std::string, std::string>;

/** Records everything below 'folder' without following links or opening anything but regular files. */
FolderSnapshot snapshot(const std::string& folder);

/** Gives one line for every entry of 'before' that 'after' lacks or holds changed; none when nothing was lost. */
std::vector<std::string> lostOrChanged(const FolderSnapshot& before, const FolderSnapshot& after);

/** Gives the entries of 'after' whose names start with 'prefix': files a make should not leave behind. */
std::vector<std::string> namesStartingWith(const FolderSnapshot& after, const std::string& prefix);

} // namespace scrivlet::test
