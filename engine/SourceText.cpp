/*
 * Reads a file whole and decodes it to UTF-8; HTML blocks are then cut and given uniform line
 * ends.
 */
#include "engine/SourceText.h"

#include "engine/ByteScan.h"
#include "engine/FileBytes.h"
#include "engine/NormaliserSteps.h"

namespace scrivlet {

std::error_code readTextFile(const std::string& path, MetaCharset meta, std::string& text)
{
    std::string bytes;
    if (std::error_code error = readRegularFile(path, bytes))
        return error;
    text = decodeToUtf8(std::move(bytes), meta);
    return {};
}

bool cutAtFirstNul(std::string& text)
{
    const std::size_t nul = findByte(text, '\0');
    if (nul == std::string::npos)
        return false;
    text.resize(nul);
    return true;
}

std::error_code readHtmlBlockFile(const std::string& path, std::string& body)
{
    // Filled in place of 'body', which a failed read must leave untouched.
    std::string text;
    if (std::error_code error = readTextFile(path, MetaCharset::Read, text))
        return error;
    // Cut after decoding: in UTF-16LE "A" is 41 00, so raw bytes would end at the first letter.
    cutAtFirstNul(text);
    body = withCrLfLineEnds(std::move(text));
    return {};
}

} // namespace scrivlet
