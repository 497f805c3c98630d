#include "engine/PageRenderer.h"

#include "engine/HtmlColor.h"
#include "engine/HtmlFont.h"
#include "engine/PathText.h"

#include <algorithm>
#include <utility>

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

// The page writer of this thread. A page is put together in it and written in a few large pieces, a
// page of usual size in one; it is kept from page to page, as fresh memory for every page would be
// dearer than filling it.
PageWriter& reusedPageWriter()
{
    thread_local PageWriter page;
    return page;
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
    std::string head = "<Html>\r\n<Head>\r\n<meta charset=\"utf-8\">\r\n<Title>\r\n";
    head += title; // as the heading and the index entry have it: browsers' tabs and screen readers name the page by it
    head += "</Title>\r\n</Head>\r\n<Body bgcolor=\"#";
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

std::error_code PageWriter::open(const BookSettings& settings, std::string_view title, const std::string& pagePath)
{
    if (std::error_code error = m_file.open(pagePath))
        return error;
    m_piece.clear();
    m_piece += pageHead(settings, title);
    m_crHeld = false;
    m_madeText = {};
    return {};
}

void PageWriter::addText(std::string_view text, SourceKind kind)
{
    // A CR that ends one stretch may pair with an LF that starts the next.
    if (m_crHeld && !text.empty()) {
        m_crHeld = false;
        const bool pair = text[0] == '\n';
        appendPageText(m_piece, pair ? "\r\n" : "\r", kind);
        text.remove_prefix(pair ? 1 : 0);
    }
    if (!text.empty() && text.back() == '\r') {
        m_crHeld = true;
        text.remove_suffix(1);
    }
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = std::min(pos + sliceSize, text.size());
        if (end < text.size() && text[end - 1] == '\r' && text[end] == '\n')
            ++end; // keep a CR LF pair inside one slice
        appendPageText(m_piece, text.substr(pos, end - pos), kind);
        if (m_piece.size() >= pieceSize) {
            m_file.write(m_piece);
            m_piece.clear();
        }
        pos = end;
    }
}

void PageWriter::addMadeText(std::string_view pageText)
{
    // Written as it is, with what comes before and after it, at close(): a large text is not copied again.
    m_file.write(m_piece);
    m_piece.clear();
    m_madeText = pageText;
}

std::error_code PageWriter::close(const BookSettings& settings)
{
    if (m_crHeld)
        m_piece += '\r'; // a lone CR goes in as it is
    m_crHeld = false;
    m_piece += pageTail(settings);
    m_file.write(std::exchange(m_madeText, {}), m_piece);
    m_piece.clear();
    return m_file.close();
}

std::error_code writePage(const BookSettings& settings, std::string_view title, std::string_view text, SourceKind kind,
                          const std::string& pagePath)
{
    PageWriter& page = reusedPageWriter();
    if (std::error_code error = page.open(settings, title, pagePath))
        return error;
    page.addText(text, kind);
    return page.close(settings);
}

std::error_code writeMadePage(const BookSettings& settings, std::string_view title, std::string_view pageText,
                              const std::string& pagePath)
{
    PageWriter& page = reusedPageWriter();
    if (std::error_code error = page.open(settings, title, pagePath))
        return error;
    page.addMadeText(pageText);
    return page.close(settings);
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
