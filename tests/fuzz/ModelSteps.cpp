/*
 * Plain models of the text steps, written to be easy to check by reading, not to be fast. Each
 * takes its text and options and returns a new result, with no state kept between calls. They work
 * on bytes, except that realigning decodes UTF-8 to see the characters on either side of a line
 * break. The UTF-8 decoder also serves the validity check, and one test for a CR LF pair is shared
 * by all steps that treat such a pair as a unit.
 */
#include "ModelSteps.h"

#include <vector>

namespace scrivlet::fuzz {

namespace {

// Changes ASCII letters only, whatever the locale; bytes of 0x80 and above stay as they are.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(std::string_view text, std::size_t at, std::string_view word)
{
    // Callers may pass a position at or past the end; a word that does not fit is simply no match.
    if (at + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (upper(text[at + i]) != upper(word[i]))
            return false;
    }
    return true;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isPairAt(std::string_view text, std::size_t at)
{
    return at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n';
}

} // namespace

bool modelHasBodyMarker(std::string_view text)
{
    if (text.size() < 6)
        return false;
    // A text of exactly six bytes must be the whole tag: "<body " fails here, while the seven
    // bytes of "<body x" pass below.
    if (text.size() == 6)
        return sameIgnoringCase(text, 0, "<BODY>");
    const std::string_view followers(">/ \t\n\v\f\r", 8);
    // The bound guarantees a byte after the name, so a text that ends in "<body" has no marker.
    for (std::size_t at = 0; at + 5 < text.size(); ++at) {
        if (sameIgnoringCase(text, at, "<BODY") && followers.find(text[at + 5]) != std::string_view::npos)
            return true;
    }
    return false;
}

// With the word "b", "x<B>y</b >z" becomes "xz". "<bx>" is kept because a letter follows the name,
// and a closing tag without an opening one is copied as text.
std::string modelStripBlocks(std::string_view text, std::string_view word)
{
    // A tag of 'word' at 'at': its name in any case, and no letter after it.
    const auto tagNamed = [&](std::size_t at) {
        const std::size_t after = at + word.size();
        return sameIgnoringCase(text, at, word)
            && (after >= text.size()
                || !((text[after] >= 'a' && text[after] <= 'z') || (text[after] >= 'A' && text[after] <= 'Z')));
    };
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '<' || !tagNamed(at + 1)) {
            out += text[at++];
            continue;
        }
        // Without a closing tag, everything from the opening tag to the end of the text is
        // dropped.
        std::size_t end = text.size();
        for (std::size_t close = at + 1; close + 1 < text.size(); ++close) {
            if (text[close] == '<' && text[close + 1] == '/' && tagNamed(close + 2)) {
                // A closing tag that never reaches its ">" also takes the rest of the text with
                // it.
                const std::size_t greater = text.find('>', close + 2 + word.size());
                end = greater == std::string_view::npos ? text.size() : greater + 1;
                break;
            }
        }
        at = end;
    }
    return out;
}

// "a<b>c>d<e" gives "ac>d": a ">" outside a tag is kept, and an unclosed "<" drops all that
// follows.
std::string modelStripTags(std::string_view text)
{
    std::string out;
    bool inTag = false;
    for (const char c : text) {
        if (inTag)
            inTag = c != '>';
        else if (c == '<')
            inTag = true;
        else
            out += c;
    }
    return out;
}

// The title is the first line that is not empty. Cutting it leaves the line ends on both sides: CR
// LF, "T", CR LF, "x" becomes CR LF, CR LF, "x". A text of line ends alone gives an empty title
// and stays unchanged.
ModelTitle modelExtractTitle(std::string_view text, bool cut)
{
    std::size_t start = 0;
    while (start < text.size() && isLineEnd(text[start]))
        ++start;
    std::size_t end = start;
    while (end < text.size() && !isLineEnd(text[end]))
        ++end;
    ModelTitle result{std::string(text.substr(start, end - start)), std::string(text)};
    if (cut)
        result.text = std::string(text.substr(0, start)) + std::string(text.substr(end));
    return result;
}

std::string modelCrLfLineEnds(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The pair is tested before the single characters, or one CR LF would come out as two. LF
        // followed by CR is no pair and does give two.
        if (isPairAt(text, at)) {
            out += "\r\n";
            ++at;
        } else if (isLineEnd(text[at])) {
            out += "\r\n";
        } else {
            out += text[at];
        }
    }
    return out;
}

std::u32string modelUtf8CodePoints(std::string_view text)
{
    std::u32string points;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        }
        if (length == 0) {
            points += U'\uFFFD';
            ++at;
            continue;
        }
        std::size_t taken = 1;
        for (; taken < length && at + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[at + taken]);
            unsigned char low = 0x80;
            unsigned char high = 0xBF;
            if (taken == 1) {
                // The second byte has tighter limits after four leads: E0 and F0 would otherwise
                // allow overlong forms, ED surrogates, and F4 values above 10FFFF.
                low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
                high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
            }
            // The byte that does not fit is not consumed, so it starts the next character: E2 82
            // 41 gives U+FFFD and then "A".
            if (next < low || next > high)
                break;
            value = value << 6 | (next & 0x3F);
        }
        points += taken == length ? value : U'\uFFFD';
        at += taken;
    }
    return points;
}

bool modelIsValidUtf8(std::string_view text)
{
    // Valid exactly when writing the code points back gives the same bytes: every invalid
    // stretch came back as a U+FFFD that was not there.
    std::string again;
    // A genuine U+FFFD is EF BF BD and comes back the same, while a lone FF comes back as those
    // three bytes and so differs.
    for (const char32_t c : modelUtf8CodePoints(text)) {
        if (c < 0x80) {
            again += char(c);
        } else if (c < 0x800) {
            again += char(0xC0 | c >> 6);
            again += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            again += char(0xE0 | c >> 12);
            again += char(0x80 | (c >> 6 & 0x3F));
            again += char(0x80 | (c & 0x3F));
        } else {
            again += char(0xF0 | c >> 18);
            again += char(0x80 | (c >> 12 & 0x3F));
            again += char(0x80 | (c >> 6 & 0x3F));
            again += char(0x80 | (c & 0x3F));
        }
    }
    return again == text;
}

namespace {

// Whether a dropped break next to 'c' leaves no blank; 'c' is -1 where there is no character.
bool joinsWithoutBlank(long c)
{
    if (c < 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n')
        return true;
    // Mostly Chinese and Japanese characters and their punctuation, which are written without
    // blanks between words. Hangul syllables lie outside these ranges and do get a blank.
    static constexpr long ranges[][2]
        = {{0x2E80, 0x2FDF}, {0x3000, 0x303F}, {0x3040, 0x30FF}, {0x3100, 0x312F}, {0x3190, 0x31FF},  {0x3400, 0x4DBF},
           {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF}};
    for (const auto& range : ranges) {
        if (c >= range[0] && c <= range[1])
            return true;
    }
    return false;
}

} // namespace

// A break is kept only after a line shorter in bytes than the one before it. Lines "abcd", "ef"
// and "gh" give "abcd ef", a break, then "gh": 4 is not below 0, but 2 is below 4.
std::string modelRealign(std::string_view text)
{
    // The input's lines, split at CR LF pairs; the line after the last pair may be empty.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isPairAt(text, at)) {
            lines.push_back(text.substr(start, at - start));
            start = at + 2;
            ++at;
        }
    }
    lines.push_back(text.substr(start));
    std::string out;
    // Starting at 0 means the first line's break is never kept, as no length is below it.
    std::size_t previous = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 == lines.size())
            break;
        if (lines[i].size() < previous) {
            out += "\r\n";
        } else {
            const std::u32string here = modelUtf8CodePoints(lines[i]);
            const std::u32string next = modelUtf8CodePoints(lines[i + 1]);
            const long before = here.empty() ? -1 : long(here.back());
            const long after = next.empty() ? -1 : long(next.front());
            if (!joinsWithoutBlank(before) && !joinsWithoutBlank(after))
                out += ' ';
        }
        // The length is that of the input line alone, not of the longer line it may have been
        // joined to.
        previous = lines[i].size();
    }
    return out;
}

// Runs of 'limit' or more equal bytes vanish whole: "aaab" with limit 3 gives "b". A limit of 1 or
// less drops everything.
std::string modelSuppressRepeatRuns(std::string_view text, int limit)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] == text[start])
            ++end;
        // The signed cast keeps a negative limit negative in the comparison.
        if (static_cast<long long>(end - start) < limit)
            out += text.substr(start, end - start);
        start = end;
    }
    return out;
}

// With 'escape', "a<b", CR LF, "c" gives "a&lt;b<br>c"; without it, markup passes through
// unchanged. A CR or LF on its own is copied as it is.
std::string modelPageText(std::string_view text, bool escape)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isPairAt(text, at)) {
            out += "<br>";
            ++at;
        } else if (escape && text[at] == '&') {
            out += "&amp;";
        } else if (escape && text[at] == '<') {
            out += "&lt;";
        } else if (escape && text[at] == '>') {
            out += "&gt;";
        } else {
            out += text[at];
        }
    }
    return out;
}

} // namespace scrivlet::fuzz
