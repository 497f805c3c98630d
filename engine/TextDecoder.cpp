#include "engine/TextDecoder.h"

#include "engine/EncodingLabels.h"
#include "engine/Utf8Text.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <utility>

namespace scrivlet {

namespace {

constexpr std::size_t metaSearchLength = 1024;

struct ByteOrderMark {
    std::string_view bytes;
    std::string_view encoding;
};

// In the order they are tried: FF FE 00 00 must be seen before its prefix FF FE.
constexpr std::array byteOrderMarks = {
    ByteOrderMark{std::string_view("\xEF\xBB\xBF", 3), "utf-8"},
    ByteOrderMark{std::string_view("\xFF\xFE\x00\x00", 4), "utf-32le"},
    ByteOrderMark{std::string_view("\x00\x00\xFE\xFF", 4), "utf-32be"},
    ByteOrderMark{std::string_view("\xFF\xFE", 2), "utf-16le"},
    ByteOrderMark{std::string_view("\xFE\xFF", 2), "utf-16be"},
};

// The names under which glibc's iconv knows each encoding it decodes for us.
using IconvName = std::pair<std::string_view, const char*>;

constexpr std::array iconvNames = {
    IconvName{"ibm866", "IBM866"},
    IconvName{"iso-8859-2", "ISO-8859-2"},
    IconvName{"iso-8859-3", "ISO-8859-3"},
    IconvName{"iso-8859-4", "ISO-8859-4"},
    IconvName{"iso-8859-5", "ISO-8859-5"},
    IconvName{"iso-8859-6", "ISO-8859-6"},
    IconvName{"iso-8859-7", "ISO-8859-7"},
    IconvName{"iso-8859-8", "ISO-8859-8"},
    IconvName{"iso-8859-8-i", "ISO-8859-8"},
    IconvName{"iso-8859-10", "ISO-8859-10"},
    IconvName{"iso-8859-13", "ISO-8859-13"},
    IconvName{"iso-8859-14", "ISO-8859-14"},
    IconvName{"iso-8859-15", "ISO-8859-15"},
    IconvName{"iso-8859-16", "ISO-8859-16"},
    IconvName{"koi8-r", "KOI8-R"},
    IconvName{"koi8-u", "KOI8-U"},
    IconvName{"macintosh", "MACINTOSH"},
    IconvName{"windows-874", "CP874"},
    IconvName{"windows-1250", "CP1250"},
    IconvName{"windows-1251", "CP1251"},
    IconvName{"windows-1252", "CP1252"},
    IconvName{"windows-1253", "CP1253"},
    IconvName{"windows-1254", "CP1254"},
    IconvName{"windows-1255", "CP1255"},
    IconvName{"windows-1256", "CP1256"},
    IconvName{"windows-1257", "CP1257"},
    IconvName{"windows-1258", "CP1258"},
    IconvName{"x-mac-cyrillic", "MAC-CYRILLIC"},
    IconvName{"gbk", "GB18030"},
    IconvName{"gb18030", "GB18030"},
    IconvName{"big5", "BIG5-HKSCS"},
    IconvName{"euc-jp", "EUC-JP"},
    IconvName{"iso-2022-jp", "ISO-2022-JP"},
    IconvName{"shift_jis", "WINDOWS-31J"},
    IconvName{"euc-kr", "CP949"},
    IconvName{"utf-16le", "UTF-16LE"},
    IconvName{"utf-16be", "UTF-16BE"},
    IconvName{"utf-32le", "UTF-32LE"},
    IconvName{"utf-32be", "UTF-32BE"},
};

const char* iconvName(std::string_view encoding)
{
    for (const auto& [name, iconv] : iconvNames) {
        if (name == encoding)
            return iconv;
    }
    return "CP1252";
}

// How many bytes a decoding error passes over: one code unit, so UTF-16 and UTF-32 stay in step.
std::size_t codeUnitSize(std::string_view encoding)
{
    if (encoding.starts_with("utf-16"))
        return 2;
    if (encoding.starts_with("utf-32"))
        return 4;
    return 1;
}

// Gives true for an encoding of one byte a character in which the ASCII bytes stand for themselves.
bool keepsAsciiAsIs(std::string_view encoding)
{
    static constexpr std::array<std::string_view, 7> prefixes
        = {"windows-12", "windows-874", "iso-8859-", "koi8-", "ibm866", "macintosh", "x-mac-cyrillic"};
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view prefix) { return encoding.starts_with(prefix); });
}

std::size_t nonAsciiPrefixLength(std::string_view bytes)
{
    std::size_t length = 0;
    while (length < bytes.size() && static_cast<unsigned char>(bytes[length]) >= 0x80)
        ++length;
    return length;
}

// Decodes bytes[from...] through a small buffer into a string whose room is reserved for the
// longest result: no byte grows to more than three in UTF-8, a U+FFFD for one undecodable byte
// included. Reserved room that the text does not reach is never touched, so a large file is held
// once as it came and once decoded, and never copied whole.
std::string decodeWithIconv(std::string_view bytes, std::string_view encoding)
{
    const iconv_t converter = iconv_open("UTF-8", iconvName(encoding));
    if (converter == reinterpret_cast<iconv_t>(-1))
        return repairUtf8(bytes); // an iconv without that converter: keep what UTF-8 can
    const std::size_t skip = codeUnitSize(encoding);
    // Where every ASCII byte stands for itself and no byte changes how the next one reads, runs of
    // ASCII are copied as they are and only the bytes between them go through the converter.
    const bool asciiPassesThrough = keepsAsciiAsIs(encoding);
    std::string decoded;
    decoded.reserve(3 * bytes.size() + 16);
    std::array<char, 1 << 16> buffer;
    char* in = const_cast<char*>(bytes.data()); // iconv's interface is not const-correct; it only reads
    std::size_t inLeft = bytes.size();
    const auto convert = [&](char** input, std::size_t* inputLeft) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter, input, inputLeft, &out, &outLeft);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        decoded.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
        return error;
    };
    while (inLeft > 0) {
        std::size_t convertible = inLeft;
        if (asciiPassesThrough) {
            const std::size_t ascii = asciiEnd(std::string_view(in, inLeft), 0);
            decoded.append(in, ascii);
            in += ascii;
            inLeft -= ascii;
            convertible = nonAsciiPrefixLength(std::string_view(in, inLeft));
            if (convertible == 0)
                continue;
        }
        std::size_t convertibleLeft = convertible;
        const int error = convert(&in, &convertibleLeft);
        inLeft -= convertible - convertibleLeft;
        if (error == 0 || error == E2BIG)
            continue;
        // EILSEQ: an undecodable sequence; EINVAL: one cut off by the end of the input.
        const std::size_t step = error == EINVAL ? inLeft : std::min(skip, inLeft);
        decoded += "\xEF\xBF\xBD";
        in += step;
        inLeft -= step;
    }
    convert(nullptr, nullptr); // a stateful encoding's last shift back
    iconv_close(converter);
    return decoded;
}

} // namespace

std::string_view detectEncoding(std::string_view bytes)
{
    const std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    return encodingForLabel(uchardet_get_charset(detector.get()));
}

std::string decodeFrom(std::string bytes, std::size_t from, std::string_view encoding)
{
    const std::string_view view = std::string_view(bytes).substr(from);
    if (encoding == "utf-8") {
        if (!isValidUtf8(view))
            return repairUtf8(view);
        bytes.erase(0, from);
        return bytes;
    }
    if (encoding == "replacement")
        return view.empty() ? std::string() : std::string("\xEF\xBF\xBD");
    // Pages labelled with a Latin charset are often ASCII throughout, which such a charset reads as itself.
    if (keepsAsciiAsIs(encoding) && asciiEnd(view, 0) == view.size()) {
        bytes.erase(0, from);
        return bytes;
    }
    return decodeWithIconv(view, encoding);
}

std::string decodeToUtf8(std::string bytes, MetaCharset meta)
{
    const std::string_view view(bytes);
    for (const ByteOrderMark& mark : byteOrderMarks) {
        if (view.starts_with(mark.bytes))
            return decodeFrom(std::move(bytes), mark.bytes.size(), mark.encoding);
    }
    std::string_view encoding;
    if (meta == MetaCharset::Read)
        encoding = encodingForLabel(metaCharsetLabel(view.substr(0, metaSearchLength)));
    if (encoding.empty()) {
        if (isValidUtf8(view))
            return bytes;
        encoding = detectEncoding(view);
    }
    // Labels are read as an HTML page's are: a file that names UTF-16 in ASCII bytes cannot be UTF-16.
    if (encoding == "utf-16le" || encoding == "utf-16be")
        encoding = "utf-8";
    else if (encoding.empty() || encoding == "x-user-defined")
        encoding = "windows-1252";
    return decodeFrom(std::move(bytes), 0, encoding);
}

} // namespace scrivlet
