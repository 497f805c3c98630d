#include "PageRenderer.h"

#include "FileBytes.h"
#include "HtmlColor.h"
#include "HtmlFont.h"
#include "PathText.h"

#include <algorithm>
#include <cstring>

namespace scrivlet {

namespace {

// The text is converted and written in slices, so that a large text is never held twice; a slice
// small enough to stay in the cache, through one buffer reused for the whole page.
constexpr std::size_t sliceSize = std::size_t(1) << 15;

constexpr FontTagSpelling titleFontTag{"Font", "size", "color", "#"};
constexpr FontTagSpelling textFontTag{"font", "size", "Color", "#"};

void appendPictures(std::string& out, const BookSettings& settings, bool top)
{
    for (const PictureInclude& picture : settings.pictureIncludes) {
        if (isTopPlacement(picture.placement) == top)
            out += pictureLine(picture);
    }
}

void appendHtmlBlocks(std::string& out, const BookSettings& settings, HtmlPlacement placement)
{
    for (const HtmlInclude& block : settings.htmlIncludes) {
        if (block.placement == placement)
            out += block.body;
    }
}

} // namespace

std::string pictureLine(const PictureInclude& picture)
{
    static constexpr std::string_view alignments[] = {"Left\">", "Right\">", "Center\">"};
    std::string line = "<p><img src=\"";
    line += fileNamePart(picture.path);
    line += "\" width=\"";
    line += std::to_string(picture.width);
    line += "\" Height=\"";
    line += std::to_string(picture.height);
    line += "\" align=\"";
    line += alignments[static_cast<int>(picture.placement) % 3];
    line += "</p>\r\n";
    return line;
}

std::string pageHead(const BookSettings& settings, std::string_view title)
{
    std::string head = "<Html>\r\n<Head>\r\n<Title>\r\n</Title>\r\n</Head>\r\n<Body bgcolor=\"#";
    head += htmlColorHex(settings.backColor);
    head += "\">\n<Div align=\"center\">\r\n<div align=\"center\">\r\n";
    appendHtmlBlocks(head, settings, HtmlPlacement::Top);
    appendPictures(head, settings, true);
    head += "<p>&nbsp;</p><p Align=\"center\">";
    appendFontTag(head, settings.titleFont, titleFontTag);
    head += title;
    head += "</font></p>\r\n</div>\r\n<div align=\"Left\">\r\n";
    appendFontTag(head, settings.textFont, textFontTag);
    return head;
}

std::string pageTail(const BookSettings& settings)
{
    std::string tail = "</font>";
    appendHtmlBlocks(tail, settings, HtmlPlacement::Bottom);
    tail += "<div align=\"center\">";
    appendPictures(tail, settings, false);
    tail += "</div></div>\r\n</Body>\r\n</Html>";
    return tail;
}

void appendWithBreaks(std::string& out, std::string_view text)
{
    std::size_t pos = 0;
    std::size_t search = 0;
    while (search < text.size()) {
        const void* found = std::memchr(text.data() + search, '\r', text.size() - search);
        if (!found)
            break;
        const std::size_t cr = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        search = cr + 1;
        if (cr + 1 < text.size() && text[cr + 1] == '\n') {
            out.append(text, pos, cr - pos);
            out += "<br>";
            pos = cr + 2;
            search = pos;
        }
    }
    out.append(text, pos);
}

std::string renderPage(const BookSettings& settings, std::string_view title, std::string_view text)
{
    const std::string head = pageHead(settings, title);
    const std::string tail = pageTail(settings);
    // Each CR LF pair grows by two bytes into "<br>": counted first, the page is allocated once.
    std::size_t pairs = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        ++pairs;
    std::string page;
    page.reserve(head.size() + text.size() + 2 * pairs + tail.size());
    page += head;
    appendWithBreaks(page, text);
    page += tail;
    return page;
}

std::error_code writePage(const BookSettings& settings, std::string_view title, std::string_view text,
                          const std::string& pagePath)
{
    FileWriter page;
    if (std::error_code error = page.open(pagePath))
        return error;
    page.write(pageHead(settings, title));
    std::string slice;
    slice.reserve(2 * sliceSize + 4); // "<br>" for every CR LF pair at most doubles a slice
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = std::min(pos + sliceSize, text.size());
        if (end < text.size() && text[end - 1] == '\r' && text[end] == '\n')
            ++end; // keep a CR LF pair inside one slice
        slice.clear();
        appendWithBreaks(slice, text.substr(pos, end - pos));
        page.write(slice);
        pos = end;
    }
    page.write(pageTail(settings));
    return page.close();
}

RenderResult render(const BookSettings& settings, std::string_view title, const std::string& normalisedPath,
                    const std::string& pagePath)
{
    RenderResult result;
    std::string text;
    result.textError = readRegularFile(normalisedPath, text);
    if (result.textError)
        text.clear();
    result.pageError = writePage(settings, title, text, pagePath);
    return result;
}

} // namespace scrivlet
