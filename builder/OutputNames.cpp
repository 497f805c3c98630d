#include "builder/OutputNames.h"

#include "builder/StringTable.h"
#include "engine/PathText.h"

#include <filesystem>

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
    for (const std::string& source : settings.sourceFiles) {
        const std::string_view folder = folderPart(source);
        // A source named without a folder lies in the working folder.
        if (sameFile(folder.empty() ? std::string(".") : std::string(folder), settings.saveFolder))
            return source;
        // A link elsewhere to a file in the save folder puts that file at stake all the same.
        std::error_code error;
        const fs::path target = fs::canonical(source, error);
        if (!error && sameFile(target.parent_path().string(), settings.saveFolder))
            return source;
    }
    return {};
}

} // namespace scrivlet
