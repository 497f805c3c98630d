/*
 * Resolves a typed folder against the home folder by its text alone, without looking at the disk.
 */
#include "ui/SaveFolderPath.h"

#include "engine/PathText.h"

namespace scrivlet {

std::string saveFolderPath(const std::string& typed, const std::string& home)
{
    if (typed.empty() || typed.front() == pathSeparator)
        return typed;
    if (typed == "~")
        return home;
    std::string folder = home;
    if (folder.empty() || folder.back() != pathSeparator)
        folder += pathSeparator;
    const std::string homePrefix = std::string("~") + pathSeparator;
    // With home "/h", both "~/x" and "x" give "/h/x", while "~x" gives "/h/~x".
    return folder + (typed.starts_with(homePrefix) ? typed.substr(homePrefix.size()) : typed);
}

} // namespace scrivlet
