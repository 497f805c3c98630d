/*
 * Collects the pictures of a book, telling the type of a picture from its bytes and not from its
 * file name. add() reads a file and hands its bytes to addBytes(), which finds the type, tries the
 * converter on what it does not recognise and stores the result under a numbered name. Bytes that
 * are kept already give back the earlier index, which is the picture's position in the list.
 */
#include "epub/PictureStore.h"

#include "engine/FileBytes.h"

namespace scrivlet {

namespace {

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    // substr() stops at the end of the bytes, so input shorter than the prefix compares unequal.
    return bytes.substr(0, prefix.size()) == prefix;
}

// An SVG picture is XML whose first element is svg: past a byte order mark, the XML declaration,
// comments, a document type and white space.
bool isSvg(std::string_view bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // A round either decides or skips one construct, so the svg element must come after at most 63
    // of them.
    for (int guard = 0; guard < 64; ++guard) {
        const std::size_t start = bytes.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            return false;
        bytes.remove_prefix(start);
        // The character after the name must end it: svg and a space passes, svgx does not.
        if (startsWith(bytes, "<svg") && bytes.size() > 4
            && std::string_view(" \t\r\n>/").find(bytes[4]) != std::string_view::npos)
            return true;
        std::string_view end;
        if (startsWith(bytes, "<?"))
            end = "?>";
        else if (startsWith(bytes, "<!--"))
            end = "-->";
        else if (startsWith(bytes, "<!"))
            end = ">";
        else
            return false;
        const std::size_t close = bytes.find(end);
        if (close == std::string_view::npos)
            return false;
        bytes.remove_prefix(close + end.size());
    }
    return false;
}

std::string_view extensionOf(std::string_view mediaType)
{
    if (mediaType == "image/jpeg")
        return ".jpg";
    if (mediaType == "image/png")
        return ".png";
    if (mediaType == "image/gif")
        return ".gif";
    return ".svg";
}

} // namespace

std::string_view pictureMediaType(std::string_view bytes)
{
    if (startsWith(bytes, "\xFF\xD8\xFF"))
        return "image/jpeg";
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n"))
        return "image/png";
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a"))
        return "image/gif";
    if (isSvg(bytes))
        return "image/svg+xml";
    return {};
}

PictureAdded PictureStore::add(const std::string& path)
{
    std::string bytes;
    if (const std::error_code error = readRegularFile(path, bytes))
        return {-1, "cannot read the picture: " + error.message()};
    return addBytes(std::move(bytes));
}

PictureAdded PictureStore::addBytes(std::string bytes)
{
    std::string_view mediaType = pictureMediaType(bytes);
    if (mediaType.empty()) {
        std::optional<std::string> converted = m_converter ? m_converter(bytes) : std::nullopt;
        // The converter's result is checked by its bytes too, because it is stored as image/png
        // with a .png name.
        if (!converted || pictureMediaType(*converted) != "image/png")
            return {-1, "left out of the EPUB: not a JPEG, PNG, GIF or SVG picture, nor one that can be made PNG"};
        bytes = std::move(*converted);
        mediaType = "image/png";
    }
    // The hash narrows the search and the byte comparison decides, so two different pictures with
    // the same hash are both kept.
    const std::size_t hash = std::hash<std::string_view>()(bytes);
    const auto [first, last] = m_byHash.equal_range(hash);
    for (auto candidate = first; candidate != last; ++candidate) {
        if (m_pictures[static_cast<std::size_t>(candidate->second)].bytes == bytes)
            return {candidate->second, {}};
    }
    const int index = static_cast<int>(m_pictures.size());
    // Names count from one: a JPEG added first has index 0 and the name images/picture1.jpg.
    m_pictures.push_back({"images/picture" + std::to_string(index + 1) + std::string(extensionOf(mediaType)),
                          std::string(mediaType), std::move(bytes)});
    m_byHash.emplace(hash, index);
    return {index, {}};
}

} // namespace scrivlet
