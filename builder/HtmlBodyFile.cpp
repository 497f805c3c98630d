#include "HtmlBodyFile.h"

#include "FileBytes.h"
#include "SourceText.h"
#include "StringTable.h"

namespace scrivlet {

std::error_code loadHtmlBody(const std::string& path, std::string& body)
{
    return readHtmlBlockFile(path, body);
}

std::error_code saveHtmlBody(const std::string& path, std::string_view body)
{
    return writeFileBytes(path, body);
}

int checkHtmlBlock(std::string_view title, std::string_view body, const std::vector<std::string>& titles, int editedIndex)
{
    if (title.empty() || body.empty())
        return NeedTitleAndBody;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (static_cast<int>(i) != editedIndex && titles[i] == title)
            return TitleTaken;
    }
    return 0;
}

} // namespace scrivlet
