#include "engine/TextDecoder.h"

#include "engine/ByteScan.h"
#include "engine/EncodingLabels.h"
#include "engine/Utf8Text.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <utility>

namespace scrivlet {

namespace {

constexpr std::size_t metaSearchLength = 1024;
// How much of a file the charset detector sees from its first byte above 0x7F on.
constexpr std::size_t detectionWindow = std::size_t(1) << 20;
constexpr std::size_t detectorStep = std::size_t(1) << 16;
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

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

// Each encoding we decode through the C library's iconv: the converter's name there, and whether
// it reads one byte a character (then its 256 answers are asked once and kept in a table).
struct Encoding {
    std::string_view name;
    const char* iconvName;
    bool singleByte;
};

constexpr std::array encodings = {
    Encoding{"ibm866", "IBM866", true},
    Encoding{"iso-8859-2", "ISO-8859-2", true},
    Encoding{"iso-8859-3", "ISO-8859-3", true},
    Encoding{"iso-8859-4", "ISO-8859-4", true},
    Encoding{"iso-8859-5", "ISO-8859-5", true},
    Encoding{"iso-8859-6", "ISO-8859-6", true},
    Encoding{"iso-8859-7", "ISO-8859-7", true},
    Encoding{"iso-8859-8", "ISO-8859-8", true},
    Encoding{"iso-8859-8-i", "ISO-8859-8", true},
    Encoding{"iso-8859-10", "ISO-8859-10", true},
    Encoding{"iso-8859-13", "ISO-8859-13", true},
    Encoding{"iso-8859-14", "ISO-8859-14", true},
    Encoding{"iso-8859-15", "ISO-8859-15", true},
    Encoding{"iso-8859-16", "ISO-8859-16", true},
    Encoding{"koi8-r", "KOI8-R", true},
    Encoding{"koi8-u", "KOI8-U", true},
    Encoding{"macintosh", "MACINTOSH", true},
    Encoding{"windows-874", "CP874", true},
    Encoding{"windows-1250", "CP1250", true},
    Encoding{"windows-1251", "CP1251", true},
    Encoding{"windows-1252", "CP1252", true},
    Encoding{"windows-1253", "CP1253", true},
    Encoding{"windows-1254", "CP1254", true},
    Encoding{"windows-1255", "CP1255", false}, // composes a letter and its marks: no byte alone
    Encoding{"windows-1256", "CP1256", true},
    Encoding{"windows-1257", "CP1257", true},
    Encoding{"windows-1258", "CP1258", false}, // likewise
    Encoding{"x-mac-cyrillic", "MAC-CYRILLIC", true},
    Encoding{"gbk", "GB18030", false},
    Encoding{"gb18030", "GB18030", false},
    Encoding{"big5", "BIG5-HKSCS", false},
    Encoding{"euc-jp", "EUC-JP", false},
    Encoding{"iso-2022-jp", "ISO-2022-JP", false},
    Encoding{"shift_jis", "WINDOWS-31J", false},
    Encoding{"euc-kr", "CP949", false},
    Encoding{"utf-16le", "UTF-16LE", false},
    Encoding{"utf-16be", "UTF-16BE", false},
    Encoding{"utf-32le", "UTF-32LE", false},
    Encoding{"utf-32be", "UTF-32BE", false},
    // Beyond the labels of HTML: what only the charset detector names.
    Encoding{"ibm852", "IBM852", true},
    Encoding{"ibm855", "IBM855", true},
    Encoding{"x-mac-ce", "MAC-CENTRALEUROPE", true},
    Encoding{"viscii", "VISCII", true},
    Encoding{"euc-tw", "EUC-TW", false},
    Encoding{"iso-2022-cn", "ISO-2022-CN", false},
    Encoding{"iso-2022-kr", "ISO-2022-KR", false},
    // HZ has no converter of its own in the C library: its two-byte characters are GB2312 with the
    // high bits cleared, so they are set again and read by GB18030's (TextDecoder::push()).
    Encoding{"hz-gb-2312", "GB18030", false},
};

const Encoding* findEncoding(std::string_view name)
{
    const auto known
        = std::find_if(encodings.begin(), encodings.end(), [&](const Encoding& encoding) { return encoding.name == name; });
    return known != encodings.end() ? &*known : nullptr;
}

const Encoding& encodingNamed(std::string_view name)
{
    const Encoding* known = findEncoding(name);
    return known != nullptr ? *known : *findEncoding("windows-1252"); // where nothing else is known
}

// Every name the charset detector (uchardet 0.0.7) gives, and the encoding it stands for.
using DetectorName = std::pair<std::string_view, std::string_view>;

constexpr std::array detectorNames = {
    DetectorName{"ASCII", "windows-1252"},
    DetectorName{"UTF-8", "utf-8"},
    DetectorName{"UTF-16", "utf-16le"},
    DetectorName{"UTF-32", "utf-32le"},
    DetectorName{"BIG5", "big5"},
    DetectorName{"EUC-JP", "euc-jp"},
    DetectorName{"EUC-KR", "euc-kr"},
    DetectorName{"UHC", "euc-kr"}, // Korean as Windows writes it, of which EUC-KR is a part
    DetectorName{"EUC-TW", "euc-tw"},
    DetectorName{"GB18030", "gb18030"},
    DetectorName{"HZ-GB-2312", "hz-gb-2312"},
    DetectorName{"IBM852", "ibm852"},
    DetectorName{"IBM855", "ibm855"},
    DetectorName{"IBM866", "ibm866"},
    DetectorName{"ISO-2022-CN", "iso-2022-cn"},
    DetectorName{"ISO-2022-JP", "iso-2022-jp"},
    DetectorName{"ISO-2022-KR", "iso-2022-kr"},
    DetectorName{"ISO-8859-1", "windows-1252"},
    DetectorName{"ISO-8859-2", "iso-8859-2"},
    DetectorName{"ISO-8859-3", "iso-8859-3"},
    DetectorName{"ISO-8859-4", "iso-8859-4"},
    DetectorName{"ISO-8859-5", "iso-8859-5"},
    DetectorName{"ISO-8859-6", "iso-8859-6"},
    DetectorName{"ISO-8859-7", "iso-8859-7"},
    DetectorName{"ISO-8859-8", "iso-8859-8"},
    DetectorName{"ISO-8859-9", "windows-1254"},
    DetectorName{"ISO-8859-10", "iso-8859-10"},
    DetectorName{"ISO-8859-11", "windows-874"},
    DetectorName{"ISO-8859-13", "iso-8859-13"},
    DetectorName{"ISO-8859-15", "iso-8859-15"},
    DetectorName{"ISO-8859-16", "iso-8859-16"},
    DetectorName{"KOI8-R", "koi8-r"},
    DetectorName{"MAC-CENTRALEUROPE", "x-mac-ce"},
    DetectorName{"MAC-CYRILLIC", "x-mac-cyrillic"},
    DetectorName{"SHIFT_JIS", "shift_jis"},
    DetectorName{"TIS-620", "windows-874"},
    DetectorName{"VISCII", "viscii"},
    DetectorName{"WINDOWS-1250", "windows-1250"},
    DetectorName{"WINDOWS-1251", "windows-1251"},
    DetectorName{"WINDOWS-1252", "windows-1252"},
    DetectorName{"WINDOWS-1253", "windows-1253"},
    DetectorName{"WINDOWS-1255", "windows-1255"},
    DetectorName{"WINDOWS-1256", "windows-1256"},
    DetectorName{"WINDOWS-1257", "windows-1257"},
    DetectorName{"WINDOWS-1258", "windows-1258"},
};

// How many bytes a decoding error passes over: one code unit, so UTF-16 and UTF-32 stay in step.
std::size_t codeUnitSize(std::string_view encoding)
{
    if (encoding.starts_with("utf-16"))
        return 2;
    if (encoding.starts_with("utf-32"))
        return 4;
    return 1;
}

bool isTextByte(unsigned char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0;
}

// Whether the pairs of 'bytes' read as UTF-16 text with the zero byte first ('zeroAt' 0, big-endian) or second (1).
bool utf16Pattern(std::string_view bytes, std::size_t zeroAt)
{
    const std::size_t pairs = bytes.size() / 2;
    std::size_t zeroHalves = 0;
    std::size_t bothZero = 0;
    std::size_t textBytes = 0;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        const auto zero = static_cast<unsigned char>(bytes[2 * pair + zeroAt]);
        const auto other = static_cast<unsigned char>(bytes[2 * pair + 1 - zeroAt]);
        if (zero != 0)
            continue;
        ++zeroHalves;
        bothZero += other == 0;
        textBytes += isTextByte(other);
    }
    // Latin text has a zero in most pairs; other scripts have one at least in their blanks and punctuation.
    const bool manyZeros = zeroHalves >= 2 && (zeroHalves * 2 >= pairs || (zeroHalves >= 16 && zeroHalves * 8 >= pairs));
    return pairs > 0 && manyZeros && bothZero * 16 <= zeroHalves && textBytes * 10 >= zeroHalves * 9;
}

// The UTF-8 of each of the 256 bytes of a single-byte encoding, as the converter reads it alone.
struct ByteTable {
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<unsigned char, 256> length{};
    bool asciiAsIs = true; // every byte below 0x80 stands for itself
};

} // namespace

// The C library's converter for an encoding, and what is known of it.
struct TextDecoder::Converter {
    iconv_t iconv = reinterpret_cast<iconv_t>(-1);
    std::size_t unitSize = 1;
    bool singleByte = false;
    ByteTable table;
};

std::string_view looksLikeUtf16(std::string_view bytes)
{
    if (utf16Pattern(bytes, 1))
        return "utf-16le";
    if (utf16Pattern(bytes, 0))
        return "utf-16be";
    return {};
}

std::optional<TextEncoding> encodingFromStart(std::string_view head, MetaCharset meta)
{
    for (const ByteOrderMark& mark : byteOrderMarks) {
        if (head.starts_with(mark.bytes))
            return TextEncoding{mark.encoding, mark.bytes.size()};
    }
    if (const std::string_view utf16 = looksLikeUtf16(head.substr(0, encodingHeadSize)); !utf16.empty())
        return TextEncoding{utf16, 0};
    if (meta == MetaCharset::Read) {
        const std::string_view labelled = encodingForLabel(metaCharsetLabel(head.substr(0, metaSearchLength)));
        if (!labelled.empty())
            return TextEncoding{encodingToRead(labelled), 0};
    }
    return std::nullopt;
}

std::string_view encodingForDetectorName(std::string_view name)
{
    for (const auto& [detected, encoding] : detectorNames) {
        if (detected == name)
            return encoding;
    }
    return {};
}

std::string_view encodingToRead(std::string_view named)
{
    // Labels are read as an HTML page's are: a file that names UTF-16 in ASCII bytes cannot be UTF-16.
    if (named == "utf-16le" || named == "utf-16be")
        return "utf-8";
    if (named.empty() || named == "x-user-defined")
        return "windows-1252";
    return named;
}

CharsetDetector::CharsetDetector() : m_detector(uchardet_new()), m_windowLeft(detectionWindow)
{
    m_failed = m_detector == nullptr;
}

CharsetDetector::~CharsetDetector()
{
    if (m_detector != nullptr)
        uchardet_delete(m_detector);
}

bool CharsetDetector::push(std::string_view bytes)
{
    if (m_failed || (m_sawHighByte && m_windowLeft == 0))
        return true;
    std::size_t fed = bytes.size();
    if (!m_sawHighByte) {
        const std::size_t high = asciiEnd(bytes, 0);
        if (high < bytes.size()) {
            m_sawHighByte = true;
            fed = high + std::min(bytes.size() - high, m_windowLeft);
            m_windowLeft -= fed - high;
        }
    } else {
        fed = std::min(fed, m_windowLeft);
        m_windowLeft -= fed;
    }
    feed(bytes.substr(0, fed));
    return m_failed || (m_sawHighByte && m_windowLeft == 0);
}

// The detector weighs what it is given a call at a time, so it is given the same stretches whatever
// pieces the file comes in: the file's bytes from its start in steps of detectorStep.
void CharsetDetector::feed(std::string_view bytes)
{
    while (!bytes.empty() && !m_failed) {
        if (m_pending.empty() && bytes.size() >= detectorStep) {
            m_failed = uchardet_handle_data(m_detector, bytes.data(), detectorStep) != 0;
            bytes.remove_prefix(detectorStep);
            continue;
        }
        const std::size_t taken = std::min(detectorStep - m_pending.size(), bytes.size());
        m_pending.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (m_pending.size() == detectorStep) {
            m_failed = uchardet_handle_data(m_detector, m_pending.data(), m_pending.size()) != 0;
            m_pending.clear();
        }
    }
}

std::string_view CharsetDetector::finish()
{
    if (!m_failed && !m_pending.empty())
        m_failed = uchardet_handle_data(m_detector, m_pending.data(), m_pending.size()) != 0;
    m_pending.clear();
    if (m_failed)
        return {};
    uchardet_data_end(m_detector);
    return encodingForDetectorName(uchardet_get_charset(m_detector));
}

std::string_view detectEncoding(std::string_view bytes)
{
    CharsetDetector detector;
    detector.push(bytes);
    return detector.finish();
}

TextDecoder::TextDecoder(std::string_view encoding) : m_encoding(encoding)
{
    if (encoding == "utf-8" || encoding == "replacement")
        return;
    const Encoding& known = encodingNamed(encoding);
    m_converter = new Converter;
    m_converter->iconv = iconv_open("UTF-8", known.iconvName);
    m_converter->unitSize = codeUnitSize(encoding);
    m_converter->singleByte = known.singleByte && m_converter->iconv != reinterpret_cast<iconv_t>(-1);
    if (!m_converter->singleByte)
        return;
    // A byte at a time through the converter, once: the table then reads a byte as fast as it is copied.
    ByteTable& table = m_converter->table;
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        char* inAt = &in;
        std::size_t inLeft = 1;
        char* outAt = table.utf8[byte].data();
        std::size_t outLeft = table.utf8[byte].size();
        if (iconv(m_converter->iconv, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
            std::memcpy(table.utf8[byte].data(), replacementCharacter.data(), replacementCharacter.size());
            outLeft = table.utf8[byte].size() - replacementCharacter.size();
        }
        table.length[byte] = static_cast<unsigned char>(table.utf8[byte].size() - outLeft);
        if (byte < 0x80 && (table.length[byte] != 1 || table.utf8[byte][0] != in))
            table.asciiAsIs = false;
    }
}

TextDecoder::~TextDecoder()
{
    if (m_converter != nullptr && m_converter->iconv != reinterpret_cast<iconv_t>(-1))
        iconv_close(m_converter->iconv);
    delete m_converter;
}

void TextDecoder::push(std::string_view bytes, std::string& out)
{
    if (m_encoding == "replacement") {
        if (!bytes.empty() && !m_gaveReplacement)
            out += replacementCharacter;
        m_gaveReplacement = m_gaveReplacement || !bytes.empty();
        return;
    }
    convert(bytes, out, false);
}

void TextDecoder::finish(std::string& out)
{
    convert({}, out, true);
}

// The held bytes go first: a piece that follows some is copied behind them, which happens at most
// once a piece and only where a character was cut.
void TextDecoder::convert(std::string_view bytes, std::string& out, bool atEnd)
{
    if (m_encoding == "replacement" || (bytes.empty() && !atEnd))
        return;
    std::string joined;
    if (!m_held.empty()) {
        joined = std::move(m_held);
        joined.append(bytes);
        bytes = joined;
        m_held.clear();
    }
    if (m_encoding == "hz-gb-2312") {
        // Its escapes "~{" and "~}" shift into and out of two-byte characters, "~~" stands for "~"
        // and "~" before a line end joins the lines; what comes out is GB2312 as GB18030 reads it.
        std::string gb;
        gb.reserve(bytes.size());
        std::size_t at = 0;
        for (; at < bytes.size(); ++at) {
            const char c = bytes[at];
            const bool last = at + 1 == bytes.size();
            if (c == '~' || m_hzShifted) {
                if (last && !atEnd)
                    break; // its escape or its pair may end in the next piece
                const char next = last ? '\0' : bytes[at + 1];
                if (c == '~' && (next == '{' || next == '}')) {
                    m_hzShifted = next == '{';
                    ++at;
                } else if (c == '~' && !m_hzShifted && (next == '~' || next == '\n')) {
                    if (next == '~')
                        gb += '~';
                    ++at;
                } else if (m_hzShifted && c >= 0x21 && c <= 0x7E && next >= 0x21 && next <= 0x7E) {
                    gb += static_cast<char>(c | 0x80);
                    gb += static_cast<char>(next | 0x80);
                    ++at;
                } else {
                    gb += '\xFF'; // no character: read as one that cannot be decoded
                }
            } else {
                gb += c;
            }
        }
        m_held.assign(bytes.substr(at));
        convertSome(gb, out);
        return;
    }
    std::size_t taken = 0;
    if (m_converter == nullptr) { // UTF-8: a character cut at the end starts at one of the last three bytes
        std::size_t cut = bytes.size();
        if (!atEnd) {
            for (std::size_t back = 1; back <= std::min<std::size_t>(3, bytes.size()); ++back) {
                if ((static_cast<unsigned char>(bytes[bytes.size() - back]) & 0xC0) != 0x80) {
                    cut = bytes.size() - back;
                    break;
                }
            }
        }
        const std::string_view whole = bytes.substr(0, cut);
        if (isValidUtf8(whole))
            out.append(whole);
        else
            out += repairUtf8(whole);
        taken = cut;
    } else {
        taken = convertSome(bytes, out);
        if (atEnd && taken < bytes.size()) {
            out += replacementCharacter; // a character cut off by the end of the text
            taken = bytes.size();
        }
        if (atEnd)
            shiftBack(out);
    }
    m_held.assign(bytes.substr(taken));
}

// Appends what a stateful encoding writes to return to its first state at the end of the text.
void TextDecoder::shiftBack(std::string& out)
{
    if (m_converter->iconv == reinterpret_cast<iconv_t>(-1) || m_converter->singleByte)
        return;
    std::array<char, 64> buffer;
    char* outAt = buffer.data();
    std::size_t outLeft = buffer.size();
    iconv(m_converter->iconv, nullptr, nullptr, &outAt, &outLeft);
    out.append(buffer.data(), static_cast<std::size_t>(outAt - buffer.data()));
}

// Converts 'bytes' and appends them to 'out', each undecodable sequence as U+FFFD; gives how many
// were taken: all, but for a character cut off at their end. Where every ASCII byte stands for
// itself, runs of ASCII are copied as they are.
std::size_t TextDecoder::convertSome(std::string_view bytes, std::string& out)
{
    Converter& converter = *m_converter;
    if (converter.iconv == reinterpret_cast<iconv_t>(-1)) { // an iconv without that converter: keep what UTF-8 can
        out += repairUtf8(bytes);
        return bytes.size();
    }
    if (converter.singleByte) {
        const ByteTable& table = converter.table;
        for (std::size_t at = 0; at < bytes.size();) {
            if (table.asciiAsIs) {
                const std::size_t ascii = asciiEnd(bytes, at);
                out.append(bytes.substr(at, ascii - at));
                at = ascii;
            }
            for (; at < bytes.size() && (!table.asciiAsIs || static_cast<unsigned char>(bytes[at]) >= 0x80); ++at) {
                const auto byte = static_cast<unsigned char>(bytes[at]);
                out.append(table.utf8[byte].data(), table.length[byte]);
            }
        }
        return bytes.size();
    }
    std::array<char, 1 << 16> buffer;
    const auto run = [&](char** input, std::size_t* inputLeft) {
        char* outAt = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter.iconv, input, inputLeft, &outAt, &outLeft);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        out.append(buffer.data(), static_cast<std::size_t>(outAt - buffer.data()));
        return error;
    };
    char* in = const_cast<char*>(bytes.data()); // iconv's interface is not const-correct; it only reads
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        const int error = run(&in, &inLeft);
        if (error == 0 || error == E2BIG)
            continue;
        if (error == EINVAL) // a character cut off by the end of 'bytes'
            break;
        out += replacementCharacter; // EILSEQ: an undecodable sequence
        const std::size_t step = std::min(converter.unitSize, inLeft);
        in += step;
        inLeft -= step;
    }
    return bytes.size() - inLeft;
}

TextEncoding encodingOf(std::string_view bytes, MetaCharset meta)
{
    if (const std::optional<TextEncoding> named = encodingFromStart(bytes, meta))
        return *named;
    if (isValidUtf8(bytes))
        return {"utf-8", 0};
    return {encodingToRead(detectEncoding(bytes)), 0};
}

std::string decodeFrom(std::string bytes, std::size_t from, std::string_view encoding)
{
    const std::string_view view = std::string_view(bytes).substr(from);
    // Text that each encoding below reads as itself is kept in its room: UTF-8, and pages labelled
    // with a Latin charset that hold ASCII only, as they often do.
    const Encoding* known = findEncoding(encoding);
    const bool keptAsItIs = encoding == "utf-8"
        ? isValidUtf8(view)
        : known != nullptr && known->singleByte && encoding != "viscii" && asciiEnd(view, 0) == view.size();
    if (keptAsItIs) {
        bytes.erase(0, from);
        return bytes;
    }
    std::string decoded;
    // Room for the longest result: no byte grows to more than three in UTF-8, a U+FFFD for one
    // undecodable byte included. Room the text does not reach is never touched, so a large file is
    // held once as it came and once decoded, and never copied whole.
    decoded.reserve(3 * view.size() + 16);
    TextDecoder decoder(encoding);
    decoder.push(view, decoded);
    decoder.finish(decoded);
    return decoded;
}

std::string decodeToUtf8(std::string bytes, MetaCharset meta)
{
    const TextEncoding encoding = encodingOf(bytes, meta);
    return decodeFrom(std::move(bytes), encoding.from, encoding.encoding);
}

std::size_t firstNulInFile(std::string_view bytes, const TextEncoding& encoding, std::size_t offset)
{
    const std::size_t unit = codeUnitSize(encoding.encoding);
    // The first code unit of the text in 'bytes'.
    std::size_t at = offset < encoding.from ? encoding.from - offset : (unit - (offset - encoding.from) % unit) % unit;
    if (unit == 1) {
        const std::size_t nul = findByte(bytes, '\0', at);
        return nul == std::string_view::npos ? nul : offset + nul;
    }
    for (; at + unit <= bytes.size(); at += unit) {
        if (bytes.substr(at, unit).find_first_not_of('\0') == std::string_view::npos)
            return offset + at;
    }
    return std::string_view::npos;
}

} // namespace scrivlet
