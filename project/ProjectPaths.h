#pragma once

#include <string>

namespace scrivlet {

/**
 * Gives 'path' as a project in 'folder' (an absolute folder, no trailing separator) stores it:
 * relative to 'folder', with "../" where it must climb, when resolvedPath() gives 'path' back byte
 * for byte; absolute when it does not, or when 'path' lies in another tree from the root than
 * 'folder' (/usr beside /home). A relative 'path' is taken from the current folder first; the
 * empty text stays empty.
 */
std::string storedPath(const std::string& path, const std::string& folder);

/** Gives the path that 'stored', read from a project in 'folder', names: relative ones are joined to 'folder', "../" taken out.
 */
std::string resolvedPath(const std::string& stored, const std::string& folder);

/** Gives the absolute folder that holds the project file at 'projectPath', without a trailing separator. */
std::string projectFolder(const std::string& projectPath);

} // namespace scrivlet
