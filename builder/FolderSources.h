#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace scrivlet {

/** The sources found in one folder, or why the folder could not be read. */
struct FolderSources {
    std::vector<std::string> paths; // full paths, in natural order of their file names
    std::error_code error;
};

/**
 * Gives the files directly in 'folder' that a book takes as pages: those whose names end in ".txt"
 * or in an HTML ending (".htm", ".html", ".xhtml", ".xht", ".shtml"), in any letter case. Files whose
 * names begin with "." and everything in subfolders are left out (a book's own output often lies in
 * a subfolder of its sources). The paths are 'folder' joined with each name by a separator.
 */
FolderSources pageSourcesIn(const std::string& folder);

} // namespace scrivlet
