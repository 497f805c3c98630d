#include "engine/NormaliserSteps.h"

#include "engine/ByteScan.h"
#include "engine/Utf8Text.h"
#include "engine/detail/AsciiText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrivlet {

namespace {

// Rewrites a text in place: kept stretches move down over the dropped ones.
class Compactor {
public:
    explicit Compactor(std::string& text) : m_text(text) { }

    void keep(std::size_t from, std::size_t to)
    {
        if (to <= from)
            return;
        if (m_end != from)
            std::memmove(m_text.data() + m_end, m_text.data() + from, to - from);
        m_end += to - from;
    }

    void keepBytes(std::string_view bytes)
    {
        std::memcpy(m_text.data() + m_end, bytes.data(), bytes.size());
        m_end += bytes.size();
    }

    std::string finish()
    {
        m_text.resize(m_end);
        return std::move(m_text);
    }

private:
    std::string& m_text;
    std::size_t m_end = 0;
};

constexpr std::size_t npos = std::string_view::npos;

// Room for the next text realignAnyLineEnds() makes on this thread: that of a text done with, as
// fresh memory for every source would cost more in first touches than the realigning itself.
thread_local std::string roomForRealigning;

bool isMarkerFollower(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Gives the first "<" at or after 'at' that the upper-case ASCII 'letter' follows in either case, or
// npos. Where SSE2 is there, sixteen bytes at a step: markup holds a "<" every few dozen bytes, and
// few of them open a tag of that letter.
std::size_t findTagStart(std::string_view text, char letter, std::size_t at)
{
    const std::size_t n = text.size();
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i lower = _mm_set1_epi8(static_cast<char>(letter | 0x20));
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; at + 17 <= n; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + 1));
        const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(here, lt), _mm_cmpeq_epi8(_mm_or_si128(next, caseBit), lower));
        if (const int mask = _mm_movemask_epi8(hits))
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; at + 1 < n; ++at) {
        if (text[at] == '<' && asciiUpper(text[at + 1]) == letter)
            return at;
    }
    return npos;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the bytes at 'at' are the tag name 'word' in any letter case, with no letter after it.
bool isTagName(std::string_view text, std::size_t at, std::string_view word)
{
    return at + word.size() <= text.size() && equalsIgnoringAsciiCase(text.substr(at, word.size()), word)
        && (at + word.size() == text.size() || !isAsciiLetter(text[at + word.size()]));
}

// Drops the blocks that start at a start tag of 'word' ("<" and the name, in any letter case, with
// no letter after it) and end with the ">" of the first closing tag of 'word' after it ("</" and
// the name, likewise); a block with no closing tag, or none with its ">", runs to the end.
std::string stripBlocks(std::string text, std::string_view word)
{
    const std::string_view view(text);
    const std::size_t n = text.size();
    const std::size_t w = word.size();
    Compactor out(text);
    std::size_t kept = 0; // where the bytes not yet kept begin
    std::size_t pos = 0;
    for (std::size_t open = findTagStart(view, word[0], pos); open != npos; open = findTagStart(view, word[0], pos)) {
        pos = open + 1;
        if (!isTagName(view, open + 1, word))
            continue; // an ordinary "<"
        out.keep(kept, open);
        kept = n;
        for (std::size_t close = findTagStart(view, '/', open + 1 + w); close != npos;
             close = findTagStart(view, '/', close + 1)) {
            if (view[close + 1] == '/' && isTagName(view, close + 2, word)) {
                const std::size_t end = findByte(view, '>', close + 2 + w);
                kept = end == npos ? n : end + 1;
                break;
            }
        }
        pos = kept;
    }
    out.keep(kept, n);
    return out.finish();
}

// Counts the set bits of a movemask; one step per bit, which is cheaper than a call into the
// library's popcount where the build does not target the POPCNT instruction, and the masks of text are sparse.
std::size_t setBits(std::uint64_t mask)
{
    std::size_t count = 0;
    for (; mask != 0; mask &= mask - 1)
        ++count;
    return count;
}

// Whether the CR or LF at 'at' is alone: an LF not after a CR, a CR not before an LF.
bool isLoneLineEnd(std::string_view text, std::size_t at)
{
    if (text[at] == '\n')
        return at == 0 || text[at - 1] != '\r';
    if (text[at] == '\r')
        return at + 1 == text.size() || text[at + 1] != '\n';
    return false;
}

#if defined(__SSE2__)
// Gives a mask of the sixty-four bytes at 'at' (all within 'text'): bit k is set where text[at + k] is 'byte'.
std::uint64_t byteMask(std::string_view text, std::size_t at, __m128i byte)
{
    std::uint64_t mask = 0;
    for (std::size_t block = 0; block < 4; ++block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + 16 * block));
        mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, byte)))) << (16 * block);
    }
    return mask;
}
#endif

} // namespace

// Where SSE2 is there, sixty-four bytes at a step: from one bit mask of CRs and one of LFs, an LF is
// lone where no CR bit stands just below it, a CR where no LF bit stands just above it; the bytes on
// either side of the step carry over.
std::size_t countLoneLineEnds(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    std::uint64_t crBefore = 0; // whether the byte before this step is a CR
    for (; at + 65 <= n; at += 64) {
        const std::uint64_t crs = byteMask(text, at, cr);
        const std::uint64_t lfs = byteMask(text, at, lf);
        const std::uint64_t lfAfter = text[at + 64] == '\n' ? 1 : 0;
        const std::uint64_t lone = (lfs & ~(crs << 1 | crBefore)) | (crs & ~(lfs >> 1 | lfAfter << 63));
        count += setBits(lone);
        crBefore = crs >> 63;
    }
#endif
    for (; at < n; ++at)
        count += isLoneLineEnd(text, at);
    return count;
}

bool hasBodyMarker(std::string_view text)
{
    constexpr std::string_view marker = "<BODY>";
    if (text.size() < marker.size())
        return false;
    if (text.size() == marker.size())
        return equalsIgnoringAsciiCase(text, marker);
    constexpr std::string_view tagName = "BODY";
    for (std::size_t open = findTagStart(text, 'B', 0); open != npos; open = findTagStart(text, 'B', open + 1)) {
        if (open + tagName.size() + 1 < text.size() && equalsIgnoringAsciiCase(text.substr(open + 1, tagName.size()), tagName)
            && isMarkerFollower(text[open + 1 + tagName.size()]))
            return true;
    }
    return false;
}

bool holdsHtmlMarkup(std::string_view text)
{
    // Sorted, upper case: every element of HTML, and the old ones that pages still hold.
    static constexpr std::array<std::string_view, 127> elements = {
        "A",          "ABBR",     "ACRONYM", "ADDRESS",  "APPLET",   "AREA",       "ARTICLE",  "ASIDE",    "AUDIO",    "B",
        "BASE",       "BASEFONT", "BDI",     "BDO",      "BIG",      "BLOCKQUOTE", "BODY",     "BR",       "BUTTON",   "CANVAS",
        "CAPTION",    "CENTER",   "CITE",    "CODE",     "COL",      "COLGROUP",   "DATA",     "DATALIST", "DD",       "DEL",
        "DETAILS",    "DFN",      "DIALOG",  "DIR",      "DIV",      "DL",         "DT",       "EM",       "EMBED",    "FIELDSET",
        "FIGCAPTION", "FIGURE",   "FONT",    "FOOTER",   "FORM",     "FRAME",      "FRAMESET", "H1",       "H2",       "H3",
        "H4",         "H5",       "H6",      "HEAD",     "HEADER",   "HGROUP",     "HR",       "HTML",     "I",        "IFRAME",
        "IMG",        "INPUT",    "INS",     "KBD",      "LABEL",    "LEGEND",     "LI",       "LINK",     "MAIN",     "MAP",
        "MARK",       "MARQUEE",  "MENU",    "META",     "METER",    "NAV",        "NOBR",     "NOFRAMES", "NOSCRIPT", "OBJECT",
        "OL",         "OPTGROUP", "OPTION",  "OUTPUT",   "P",        "PARAM",      "PICTURE",  "PRE",      "PROGRESS", "Q",
        "RP",         "RT",       "RUBY",    "S",        "SAMP",     "SCRIPT",     "SEARCH",   "SECTION",  "SELECT",   "SLOT",
        "SMALL",      "SOURCE",   "SPAN",    "STRIKE",   "STRONG",   "STYLE",      "SUB",      "SUMMARY",  "SUP",      "SVG",
        "TABLE",      "TBODY",    "TD",      "TEMPLATE", "TEXTAREA", "TFOOT",      "TH",       "THEAD",    "TIME",     "TITLE",
        "TR",         "TRACK",    "TT",      "U",        "UL",       "VAR",        "VIDEO",
    };
    constexpr std::size_t longestName = 10;
    constexpr std::string_view doctype = "<!DOCTYPE HTML";
    for (std::size_t open = findByte(text, '<'); open != npos; open = findByte(text, '<', open + 1)) {
        if (equalsIgnoringAsciiCase(text.substr(open, doctype.size()), doctype))
            return true;
        std::size_t end = open + 1;
        while (end < text.size() && end - open <= longestName + 1 && std::isalnum(static_cast<unsigned char>(text[end])))
            ++end;
        if (end == open + 1 || end >= text.size() || end - open > longestName + 1 || !isMarkerFollower(text[end]))
            continue;
        std::string name(text.substr(open + 1, end - open - 1));
        for (char& c : name)
            c = asciiUpper(c);
        if (std::binary_search(elements.begin(), elements.end(), std::string_view(name)))
            return true;
    }
    return false;
}

std::string stripStyleBlocks(std::string text)
{
    return stripBlocks(std::move(text), "STYLE");
}

std::string stripScriptBlocks(std::string text)
{
    return stripBlocks(std::move(text), "SCRIPT");
}

std::string stripTags(std::string text)
{
    const std::size_t n = text.size();
    Compactor out(text);
    std::size_t kept = 0; // where the stretch to keep begins, while outside a tag
    bool inTag = false;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixty-four bytes at a step: one mask of their "<" and one of their ">" give every tag's start
    // and end among them. Kept stretches only move down over what was read already.
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    const auto above = [](int bit) { return ~((std::uint64_t(2) << bit) - 1); }; // the bits above 'bit'
    for (; at + 64 <= n; at += 64) {
        std::uint64_t opens = byteMask(text, at, lt);
        std::uint64_t closes = byteMask(text, at, gt);
        while (inTag ? closes != 0 : opens != 0) {
            if (inTag) {
                const int bit = std::countr_zero(closes);
                kept = at + static_cast<std::size_t>(bit) + 1;
                opens &= above(bit);
            } else {
                const int bit = std::countr_zero(opens);
                out.keep(kept, at + static_cast<std::size_t>(bit));
                closes &= above(bit);
            }
            inTag = !inTag;
        }
    }
#endif
    for (; at < n; ++at) {
        if (!inTag && text[at] == '<') {
            out.keep(kept, at);
            inTag = true;
        } else if (inTag && text[at] == '>') {
            kept = at + 1;
            inTag = false;
        }
    }
    if (!inTag) // an unclosed tag runs to the end
        out.keep(kept, n);
    return out.finish();
}

std::string extractBodyText(std::string html)
{
    return stripTags(stripScriptBlocks(stripStyleBlocks(std::move(html))));
}

TitleCut extractTitle(std::string text, bool cut)
{
    const std::size_t start = text.find_first_not_of("\r\n");
    if (start == std::string::npos)
        return {std::string(), std::move(text)};
    std::size_t end = std::min(findByte(text, '\r', start), text.size());
    end = std::min(findByte(std::string_view(text).substr(0, end), '\n', start), end);
    TitleCut result{text.substr(start, end - start), std::string()};
    if (cut)
        text.erase(start, end - start);
    result.text = std::move(text);
    return result;
}

void appendWithCrLfLineEnds(std::string& out, std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t kept = 0;
    for (std::size_t at = findLineEnd(text, 0); at < n; at = findLineEnd(text, at + 1)) {
        const char c = text[at];
        out.append(text, kept, at - kept);
        out += "\r\n";
        if (c == '\r' && at + 1 < n && text[at + 1] == '\n')
            ++at;
        kept = at + 1;
    }
    out.append(text, kept);
}

std::string withCrLfLineEnds(std::string text)
{
    const std::size_t lone = countLoneLineEnds(text);
    if (lone == 0)
        return text; // the common case of a CR LF file costs one scan and no copy
    std::string out;
    out.reserve(text.size() + lone);
    appendWithCrLfLineEnds(out, text);
    return out;
}

bool joinsWithoutBlank(char32_t c)
{
    if (c < 0x80) // most characters, told at once
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    // Scripts written without spaces between words: CJK radicals and symbols, kana, bopomofo,
    // kanbun, the CJK ideographs, compatibility forms, and half- and full-width forms.
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF)
        || (c >= 0x3100 && c <= 0x312F) || (c >= 0x3190 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF)
        || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::string realign(std::string text)
{
    const std::string_view view(text);
    const std::size_t n = text.size();
    Compactor out(text);
    std::size_t lineStart = 0;
    std::size_t previousLength = 0;
    // The CRs are found a block ahead of the compaction, which writes only over bytes already passed.
    BytePositions crs(view, "\r");
    for (std::size_t at = crs.next(); at != npos; at = crs.next()) {
        if (at + 1 >= n || view[at + 1] != '\n')
            continue; // a lone CR is an ordinary byte of the line
        const std::size_t length = at - lineStart;
        // Read before keep() moves the line down: until then the input from lineStart on is intact.
        const bool blank = length < previousLength || length == 0 || at + 2 == n
            ? false
            : !joinsWithoutBlank(characterEndingAt(view.substr(lineStart, length), length))
                && !joinsWithoutBlank(characterStartingAt(view, at + 2));
        out.keep(lineStart, at);
        if (length < previousLength)
            out.keepBytes("\r\n");
        else if (blank)
            out.keepBytes(" ");
        previousLength = length;
        lineStart = at + 2;
    }
    out.keep(lineStart, n);
    return out.finish();
}

std::string realignAnyLineEnds(std::string_view text)
{
    const std::size_t n = text.size();
    std::string out = std::move(roomForRealigning);
    out.clear();
    out.reserve(n + n / 32 + 16); // a kept break of one byte grows by one: paragraphs are rarely shorter
    std::size_t lineStart = 0;
    std::size_t previousLength = 0;
    BytePositions ends(text, "\r\n");
    for (std::size_t at = ends.next(); at != npos; at = ends.next()) {
        if (at < lineStart)
            continue; // the LF of a CR LF pair
        const std::size_t length = at - lineStart;
        const std::size_t next = at + (text[at] == '\r' && at + 1 < n && text[at + 1] == '\n' ? 2 : 1);
        out.append(text, lineStart, length);
        if (length < previousLength) {
            out += "\r\n";
        } else if (length > 0 && next < n && !joinsWithoutBlank(characterEndingAt(text.substr(lineStart, length), length))
                   && !joinsWithoutBlank(characterStartingAt(text, next))) {
            out += ' ';
        }
        previousLength = length;
        lineStart = next;
    }
    out.append(text, lineStart);
    return out;
}

void keepRoomForRealigning(std::string text)
{
    if (text.capacity() > roomForRealigning.capacity())
        roomForRealigning = std::move(text);
}

std::string suppressRepeatRuns(std::string text, int limit)
{
    if (limit <= 1) {
        text.clear();
        return text;
    }
    Compactor out(text);
    // Kept stretches only move down over what was looked at already.
    keepOutsideRepeatRuns(text, static_cast<std::size_t>(limit), [&](std::size_t from, std::size_t to) { out.keep(from, to); });
    return out.finish();
}

} // namespace scrivlet
