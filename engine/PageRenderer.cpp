#include "engine/PageRenderer.h"

#include "engine/FileBytes.h"
#include "engine/HtmlColor.h"
#include "engine/HtmlFont.h"
#include "engine/PathText.h"

#include <algorithm>

namespace scrivlet {

namespace {

// The text is converted in slices small enough to stay in the cache, and written in pieces of a
// few slices, so that a large text is never held twice.
constexpr std::size_t sliceSize = std::size_t(1) << 15;
constexpr std::size_t pieceSize = std::size_t(1) << 20;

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
    std::string head = "<Html>\r\n<Head>\r\n<meta charset=\"utf-8\">\r\n<Title>\r\n</Title>\r\n</Head>\r\n<Body bgcolor=\"#";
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

std::string renderPage(const BookSettings& settings, std::string_view title, std::string_view text, SourceKind kind)
{
    const std::string head = pageHead(settings, title);
    const std::string tail = pageTail(settings);
    // Room for the text and what its breaks and escapes usually add: a page is rarely allocated twice.
    std::string page;
    page.reserve(head.size() + text.size() + text.size() / 8 + tail.size());
    page += head;
    appendPageText(page, text, kind);
    page += tail;
    return page;
}

std::error_code writePage(const BookSettings& settings, std::string_view title, std::string_view text, SourceKind kind,
                          const std::string& pagePath)
{
    FileWriter page;
    if (std::error_code error = page.open(pagePath))
        return error;
    // The page is put together here and written in a few large pieces, a page of usual size in one.
    // The buffer is kept from page to page: fresh memory for every page would be dearer than filling it.
    thread_local std::string piece;
    piece.clear();
    piece += pageHead(settings, title);
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = std::min(pos + sliceSize, text.size());
        if (end < text.size() && text[end - 1] == '\r' && text[end] == '\n')
            ++end; // keep a CR LF pair inside one slice
        appendPageText(piece, text.substr(pos, end - pos), kind);
        if (piece.size() >= pieceSize) {
            page.write(piece);
            piece.clear();
        }
        pos = end;
    }
    piece += pageTail(settings);
    page.write(piece);
    return page.close();
}

RenderResult render(const BookSettings& settings, std::string_view title, SourceKind kind, const std::string& normalisedPath,
                    const std::string& pagePath)
{
    RenderResult result;
    std::string text;
    result.textError = readRegularFile(normalisedPath, text);
    if (result.textError)
        text.clear();
    result.pageError = writePage(settings, title, text, kind, pagePath);
    return result;
}

} // namespace scrivlet
