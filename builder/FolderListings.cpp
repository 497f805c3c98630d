/*
 * Answers whether a path may exist from one listing per folder, read at the first question about
 * that folder and then kept. Files created or removed later go unnoticed.
 */
#include "builder/FolderListings.h"

#include "engine/PathText.h"

#include <filesystem>

namespace scrivlet {

bool FolderListings::mayBeThere(const std::string& path)
{
    const std::string_view folder = folderPart(path);
    auto listing = m_listings.find(folder);
    if (listing == m_listings.end())
        listing = m_listings.emplace(std::string(folder), namesIn(folder.empty() ? std::string(".") : std::string(folder))).first;
    return !listing->second || listing->second->contains(fileNamePart(path));
}

std::optional<FolderListings::Names> FolderListings::namesIn(const std::string& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return std::nullopt;
    Names names;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        names.insert(entries->path().filename().string());
    // An error midway discards the names gathered, since a partial listing would deny files that
    // are there.
    return error ? std::nullopt : std::optional<Names>(std::move(names));
}

} // namespace scrivlet
