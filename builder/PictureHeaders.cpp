#include "builder/PictureHeaders.h"

#include <webp/decode.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace scrivlet {

namespace {

const std::string_view unreadable = "it is not a picture that can be read";

PictureSize refused(std::string_view why)
{
    return PictureSize{0, 0, std::string(unreadable) + " (" + std::string(why) + ")"};
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int length)
{
    std::uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool isWebp(std::string_view head)
{
    return head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WEBP";
}

PictureSize webpSize(std::string_view head)
{
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(reinterpret_cast<const std::uint8_t*>(head.data()), head.size(), &width, &height) || width <= 0
        || height <= 0)
        return refused("its WebP header cannot be read");
    return PictureSize{width, height, {}};
}

constexpr std::size_t iconHeaderLength = 6;
constexpr std::size_t iconEntryLength = 16;

// An icon's directory: a zero word, the type (1 icon, 2 cursor), the number of images.
bool isIcon(std::string_view head)
{
    if (head.size() < iconHeaderLength || littleEndian(head, 0, 2) != 0)
        return false;
    const std::uint32_t type = littleEndian(head, 2, 2);
    return type == 1 || type == 2;
}

PictureSize iconSize(std::string_view head, std::uintmax_t fileLength)
{
    const std::uint32_t count = littleEndian(head, 4, 2);
    if (count == 0)
        return refused("the icon holds no image");
    if (head.size() < iconDirectoryLength(head))
        return refused("the icon's directory is cut short");
    PictureSize largest;
    for (std::size_t entry = iconHeaderLength; entry < iconDirectoryLength(head); entry += iconEntryLength) {
        // A width or height byte of 0 stands for 256.
        const int width = head[entry] == 0 ? 256 : static_cast<unsigned char>(head[entry]);
        const int height = head[entry + 1] == 0 ? 256 : static_cast<unsigned char>(head[entry + 1]);
        const std::uintmax_t imageLength = littleEndian(head, entry + 8, 4);
        const std::uintmax_t imageOffset = littleEndian(head, entry + 12, 4);
        if (imageLength == 0 || imageOffset > fileLength || imageLength > fileLength - imageOffset)
            return refused("an image of the icon lies beyond its end");
        if (width * height > largest.width * largest.height)
            largest = PictureSize{width, height, {}};
    }
    return largest;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void skipSpaces(std::string_view& text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
}

// Drops 'text' up to and past 'end'; false when 'end' does not come.
bool skipPast(std::string_view& text, std::string_view end)
{
    const std::size_t at = text.find(end);
    if (at == std::string_view::npos)
        return false;
    text.remove_prefix(at + end.size());
    return true;
}

// Drops what may come before an XML root element: declaration, processing instructions, comments
// and a doctype (with its internal subset in brackets). False when the head ends among them.
bool skipProlog(std::string_view& text)
{
    for (;;) {
        skipSpaces(text);
        if (text.starts_with("<?")) {
            if (!skipPast(text, "?>"))
                return false;
        } else if (text.starts_with("<!--")) {
            if (!skipPast(text, "-->"))
                return false;
        } else if (text.starts_with("<!DOCTYPE")) {
            const std::size_t subset = text.find('[');
            if (subset != std::string_view::npos && subset < text.find('>') && !skipPast(text, "]"))
                return false;
            if (!skipPast(text, ">"))
                return false;
        } else {
            return true;
        }
    }
}

// A width or height of plain pixels, as "120", "120.5" or "120px"; 0 for any other length.
int pixelLength(std::string_view value)
{
    skipSpaces(value);
    while (!value.empty() && isSpace(value.back()))
        value.remove_suffix(1);
    if (value.ends_with("px"))
        value.remove_suffix(2);
    if (value.empty() || !(std::isdigit(static_cast<unsigned char>(value.front())) || value.front() == '.'))
        return 0;
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number, std::chars_format::fixed);
    if (error != std::errc() || end != value.data() + value.size() || !(number < INT_MAX))
        return 0;
    return static_cast<int>(std::lround(number));
}

// Reads the root tag's attributes up to its end or the end of 'tag'; a malformed one ends the reading.
PictureSize svgRootSize(std::string_view tag)
{
    int width = 0;
    int height = 0;
    for (;;) {
        skipSpaces(tag);
        const std::size_t nameEnd = tag.find_first_of("= \t\r\n/>");
        if (nameEnd == 0 || nameEnd == std::string_view::npos)
            break;
        const std::string_view name = tag.substr(0, nameEnd);
        tag.remove_prefix(nameEnd);
        skipSpaces(tag);
        if (!tag.starts_with('='))
            break;
        tag.remove_prefix(1);
        skipSpaces(tag);
        if (tag.empty() || (tag.front() != '"' && tag.front() != '\''))
            break;
        const std::size_t valueEnd = tag.find(tag.front(), 1);
        if (valueEnd == std::string_view::npos)
            break;
        const std::string_view value = tag.substr(1, valueEnd - 1);
        tag.remove_prefix(valueEnd + 1);
        if (name == "width")
            width = pixelLength(value);
        else if (name == "height")
            height = pixelLength(value);
    }
    if (width <= 0 || height <= 0)
        return PictureSize{}; // known to be a picture, of a size that depends on where it is shown
    return PictureSize{width, height, {}};
}

// The root tag of an SVG picture in 'head', after the attribute names begin; nothing when 'head' holds no SVG.
std::optional<std::string_view> svgRootTag(std::string_view head)
{
    std::string_view text = head.substr(0, svgHeadLength);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (!skipProlog(text) || !text.starts_with("<svg"))
        return std::nullopt;
    text.remove_prefix(4);
    if (!text.empty() && !isSpace(text.front()) && text.front() != '>' && text.front() != '/')
        return std::nullopt;
    return text;
}

} // namespace

std::size_t iconDirectoryLength(std::string_view head)
{
    if (!isIcon(head))
        return 0;
    return iconHeaderLength + iconEntryLength * littleEndian(head, 4, 2);
}

std::optional<PictureSize> webIconOrSvgSize(std::string_view head, std::uintmax_t fileLength)
{
    if (isWebp(head))
        return webpSize(head);
    if (isIcon(head))
        return iconSize(head, fileLength);
    if (const auto tag = svgRootTag(head))
        return svgRootSize(*tag);
    return std::nullopt;
}

} // namespace scrivlet
