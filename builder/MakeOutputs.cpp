#include "builder/MakeOutputs.h"

#include "builder/FolderListings.h"
#include "builder/IndexPageWriter.h"
#include "engine/PathText.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace scrivlet {

namespace {

// What tells one file from every other, whatever path names it: what std::filesystem::equivalent
// compares, kept as a value so that a long list of sources is matched in one pass, not pair by pair.
using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

// The place 'path' names with its links resolved as far as they are there, or empty when it cannot be worked out.
std::filesystem::path resolvedPlace(const std::string& path)
{
    std::error_code error;
    std::filesystem::path place = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path() : place;
}

} // namespace

std::vector<std::string> bookFilePaths(const BookSettings& settings)
{
    std::vector<std::string> paths;
    paths.reserve(settings.pictureIncludes.size() + 1 + settings.sourceFiles.size());
    for (const PictureInclude& picture : settings.pictureIncludes)
        paths.push_back(settings.saveFolder + std::string(fileNamePart(picture.path)));
    paths.push_back(settings.saveFolder + settings.indexFileName);
    // Pages are numbered only as they are made, so any source may give any of these numbers.
    for (std::size_t page = 0; page < settings.sourceFiles.size(); ++page)
        paths.push_back(settings.saveFolder + pageFileName(settings, static_cast<int>(page)));
    return paths;
}

std::vector<bool> sourcesAmongOutputs(const std::vector<std::string>& sources, const std::vector<std::string>& outputs)
{
    // An output that is not there yet is a new file once written, and no source now present is
    // that file; a source not there now is counted among the outputs, as one of them may create it.
    std::set<FileIdentity> present;
    FolderListings listings;
    for (const std::string& output : outputs) {
        if (!listings.mayBeThere(output))
            continue;
        if (const auto identity = identityOf(output))
            present.insert(*identity);
    }
    std::vector<bool> among;
    among.reserve(sources.size());
    for (const std::string& source : sources) {
        const auto identity = identityOf(source);
        among.push_back(!identity || present.contains(*identity));
    }
    return among;
}

std::string sameFileAmong(const std::string& path, const std::vector<std::string>& paths)
{
    // A file that is there is the same file only as another that is there; one that is not there
    // yet is the same only as another not there yet, at the same place once resolved.
    if (const auto identity = identityOf(path)) {
        for (const std::string& other : paths) {
            if (identityOf(other) == identity)
                return other;
        }
        return {};
    }
    const std::filesystem::path place = resolvedPlace(path);
    if (place.empty())
        return {};
    // The paths mostly share one folder (the save folder): each folder is resolved once.
    std::map<std::string_view, std::filesystem::path> folders;
    for (const std::string& other : paths) {
        const std::string_view folder = folderPart(other);
        const auto [known, added] = folders.try_emplace(folder);
        if (added)
            known->second = resolvedPlace(folder.empty() ? std::string(".") : std::string(folder));
        if (!known->second.empty() && place == known->second / std::string(fileNamePart(other)))
            return other;
    }
    return {};
}

} // namespace scrivlet
