#include "HtmlBodyFile.h"

#include "FileBytes.h"
#include "StringTable.h"

#include <cstring>

namespace scrivlet {

std::string withCrLfBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            result += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

std::error_code loadHtmlBody(const std::string& path, std::string& body)
{
    std::string bytes;
    if (const std::error_code error = readRegularFile(path, bytes))
        return error;
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    body = withCrLfBreaks(bytes);
    return {};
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
        if (static_cast<int>(i) != editedIndex && titles[i] == title)
            return StringKey::TitleTaken;
    }
    return std::nullopt;
}

} // namespace scrivlet
