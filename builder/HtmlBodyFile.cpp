/*
 * Loads and saves the body of an HTML block through the engine's file functions, and checks a
 * block's title and body against the book's others.
 */
#include "builder/HtmlBodyFile.h"

#include "builder/StringTable.h"
#include "engine/FileBytes.h"
#include "engine/SourceText.h"

namespace scrivlet {

std::error_code loadHtmlBody(const std::string& path, std::string& body)
{
    return readHtmlBlockFile(path, body);
}

std::error_code saveHtmlBody(const std::string& path, std::string_view body)
{
    return writeFileBytes(path, body);
}

std::optional<StringKey> checkHtmlBlock(std::string_view title, std::string_view body, const std::vector<std::string>& titles,
                                        int editedIndex)
{
    if (title.empty() || body.empty())
        return StringKey::NeedTitleAndBody;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // An edited block may keep its own title; -1 matches no index, so a new block is compared
        // with all.
        if (static_cast<int>(i) != editedIndex && titles[i] == title)
            return StringKey::TitleTaken;
    }
    return std::nullopt;
}

} // namespace scrivlet
