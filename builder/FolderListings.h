#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace scrivlet {

/**
 * The names in each folder of a list of paths, listed once: one listing tells which of a thousand
 * pages to be are there already, where a look at each would ask the system a thousand times.
 */
class FolderListings {
public:
    /** Whether 'path' may be there: its name is in its folder's listing, or that folder cannot be listed. */
    bool mayBeThere(const std::string& path);

private:
    using Names = std::set<std::string, std::less<>>;

    static std::optional<Names> namesIn(const std::string& folder);

    std::map<std::string, std::optional<Names>, std::less<>> m_listings;
};

} // namespace scrivlet
