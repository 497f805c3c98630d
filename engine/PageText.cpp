#include "engine/PageText.h"

#include "engine/ByteScan.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrivlet {

namespace {

bool isSpecial(char c)
{
    return c == '\r' || c == '&' || c == '<' || c == '>';
}

// Gives the first CR, "&", "<" or ">" at or after 'at', or the text's size. Where SSE2 is there,
// sixty-four bytes are passed over at a step while none of them is one.
std::size_t nextSpecial(std::string_view text, std::size_t at)
{
    const std::size_t n = text.size();
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i amp = _mm_set1_epi8('&');
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    const auto hits = [&](std::size_t from) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, amp)),
                            _mm_or_si128(_mm_cmpeq_epi8(block, lt), _mm_cmpeq_epi8(block, gt)));
    };
    for (; at + 64 <= n; at += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(hits(at), hits(at + 16)), _mm_or_si128(hits(at + 32), hits(at + 48)));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
    for (; at + 16 <= n; at += 16) {
        if (const int mask = _mm_movemask_epi8(hits(at)))
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    while (at < n && !isSpecial(text[at]))
        ++at;
    return at;
}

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
    for (std::size_t at = nextSpecial(text, 0); at < text.size(); at = nextSpecial(text, pos)) {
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
