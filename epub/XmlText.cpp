#include "epub/XmlText.h"

#include "engine/Utf8Text.h"

namespace scrivlet {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The characters an HTML parser reads as U+FFFD: controls and noncharacters.
bool isReplacedByParser(char32_t point)
{
    return (point >= 0x01 && point <= 0x08) || point == 0x0B || (point >= 0x0E && point <= 0x1F)
        || (point >= 0x7F && point <= 0x9F) || (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
}

enum class Reading { Parsed, Raw };

bool startsXmlReference(std::string_view text)
{
    return text.starts_with("&amp;") || text.starts_with("&lt;") || text.starts_with("&gt;");
}

void appendEscaped(std::string& out, std::string_view text, bool attribute, Reading reading)
{
    std::size_t plainStart = 0;
    std::size_t at = 0;
    auto flush = [&] { out.append(text, plainStart, at - plainStart); };
    auto replace = [&](std::size_t length, std::string_view replacement) {
        flush();
        out += replacement;
        at += length;
        plainStart = at;
    };
    while (at < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            const Utf8Character character = characterAt(text, at);
            if (character.length == 0) {
                replace(1, replacementCharacter);
                continue;
            }
            if (reading == Reading::Raw && isReplacedByParser(character.codePoint))
                replace(character.length, replacementCharacter);
            else if (character.codePoint == 0xFFFE || character.codePoint == 0xFFFF) // characters XML does not allow
                replace(character.length, {});
            else
                at += character.length;
            continue;
        }
        switch (byte) {
        case '&':
            if (reading == Reading::Raw && startsXmlReference(text.substr(at)))
                ++at; // &amp; &lt; &gt; are read by a parser as XML reads them
            else
                replace(1, "&amp;");
            break;
        case '<':
            replace(1, "&lt;");
            break;
        case '>':
            replace(1, "&gt;");
            break;
        case '"':
            attribute ? replace(1, "&quot;") : void(++at);
            break;
        case '\t':
            attribute ? replace(1, "&#9;") : void(++at);
            break;
        case '\n':
            attribute ? replace(1, "&#10;") : void(++at);
            break;
        case 0x7F:
            reading == Reading::Raw ? replace(1, replacementCharacter) : void(++at);
            break;
        default:
            if (byte >= 0x20)
                ++at;
            else if (reading == Reading::Raw && isReplacedByParser(byte))
                replace(1, replacementCharacter);
            else
                replace(1, {}); // NUL, CR and the controls XML forbids
            break;
        }
    }
    flush();
}

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace

void appendXmlText(std::string& out, std::string_view text)
{
    appendEscaped(out, text, false, Reading::Parsed);
}

void appendXmlAttribute(std::string& out, std::string_view text)
{
    appendEscaped(out, text, true, Reading::Parsed);
}

bool holdsOnlyXmlReferences(std::string_view text)
{
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        if (!startsXmlReference(text.substr(at)))
            return false;
    }
    return true;
}

void appendRawTextAsXml(std::string& out, std::string_view text)
{
    appendEscaped(out, text, false, Reading::Raw);
}

std::string collapsedWhiteSpace(std::string_view text)
{
    std::string collapsed;
    bool pendingSpace = false;
    for (const char c : text) {
        if (isWhiteSpace(c)) {
            pendingSpace = !collapsed.empty();
            continue;
        }
        if (pendingSpace)
            collapsed += ' ';
        pendingSpace = false;
        collapsed += c;
    }
    return collapsed;
}

} // namespace scrivlet
