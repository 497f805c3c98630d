#pragma once

#include "engine/BookSettings.h"

#include <string>
#include <vector>

namespace scrivlet {

/**
 * Gives the path of every file that a make of 'settings' may write in its save folder, which must
 * end in a separator: the picture copies, the index and a page for each source.
 */
std::vector<std::string> bookFilePaths(const BookSettings& settings);

/**
 * Gives, for each of 'sources', true when it may be one of the files at 'outputs': it is the same
 * file as one of them now, under whatever path (a link, another spelling of the folder), or it
 * cannot be looked at now (missing, say), so that writing 'outputs' may yet create it.
 */
std::vector<bool> sourcesAmongOutputs(const std::vector<std::string>& sources, const std::vector<std::string>& outputs);

/**
 * Gives the first of 'paths' that names the same file as 'path': the same file now, under whatever
 * path, or the same place once resolved, for files not there yet. Gives empty when none does.
 */
std::string sameFileAmong(const std::string& path, const std::vector<std::string>& paths);

} // namespace scrivlet
