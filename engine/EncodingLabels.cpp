/*
 * Turns encoding labels into encoding names through one constant table, and digs such a label out
 * of the "<meta" tags at the start of an HTML text. The tag search cuts out one tag at a time,
 * takes the value after each "charset" in it, and accepts that value only when the table lookup
 * knows it, so both entry points agree on what counts as a label. The code works on views
 * throughout: an encoding name points into the constant table, while a label found in a tag points
 * into the caller's text and is valid only as long as that text is. Nothing changes between calls,
 * so they may come in any order.
 */
#include "engine/EncodingLabels.h"

#include "engine/detail/AsciiText.h"

#include <array>
#include <utility>

namespace scrivlet {

namespace {

using Label = std::pair<std::string_view, std::string_view>;

// Every label of the WHATWG Encoding Standard, lower case, and the encoding it names.
constexpr std::array labels = {
    Label{"unicode-1-1-utf-8", "utf-8"},
    Label{"unicode11utf8", "utf-8"},
    Label{"unicode20utf8", "utf-8"},
    Label{"utf-8", "utf-8"},
    Label{"utf8", "utf-8"},
    Label{"x-unicode20utf8", "utf-8"},
    Label{"866", "ibm866"},
    Label{"cp866", "ibm866"},
    Label{"csibm866", "ibm866"},
    Label{"ibm866", "ibm866"},
    Label{"csisolatin2", "iso-8859-2"},
    Label{"iso-8859-2", "iso-8859-2"},
    Label{"iso-ir-101", "iso-8859-2"},
    Label{"iso8859-2", "iso-8859-2"},
    Label{"iso88592", "iso-8859-2"},
    Label{"iso_8859-2", "iso-8859-2"},
    Label{"iso_8859-2:1987", "iso-8859-2"},
    Label{"l2", "iso-8859-2"},
    Label{"latin2", "iso-8859-2"},
    Label{"csisolatin3", "iso-8859-3"},
    Label{"iso-8859-3", "iso-8859-3"},
    Label{"iso-ir-109", "iso-8859-3"},
    Label{"iso8859-3", "iso-8859-3"},
    Label{"iso88593", "iso-8859-3"},
    Label{"iso_8859-3", "iso-8859-3"},
    Label{"iso_8859-3:1988", "iso-8859-3"},
    Label{"l3", "iso-8859-3"},
    Label{"latin3", "iso-8859-3"},
    Label{"csisolatin4", "iso-8859-4"},
    Label{"iso-8859-4", "iso-8859-4"},
    Label{"iso-ir-110", "iso-8859-4"},
    Label{"iso8859-4", "iso-8859-4"},
    Label{"iso88594", "iso-8859-4"},
    Label{"iso_8859-4", "iso-8859-4"},
    Label{"iso_8859-4:1988", "iso-8859-4"},
    Label{"l4", "iso-8859-4"},
    Label{"latin4", "iso-8859-4"},
    Label{"csisolatincyrillic", "iso-8859-5"},
    Label{"cyrillic", "iso-8859-5"},
    Label{"iso-8859-5", "iso-8859-5"},
    Label{"iso-ir-144", "iso-8859-5"},
    Label{"iso8859-5", "iso-8859-5"},
    Label{"iso88595", "iso-8859-5"},
    Label{"iso_8859-5", "iso-8859-5"},
    Label{"iso_8859-5:1988", "iso-8859-5"},
    Label{"arabic", "iso-8859-6"},
    Label{"asmo-708", "iso-8859-6"},
    Label{"csiso88596e", "iso-8859-6"},
    Label{"csiso88596i", "iso-8859-6"},
    Label{"csisolatinarabic", "iso-8859-6"},
    Label{"ecma-114", "iso-8859-6"},
    Label{"iso-8859-6", "iso-8859-6"},
    Label{"iso-8859-6-e", "iso-8859-6"},
    Label{"iso-8859-6-i", "iso-8859-6"},
    Label{"iso-ir-127", "iso-8859-6"},
    Label{"iso8859-6", "iso-8859-6"},
    Label{"iso88596", "iso-8859-6"},
    Label{"iso_8859-6", "iso-8859-6"},
    Label{"iso_8859-6:1987", "iso-8859-6"},
    Label{"csisolatingreek", "iso-8859-7"},
    Label{"ecma-118", "iso-8859-7"},
    Label{"elot_928", "iso-8859-7"},
    Label{"greek", "iso-8859-7"},
    Label{"greek8", "iso-8859-7"},
    Label{"iso-8859-7", "iso-8859-7"},
    Label{"iso-ir-126", "iso-8859-7"},
    Label{"iso8859-7", "iso-8859-7"},
    Label{"iso88597", "iso-8859-7"},
    Label{"iso_8859-7", "iso-8859-7"},
    Label{"iso_8859-7:1987", "iso-8859-7"},
    Label{"sun_eu_greek", "iso-8859-7"},
    Label{"csiso88598e", "iso-8859-8"},
    Label{"csisolatinhebrew", "iso-8859-8"},
    Label{"hebrew", "iso-8859-8"},
    Label{"iso-8859-8", "iso-8859-8"},
    Label{"iso-8859-8-e", "iso-8859-8"},
    Label{"iso-ir-138", "iso-8859-8"},
    Label{"iso8859-8", "iso-8859-8"},
    Label{"iso88598", "iso-8859-8"},
    Label{"iso_8859-8", "iso-8859-8"},
    Label{"iso_8859-8:1988", "iso-8859-8"},
    Label{"visual", "iso-8859-8"},
    Label{"csiso88598i", "iso-8859-8-i"},
    Label{"iso-8859-8-i", "iso-8859-8-i"},
    Label{"logical", "iso-8859-8-i"},
    Label{"csisolatin6", "iso-8859-10"},
    Label{"iso-8859-10", "iso-8859-10"},
    Label{"iso-ir-157", "iso-8859-10"},
    Label{"iso8859-10", "iso-8859-10"},
    Label{"iso885910", "iso-8859-10"},
    Label{"l6", "iso-8859-10"},
    Label{"latin6", "iso-8859-10"},
    Label{"iso-8859-13", "iso-8859-13"},
    Label{"iso8859-13", "iso-8859-13"},
    Label{"iso885913", "iso-8859-13"},
    Label{"iso-8859-14", "iso-8859-14"},
    Label{"iso8859-14", "iso-8859-14"},
    Label{"iso885914", "iso-8859-14"},
    Label{"csisolatin9", "iso-8859-15"},
    Label{"iso-8859-15", "iso-8859-15"},
    Label{"iso8859-15", "iso-8859-15"},
    Label{"iso885915", "iso-8859-15"},
    Label{"iso_8859-15", "iso-8859-15"},
    Label{"l9", "iso-8859-15"},
    Label{"iso-8859-16", "iso-8859-16"},
    Label{"cskoi8r", "koi8-r"},
    Label{"koi", "koi8-r"},
    Label{"koi8", "koi8-r"},
    Label{"koi8-r", "koi8-r"},
    Label{"koi8_r", "koi8-r"},
    Label{"koi8-ru", "koi8-u"},
    Label{"koi8-u", "koi8-u"},
    Label{"csmacintosh", "macintosh"},
    Label{"mac", "macintosh"},
    Label{"macintosh", "macintosh"},
    Label{"x-mac-roman", "macintosh"},
    Label{"dos-874", "windows-874"},
    Label{"iso-8859-11", "windows-874"},
    Label{"iso8859-11", "windows-874"},
    Label{"iso885911", "windows-874"},
    Label{"tis-620", "windows-874"},
    Label{"windows-874", "windows-874"},
    Label{"cp1250", "windows-1250"},
    Label{"windows-1250", "windows-1250"},
    Label{"x-cp1250", "windows-1250"},
    Label{"cp1251", "windows-1251"},
    Label{"windows-1251", "windows-1251"},
    Label{"x-cp1251", "windows-1251"},
    Label{"ansi_x3.4-1968", "windows-1252"},
    Label{"ascii", "windows-1252"},
    Label{"cp1252", "windows-1252"},
    Label{"cp819", "windows-1252"},
    Label{"csisolatin1", "windows-1252"},
    Label{"ibm819", "windows-1252"},
    Label{"iso-8859-1", "windows-1252"},
    Label{"iso-ir-100", "windows-1252"},
    Label{"iso8859-1", "windows-1252"},
    Label{"iso88591", "windows-1252"},
    Label{"iso_8859-1", "windows-1252"},
    Label{"iso_8859-1:1987", "windows-1252"},
    Label{"l1", "windows-1252"},
    Label{"latin1", "windows-1252"},
    Label{"us-ascii", "windows-1252"},
    Label{"windows-1252", "windows-1252"},
    Label{"x-cp1252", "windows-1252"},
    Label{"cp1253", "windows-1253"},
    Label{"windows-1253", "windows-1253"},
    Label{"x-cp1253", "windows-1253"},
    Label{"cp1254", "windows-1254"},
    Label{"csisolatin5", "windows-1254"},
    Label{"iso-8859-9", "windows-1254"},
    Label{"iso-ir-148", "windows-1254"},
    Label{"iso8859-9", "windows-1254"},
    Label{"iso88599", "windows-1254"},
    Label{"iso_8859-9", "windows-1254"},
    Label{"iso_8859-9:1989", "windows-1254"},
    Label{"l5", "windows-1254"},
    Label{"latin5", "windows-1254"},
    Label{"windows-1254", "windows-1254"},
    Label{"x-cp1254", "windows-1254"},
    Label{"cp1255", "windows-1255"},
    Label{"windows-1255", "windows-1255"},
    Label{"x-cp1255", "windows-1255"},
    Label{"cp1256", "windows-1256"},
    Label{"windows-1256", "windows-1256"},
    Label{"x-cp1256", "windows-1256"},
    Label{"cp1257", "windows-1257"},
    Label{"windows-1257", "windows-1257"},
    Label{"x-cp1257", "windows-1257"},
    Label{"cp1258", "windows-1258"},
    Label{"windows-1258", "windows-1258"},
    Label{"x-cp1258", "windows-1258"},
    Label{"x-mac-cyrillic", "x-mac-cyrillic"},
    Label{"x-mac-ukrainian", "x-mac-cyrillic"},
    Label{"chinese", "gbk"},
    Label{"csgb2312", "gbk"},
    Label{"csiso58gb231280", "gbk"},
    Label{"gb2312", "gbk"},
    Label{"gb_2312", "gbk"},
    Label{"gb_2312-80", "gbk"},
    Label{"gbk", "gbk"},
    Label{"iso-ir-58", "gbk"},
    Label{"x-gbk", "gbk"},
    Label{"gb18030", "gb18030"},
    Label{"big5", "big5"},
    Label{"big5-hkscs", "big5"},
    Label{"cn-big5", "big5"},
    Label{"csbig5", "big5"},
    Label{"x-x-big5", "big5"},
    Label{"cseucpkdfmtjapanese", "euc-jp"},
    Label{"euc-jp", "euc-jp"},
    Label{"x-euc-jp", "euc-jp"},
    Label{"csiso2022jp", "iso-2022-jp"},
    Label{"iso-2022-jp", "iso-2022-jp"},
    Label{"csshiftjis", "shift_jis"},
    Label{"ms932", "shift_jis"},
    Label{"ms_kanji", "shift_jis"},
    Label{"shift-jis", "shift_jis"},
    Label{"shift_jis", "shift_jis"},
    Label{"sjis", "shift_jis"},
    Label{"windows-31j", "shift_jis"},
    Label{"x-sjis", "shift_jis"},
    Label{"cseuckr", "euc-kr"},
    Label{"csksc56011987", "euc-kr"},
    Label{"euc-kr", "euc-kr"},
    Label{"iso-ir-149", "euc-kr"},
    Label{"korean", "euc-kr"},
    Label{"ks_c_5601-1987", "euc-kr"},
    Label{"ks_c_5601-1989", "euc-kr"},
    Label{"ksc5601", "euc-kr"},
    Label{"ksc_5601", "euc-kr"},
    Label{"windows-949", "euc-kr"},
    Label{"csiso2022kr", "replacement"},
    Label{"hz-gb-2312", "replacement"},
    Label{"iso-2022-cn", "replacement"},
    Label{"iso-2022-cn-ext", "replacement"},
    Label{"iso-2022-kr", "replacement"},
    Label{"replacement", "replacement"},
    Label{"unicodefffe", "utf-16be"},
    Label{"utf-16be", "utf-16be"},
    Label{"csunicode", "utf-16le"},
    Label{"iso-10646-ucs-2", "utf-16le"},
    Label{"ucs-2", "utf-16le"},
    Label{"unicode", "utf-16le"},
    Label{"unicodefeff", "utf-16le"},
    Label{"utf-16", "utf-16le"},
    Label{"utf-16le", "utf-16le"},
    Label{"x-user-defined", "x-user-defined"},
};

// The test takes the five blanks listed and no others: a vertical tab is not one of them, and the
// locale has no say, unlike with std::isspace(). The unquoted branch of charsetValue() spells out
// the same five among its end marks, so a change here belongs there too.
bool isAsciiWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Narrows the view from both ends and copies nothing. A text of blanks alone is used up by the
// first loop and comes back empty.
std::string_view trimmed(std::string_view text)
{
    // The test for empty has to come first, since front() and back() are undefined on an empty
    // view.
    while (!text.empty() && isAsciiWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Gives the value after the "charset" at 'at' in a tag: "=" (blanks around it allowed), then a
// quoted value or one that ends at a blank, ";", a quote, ">" or "/".
std::string_view charsetValue(std::string_view tag, std::size_t at)
{
    // Seven is the length of "charset". The caller found the whole word at 'at', so this lands at
    // most on the tag's end. In <meta charset="utf-8"> the word is at 6, which puts pos at 13, on
    // the "=".
    std::size_t pos = at + 7;
    while (pos < tag.size() && isAsciiWhiteSpace(tag[pos]))
        ++pos;
    // A "charset" with no "=" after it is just text, such as the one in name="charset". The empty
    // view returned matches no label in the table, so the caller moves on to the next one.
    if (pos >= tag.size() || tag[pos] != '=')
        return {};
    ++pos;
    while (pos < tag.size() && isAsciiWhiteSpace(tag[pos]))
        ++pos;
    // The closing quote must be the same character as the opening one; the other kind may stand
    // inside the value.
    if (pos < tag.size() && (tag[pos] == '"' || tag[pos] == '\'')) {
        const std::size_t end = tag.find(tag[pos], pos + 1);
        // A quote that is never closed gives no value, rather than the rest of the tag. In the
        // example above the quotes are at 14 and 20, so the value is the 20 - 14 - 1 = 5 bytes
        // from 15, "utf-8".
        return end == std::string_view::npos ? std::string_view() : tag.substr(pos + 1, end - pos - 1);
    }
    // The quotes are end marks for the http-equiv form: in content="text/html; charset=gbk" the
    // value itself is unquoted, and the quote that closes the whole attribute ends it.
    const std::size_t end = tag.find_first_of(" \t\n\f\r;\"'>/", pos);
    // With no end mark the value runs to the tag's end. That is the usual way for <meta
    // charset=utf-8>, because the caller has already left the ">" out of the tag. When pos is at
    // the tag's end the result is empty.
    return tag.substr(pos, (end == std::string_view::npos ? tag.size() : end) - pos);
}

// Gives the position of the first 'word' at or after 'from', in any letter case, or npos.
std::size_t findIgnoringAsciiCase(std::string_view text, std::string_view word, std::size_t from)
{
    // The bound is written as a sum because text.size() - word.size() would wrap around to a huge
    // number for a text shorter than the word.
    for (std::size_t at = from; at + word.size() <= text.size(); ++at) {
        if (equalsIgnoringAsciiCase(text.substr(at, word.size()), word))
            return at;
    }
    return std::string_view::npos;
}

} // namespace

// Walks the table from its start and stops at the first match. Many labels share one encoding:
// "latin1" and "ascii" both give "windows-1252".
std::string_view encodingForLabel(std::string_view label)
{
    // Blanks must go before the search, because an entry has to match the whole label: " UTF-8 "
    // becomes "UTF-8", which then matches "utf-8" whatever its case.
    label = trimmed(label);
    for (const Label& entry : labels) {
        if (equalsIgnoringAsciiCase(entry.first, label))
            return entry.second;
    }
    // The empty view is the sign for an unknown label, and metaCharsetLabel() relies on it; a
    // table entry must therefore never name an empty encoding.
    return {};
}

// Gives the label as the text writes it, not the encoding's name: <meta charset=Latin1> gives
// "Latin1", which encodingForLabel() then turns into "windows-1252".
std::string_view metaCharsetLabel(std::string_view head)
{
    // Going on from meta + 1, not from the tag's end, also works for a tag that has no end.
    for (std::size_t meta = findIgnoringAsciiCase(head, "<meta", 0); meta != std::string_view::npos;
         meta = findIgnoringAsciiCase(head, "<meta", meta + 1)) {
        // Cutting the tag out first keeps a "charset=" in the text after it from being taken for
        // this tag's.
        const std::size_t tagEnd = head.find('>', meta);
        // A tag cut off by the end of the head is read as far as it goes.
        const std::string_view tag = head.substr(meta, tagEnd == std::string_view::npos ? std::string_view::npos : tagEnd - meta);
        // One tag can hold the word more than once. In <meta name="charset" charset="gbk"> the
        // first is followed by a quote instead of "=" and yields nothing; the second yields "gbk".
        for (std::size_t at = findIgnoringAsciiCase(tag, "charset", 0); at != std::string_view::npos;
             at = findIgnoringAsciiCase(tag, "charset", at + 1)) {
            const std::string_view value = charsetValue(tag, at);
            // A value the table does not know does not end the search: after charset=foo a later
            // charset=gbk, in this tag or a following one, is still found.
            if (!encodingForLabel(value).empty())
                return value;
        }
    }
    return {};
}

} // namespace scrivlet
