#include "ModelSteps.h"

namespace scrivlet::fuzz {

namespace {

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(std::string_view text, std::size_t at, std::string_view word)
{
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
    if (text.size() == 6)
        return sameIgnoringCase(text, 0, "<BODY>");
    const std::string_view followers(">/ \t\n\v\f\r", 8);
    for (std::size_t at = 0; at + 5 < text.size(); ++at) {
        if (sameIgnoringCase(text, at, "<BODY") && followers.find(text[at + 5]) != std::string_view::npos)
            return true;
    }
    return false;
}

std::string modelStripBlocks(std::string_view text, std::string_view word)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '<' || !sameIgnoringCase(text, at + 1, word)) {
            out += text[at++];
            continue;
        }
        std::size_t end = text.size();
        for (std::size_t close = at + 1; close < text.size(); ++close) {
            if (text[close] == '>' && close >= word.size() && sameIgnoringCase(text, close - word.size(), word)) {
                end = close + 1;
                break;
            }
        }
        at = end;
    }
    return out;
}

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

std::string modelRealign(std::string_view text)
{
    std::string out;
    std::size_t current = 0;
    std::size_t previous = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isPairAt(text, at)) {
            if (current < previous)
                out += "\r\n";
            previous = current;
            current = 0;
            ++at;
        } else {
            out += text[at];
            ++current;
        }
    }
    return out;
}

std::string modelSuppressRepeatRuns(std::string_view text, int limit)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] == text[start])
            ++end;
        if (static_cast<long long>(end - start) < limit)
            out += text.substr(start, end - start);
        start = end;
    }
    return out;
}

std::string modelBreaks(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isPairAt(text, at)) {
            out += "<br>";
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

} // namespace scrivlet::fuzz
