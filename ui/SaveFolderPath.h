#pragma once

#include <string>

namespace scrivlet {

/**
 * Gives the folder that a make uses for the save folder typed in the window: "~" is the home
 * folder 'home' and "~/..." lies in it, as does any other relative folder; an absolute folder
 * stands as typed, and an empty text stays empty (the make then says that no folder was given).
 */
std::string saveFolderPath(const std::string& typed, const std::string& home);

} // namespace scrivlet
