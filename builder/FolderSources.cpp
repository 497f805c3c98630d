/*
 * Collects a folder's page sources by filtering its entries on name and type, sorting the bare
 * names and then joining each to the folder.
 */
#include "builder/FolderSources.h"

#include "engine/NaturalOrder.h"
#include "engine/PathText.h"
#include "engine/TextNormaliser.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace scrivlet {

namespace {

bool namesAPage(const std::string& name)
{
    return !name.empty() && name.front() != '.' && (isPlainTextSource(name) || isHtmlNamedSource(name));
}

} // namespace

FolderSources pageSourcesIn(const std::string& folder)
{
    FolderSources found;
    std::vector<std::string> names;
    fs::directory_iterator entry(folder, found.error);
    for (; !found.error && entry != fs::directory_iterator(); entry.increment(found.error)) {
        std::error_code typeError; // an entry that vanished meanwhile is no source
        std::string name = entry->path().filename().string();
        // The name is tested first, so the file type is asked only for entries that could be
        // pages.
        if (namesAPage(name) && entry->is_regular_file(typeError))
            names.push_back(std::move(name));
    }
    // A listing that breaks off midway gives the error and no paths, so a partial folder cannot
    // pass for a whole one.
    if (found.error)
        return found;
    std::sort(names.begin(), names.end(), naturalLess);
    const std::string prefix = folder.empty() || folder.back() == pathSeparator ? folder : folder + pathSeparator;
    found.paths.reserve(names.size());
    for (const std::string& name : names)
        found.paths.push_back(prefix + name);
    return found;
}

} // namespace scrivlet
