/*
 * Turns source text into page HTML, appending to a string the caller owns. The source kind picks
 * one of two scanners, which copy the stretches between the bytes they change whole. Neither keeps
 * anything between calls, so a caller that feeds slices must keep each CR LF pair inside one, or
 * its break is lost.
 */
#include "engine/PageText.h"

#include "engine/ByteScan.h"

namespace scrivlet {

namespace {

// 'pos' marks the first byte not yet copied and 'search' where to look next. A lone CR moves only
// 'search', so it is copied later with its stretch: "a\rb\r\nc" gives "a\rb<br>c".
void appendHtmlText(std::string& out, std::string_view text)
{
    std::size_t pos = 0;
    std::size_t search = 0;
    for (std::size_t cr = findByte(text, '\r'); cr != std::string_view::npos; cr = findByte(text, '\r', search)) {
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

// Writes "&", "<" and ">" as references and every CR LF pair as a line break.
void appendEscapedText(std::string& out, std::string_view text)
{
    std::size_t pos = 0;
    BytePositions specials(text, "\r&<>");
    for (std::size_t at = specials.next(); at != std::string_view::npos; at = specials.next()) {
        out.append(text, pos, at - pos);
        pos = at + 1;
        switch (text[at]) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default: // CR
            if (pos < text.size() && text[pos] == '\n') {
                out += "<br>";
                // The LF went into the break with its CR; without this step the next copy would
                // start with it.
                ++pos;
            } else {
                out += '\r';
            }
        }
    }
    out.append(text, pos);
}

} // namespace

void appendPageText(std::string& out, std::string_view text, SourceKind kind)
{
    if (kind == SourceKind::PlainText)
        appendEscapedText(out, text);
    else
        appendHtmlText(out, text);
}

std::string titleAsHtml(std::string_view title, SourceKind kind)
{
    std::string html;
    html.reserve(title.size());
    appendPageText(html, title, kind); // a title holds no CR LF pair, so only the escaping applies
    return html;
}

} // namespace scrivlet
