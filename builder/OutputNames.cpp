#include "builder/OutputNames.h"

#include "builder/StringTable.h"
#include "engine/PathText.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace scrivlet {

std::string fileNameFault(std::string_view name)
{
    if (name.find(pathSeparator) != std::string_view::npos)
        return std::string("it holds \"") + pathSeparator + "\", which would put files outside the save folder";
    if (name == "." || name == "..")
        return "\".\" and \"..\" stand for folders, not files";
    return {};
}

std::string leadNameRefusal(std::string_view leadName)
{
    const std::string fault = fileNameFault(leadName);
    return fault.empty() ? fault : formatString(StringKey::LeadNameUnusable, leadName, fault);
}

std::string indexFileNameFault(std::string_view indexFileName)
{
    if (indexFileName.empty())
        return "an empty name stands for the save folder itself";
    return fileNameFault(indexFileName);
}

std::string indexFileNameRefusal(std::string_view indexFileName)
{
    const std::string fault = indexFileNameFault(indexFileName);
    return fault.empty() ? fault : formatString(StringKey::IndexFileNameUnusable, indexFileName, fault);
}

bool sameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    return fs::equivalent(first, second, error) && !error;
}

std::string sourceInSaveFolder(const BookSettings& settings)
{
    // Sources mostly share a few folders: each folder is compared with the save folder once.
    std::map<std::string_view, bool> inSaveFolder;
    for (const std::string& source : settings.sourceFiles) {
        const std::string_view folder = folderPart(source);
        const auto [known, added] = inSaveFolder.try_emplace(folder);
        // A source named without a folder lies in the working folder.
        if (added)
            known->second = sameFile(folder.empty() ? std::string(".") : std::string(folder), settings.saveFolder);
        if (known->second)
            return source;
        // A link elsewhere to a file in the save folder puts that file at stake all the same. Only a
        // link, or a name that steps up or stays ("..", "."), can lie elsewhere than its folder.
        std::error_code error;
        const std::string_view name = fileNamePart(source);
        if (!fs::is_symlink(fs::symlink_status(source, error)) && name != "." && name != "..")
            continue;
        const fs::path target = fs::canonical(source, error);
        if (!error && sameFile(target.parent_path().string(), settings.saveFolder))
            return source;
    }
    return {};
}

} // namespace scrivlet
