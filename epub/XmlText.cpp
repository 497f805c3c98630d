#include "epub/XmlText.h"

#include "engine/Utf8Text.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrivlet {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The characters an HTML parser reads as U+FFFD: controls and noncharacters.
bool isReplacedByParser(char32_t point)
{
    return (point >= 0x01 && point <= 0x08) || point == 0x0B || (point >= 0x0E && point <= 0x1F)
        || (point >= 0x7F && point <= 0x9F) || (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
}

// How the text handed over was read: already parsed, raw page text an HTML parser would read, or
// plain text that a page shows as written, its CR LF pairs as line breaks.
enum class Reading { Parsed, Raw, PlainText };

// Gives the first byte at or after 'at' that escaping looks at: a control, DEL, a byte of a non-ASCII
// character, or one of & < > ". Where SSE2 is there, sixteen bytes are passed over at a step.
std::size_t nextSpecial(std::string_view text, std::size_t at)
{
    const std::size_t n = text.size();
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    const __m128i quote = _mm_set1_epi8('"');
    for (; at + 16 <= n; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        // Signed, bytes from 0x80 up are below the space as the controls are.
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(block, space), _mm_cmpeq_epi8(block, del)),
                                          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, amp), _mm_cmpeq_epi8(block, quote)),
                                                       _mm_or_si128(_mm_cmpeq_epi8(block, lt), _mm_cmpeq_epi8(block, gt))));
        if (const int mask = _mm_movemask_epi8(hits))
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    for (; at < n; ++at) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte >= 0x7F || byte == '&' || byte == '<' || byte == '>' || byte == '"')
            return at;
    }
    return n;
}

/** A character reference an HTML parser and XML read alike, or close enough to decode without the parser. */
struct SimpleReference {
    std::size_t length = 0; // 0 when the text does not start with one
    char32_t codePoint = 0;
};

// True for the characters a numeric reference gives as they are, with no parse error the parser
// would mend: printable ASCII and the rest of Unicode but for controls, surrogates and noncharacters.
bool decodesPlainly(char32_t point)
{
    return (point >= 0x20 && point <= 0x7E) || (point >= 0xA0 && point <= 0xD7FF) || (point >= 0xE000 && point <= 0xFDCF)
        || (point >= 0xFDF0 && point <= 0x10FFFF && (point & 0xFFFE) != 0xFFFE);
}

SimpleReference numericReferenceAt(std::string_view text)
{
    // text starts "&#"; at most 7 digits, as the characters decoded plainly need no more.
    const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
    const std::size_t first = hex ? 3 : 2;
    const int base = hex ? 16 : 10;
    char32_t point = 0;
    std::size_t at = first;
    for (; at < text.size() && at < first + 7; ++at) {
        const char c = text[at];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'))
            digit = (c | 0x20) - 'a' + 10;
        if (digit < 0)
            break;
        point = point * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
    }
    if (at == first || at == text.size() || text[at] != ';' || !decodesPlainly(point))
        return {};
    return {at + 1, point};
}

SimpleReference simpleReferenceAt(std::string_view text)
{
    static constexpr struct {
        std::string_view name;
        char32_t codePoint;
    } named[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", 0xA0}};
    if (text.starts_with("&#"))
        return numericReferenceAt(text);
    for (const auto& reference : named) {
        if (text.starts_with(reference.name))
            return {reference.name.size(), reference.codePoint};
    }
    return {};
}

bool isXmlReference(std::string_view reference)
{
    return reference == "&amp;" || reference == "&lt;" || reference == "&gt;";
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
    const bool raw = reading != Reading::Parsed;
    while ((at = nextSpecial(text, at)) < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            const Utf8Character character = characterAt(text, at);
            if (character.length == 0) {
                replace(1, replacementCharacter);
                continue;
            }
            if (raw && isReplacedByParser(character.codePoint))
                replace(character.length, replacementCharacter);
            else if (character.codePoint == 0xFFFE || character.codePoint == 0xFFFF) // characters XML does not allow
                replace(character.length, {});
            else
                at += character.length;
            continue;
        }
        switch (byte) {
        case '&': {
            const SimpleReference reference = reading == Reading::Raw ? simpleReferenceAt(text.substr(at)) : SimpleReference{};
            if (reference.length == 0) {
                replace(1, "&amp;");
            } else if (isXmlReference(text.substr(at, reference.length))) {
                at += reference.length; // read by a parser as XML reads it
            } else {
                std::string decoded;
                appendUtf8(decoded, reference.codePoint);
                flush();
                appendEscaped(out, decoded, attribute, Reading::Parsed);
                at += reference.length;
                plainStart = at;
            }
            break;
        }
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
        case '\r':
            if (reading != Reading::PlainText)
                replace(1, {}); // as an HTML parser turns CR LF into LF
            else if (at + 1 < text.size() && text[at + 1] == '\n')
                replace(2, "<br/>");
            else
                replace(1, "\n"); // a lone CR is a line feed to the parser
            break;
        case 0x7F:
            raw ? replace(1, replacementCharacter) : void(++at);
            break;
        default:
            if (raw && isReplacedByParser(byte))
                replace(1, replacementCharacter);
            else
                replace(1, {}); // NUL and the controls XML forbids
            break;
        }
    }
    flush();
}

// Gives how many bytes escaping plain 'text' adds, but for replaced controls: four for each "&",
// three for each "<", ">" and LF (a CR LF pair becomes "<br/>"). Where SSE2 is there, the four are
// counted in one pass, sixteen bytes at a step, in byte counters summed before they can overflow.
std::size_t plainTextGrowth(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t ampersands = 0;
    std::size_t others = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    const __m128i lf = _mm_set1_epi8('\n');
    const auto sum = [](__m128i counters) {
        const __m128i halves = _mm_sad_epu8(counters, _mm_setzero_si128());
        return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) + static_cast<std::size_t>(_mm_extract_epi16(halves, 4));
    };
    while (at + 16 <= n) {
        __m128i ampersandCounts = _mm_setzero_si128();
        __m128i otherCounts = _mm_setzero_si128();
        for (int step = 0; step < 255 && at + 16 <= n; ++step, at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            ampersandCounts = _mm_sub_epi8(ampersandCounts, _mm_cmpeq_epi8(bytes, amp));
            const __m128i other
                = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lt), _mm_cmpeq_epi8(bytes, gt)), _mm_cmpeq_epi8(bytes, lf));
            otherCounts = _mm_sub_epi8(otherCounts, other);
        }
        ampersands += sum(ampersandCounts);
        others += sum(otherCounts);
    }
#endif
    for (; at < n; ++at) {
        ampersands += text[at] == '&';
        others += text[at] == '<' || text[at] == '>' || text[at] == '\n';
    }
    return 4 * ampersands + 3 * others;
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

bool holdsOnlySimpleReferences(std::string_view text)
{
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        if (simpleReferenceAt(text.substr(at)).length == 0)
            return false;
    }
    return true;
}

void appendRawTextAsXml(std::string& out, std::string_view text)
{
    appendEscaped(out, text, false, Reading::Raw);
}

void appendPlainTextAsXml(std::string& out, std::string_view text)
{
    // Room for what escaping adds, counted, and a little for replaced controls: a large text that
    // outgrew a guess would be copied into twice the room.
    out.reserve(out.size() + text.size() + plainTextGrowth(text) + text.size() / 64);
    appendEscaped(out, text, false, Reading::PlainText);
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
