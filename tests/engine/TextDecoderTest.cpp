#include "engine/TextDecoder.h"
#include "engine/EncodingLabels.h"
#include "engine/Utf8Text.h"

#include "Bytes.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace scrivlet;
using scrivlet::test::Bytes;

namespace {

const std::string replacement = "\xEF\xBF\xBD";

// ---- UTF-8 checked in place and repaired ----

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::string repaired; // what repairUtf8 makes of it; the bytes themselves when they are valid
};

class Utf8Checking : public testing::TestWithParam<Utf8Case> { };

TEST_P(Utf8Checking, ValidatesAndRepairsEachMaximalInvalidSubsequence)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(isValidUtf8(c.bytes), c.repaired == c.bytes) << test::visible(c.bytes);
    EXPECT_EQ(Bytes(repairUtf8(c.bytes)), Bytes(c.repaired));
}

const std::string longAscii(40, 'a'); // long enough for the sixteen-byte steps of the ASCII scan

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Checking,
    testing::Values(
        Utf8Case{"empty", "", ""}, Utf8Case{"ascii", "plain text", "plain text"},
        Utf8Case{"nulIsValid", std::string("a\0b", 3), std::string("a\0b", 3)},
        Utf8Case{"twoThreeFourByteForms", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80"},
        Utf8Case{"highestCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        Utf8Case{"latin1ByteInMiddle", "caf\xE9 au lait", "caf" + replacement + " au lait"},
        Utf8Case{"badByteAfterLongAscii", longAscii + "\xFF" + longAscii, longAscii + replacement + longAscii},
        Utf8Case{"overlongTwoBytesEachReplaced", "\xC0\x80", replacement + replacement},
        Utf8Case{"surrogateEachByteReplaced", "\xED\xA0\x80", replacement + replacement + replacement},
        Utf8Case{"aboveMaximumEachByteReplaced", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        Utf8Case{"truncatedFourByteIsOne", "\xF0\x9F\x98x", replacement + "x"},
        Utf8Case{"truncatedAtEndIsOne", "ab\xE2\x82", "ab" + replacement},
        Utf8Case{"loneContinuationBytes", "\x80\xBF", replacement + replacement}),
    test::caseName);

TEST(Utf8CodePoints, ReadsTheCharacterAroundAPosition)
{
    const std::string text = "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80";
    EXPECT_EQ(codePointBefore(text, 1), U'a');
    EXPECT_EQ(codePointBefore(text, 3), U'\u00E9');
    EXPECT_EQ(codePointBefore(text, 6), U'\u4F60');
    EXPECT_EQ(codePointBefore(text, 10), U'\U0001F600');
    EXPECT_EQ(codePointBefore(text, 5), U'\uFFFD'); // inside a character
    EXPECT_EQ(codePointAt(text, 3), U'\u4F60');
    EXPECT_EQ(codePointAt(text, 4), U'\uFFFD');
    EXPECT_EQ(codePointAt("\xE4\xBD", 0), U'\uFFFD'); // cut off
}

// ---- labels and <meta> charsets ----

struct LabelCase {
    const char* name;
    std::string label;
    std::string encoding;
};

class EncodingLabels : public testing::TestWithParam<LabelCase> { };

TEST_P(EncodingLabels, NamesTheEncodingTheStandardReadsThemAs)
{
    EXPECT_EQ(encodingForLabel(GetParam().label), GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(Cases, EncodingLabels,
                         testing::Values(LabelCase{"utf8", "utf-8", "utf-8"},
                                         LabelCase{"upperCaseAndBlanks", " \tUTF8\n", "utf-8"},
                                         LabelCase{"latin1IsWindows1252", "ISO-8859-1", "windows-1252"},
                                         LabelCase{"latin1Name", "Latin1", "windows-1252"},
                                         LabelCase{"asciiIsWindows1252", "us-ascii", "windows-1252"},
                                         LabelCase{"gb2312IsGbk", "GB2312", "gbk"}, LabelCase{"gbk", "GBK", "gbk"},
                                         LabelCase{"shiftJis", "Shift_JIS", "shift_jis"}, LabelCase{"eucKr", "EUC-KR", "euc-kr"},
                                         LabelCase{"big5", "Big5", "big5"}, LabelCase{"utf16", "UTF-16", "utf-16le"},
                                         LabelCase{"iso2022kr", "iso-2022-kr", "replacement"},
                                         LabelCase{"unknown", "klingon-8", ""}, LabelCase{"empty", "", ""},
                                         LabelCase{"innerBlankNotTrimmed", "utf -8", ""}),
                         test::caseName);

struct MetaCase {
    const char* name;
    std::string head;
    std::string label;
};

class MetaCharsets : public testing::TestWithParam<MetaCase> { };

TEST_P(MetaCharsets, FindsTheFirstKnownLabelInAMetaTag)
{
    EXPECT_EQ(std::string(metaCharsetLabel(GetParam().head)), GetParam().label) << test::visible(GetParam().head);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetaCharsets,
    testing::Values(MetaCase{"quoted", "<head><meta charset=\"gbk\"></head>", "gbk"},
                    MetaCase{"singleQuoted", "<meta charset='koi8-r'>", "koi8-r"},
                    MetaCase{"unquoted", "<meta charset=latin1>", "latin1"},
                    MetaCase{"unquotedSelfClosing", "<meta charset=utf-8/>", "utf-8"},
                    MetaCase{"anyLetterCase", "<META CharSet=\"Shift_JIS\">", "Shift_JIS"},
                    MetaCase{"blanksAroundEquals", "<meta charset = \"big5\" >", "big5"},
                    MetaCase{"httpEquiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
                             "windows-1251"},
                    MetaCase{"httpEquivUnquoted", "<meta http-equiv=content-type content=text/html;charset=euc-jp>", "euc-jp"},
                    MetaCase{"unknownLabelThenKnown", "<meta charset=\"x-none\"><meta charset=\"gb2312\">", "gb2312"},
                    MetaCase{"unknownLabelOnly", "<meta charset=\"x-none\">", ""},
                    MetaCase{"charsetOutsideMeta", "<p>charset=gbk</p>", ""}, MetaCase{"noMeta", "<html><body>", ""}),
    test::caseName);

// ---- the decoding of whole files ----

struct DecodeCase {
    const char* name;
    std::string bytes;
    MetaCharset meta;
    std::string decoded;
};

class FileDecoding : public testing::TestWithParam<DecodeCase> { };

TEST_P(FileDecoding, GivesUtf8ByTheFirstRuleThatApplies)
{
    const DecodeCase& c = GetParam();
    const std::string decoded = decodeToUtf8(c.bytes, c.meta);
    EXPECT_EQ(Bytes(decoded), Bytes(c.decoded));
    EXPECT_TRUE(isValidUtf8(decoded));
}

using std::string_literals::operator""s;
constexpr MetaCharset read = MetaCharset::Read;
constexpr MetaCharset ignored = MetaCharset::Ignored;
const std::string cafeUtf8 = "caf\xC3\xA9";
const std::string niHaoUtf8 = "\xE4\xBD\xA0\xE5\xA5\xBD"; // the two characters "ni hao"
const std::string niHaoGbk = "\xC4\xE3\xBA\xC3";

INSTANTIATE_TEST_SUITE_P(
    Cases, FileDecoding,
    testing::Values(
        DecodeCase{"emptyFile", "", read, ""}, DecodeCase{"utf8AsItIs", cafeUtf8, ignored, cafeUtf8},
        DecodeCase{"utf8MarkDropped", "\xEF\xBB\xBF" + cafeUtf8, ignored, cafeUtf8},
        DecodeCase{"markAloneGivesEmptyText", "\xEF\xBB\xBF", read, ""},
        DecodeCase{"utf16MarkAloneGivesEmptyText", "\xFF\xFE", read, ""}, DecodeCase{"utf16le", "\xFF\xFEh\0i\0"s, ignored, "hi"},
        DecodeCase{"utf16be", "\xFE\xFF\0h\0i"s, ignored, "hi"},
        DecodeCase{"utf16leKeepsItsNul",
                   "\xFF\xFE"
                   "a\0\0\0b\0"s,
                   ignored, "a\0b"s},
        DecodeCase{"utf16leNonAscii", "\xFF\xFE\x60\x4F\x7D\x59", ignored, niHaoUtf8},
        DecodeCase{"utf16OddByteCount", "\xFF\xFEh\0i"s, ignored, "h" + replacement},
        DecodeCase{"utf16LoneSurrogate", "\xFF\xFE\x00\xD8x\0"s, ignored, replacement + "x"},
        DecodeCase{"utf32le", "\xFF\xFE\0\0h\0\0\0\x00\xF6\x01\0"s, ignored, "h\xF0\x9F\x98\x80"},
        DecodeCase{"utf32be", "\0\0\xFE\xFF\0\0\0h"s, ignored, "h"},
        DecodeCase{"metaNamesGbk", "<meta charset=gbk><body>" + niHaoGbk, read, "<meta charset=gbk><body>" + niHaoUtf8},
        DecodeCase{"metaNamesLatin1AsWindows1252", "<meta charset=iso-8859-1>\x80", read,
                   "<meta charset=iso-8859-1>\xE2\x82\xAC"},
        DecodeCase{"metaNamesLatin1OverAsciiOnly", "<meta charset=windows-1252><p>" + std::string(200, 'a') + "\r\n", read,
                   "<meta charset=windows-1252><p>" + std::string(200, 'a') + "\r\n"},
        DecodeCase{"metaNamesShiftJis", "<meta charset=shift_jis>\x82\xA0", read, "<meta charset=shift_jis>\xE3\x81\x82"},
        DecodeCase{"metaNamesUtf16ReadAsUtf8", "<meta charset=utf-16>" + cafeUtf8, read, "<meta charset=utf-16>" + cafeUtf8},
        DecodeCase{"metaIgnoredInPlainText", "<meta charset=gbk>" + cafeUtf8, ignored, "<meta charset=gbk>" + cafeUtf8},
        DecodeCase{"metaUnknownLabelFallsThrough", "<meta charset=x-none>" + cafeUtf8, read, "<meta charset=x-none>" + cafeUtf8},
        DecodeCase{"markBeatsMeta", "\xEF\xBB\xBF<meta charset=gbk>" + niHaoUtf8, read, "<meta charset=gbk>" + niHaoUtf8},
        DecodeCase{"metaBeyondFirstKilobyteIgnored", std::string(1024, ' ') + "<meta charset=gbk>" + cafeUtf8, read,
                   std::string(1024, ' ') + "<meta charset=gbk>" + cafeUtf8},
        DecodeCase{"metaUtf8RepairsInvalidBytes", "<meta charset=utf-8>a\xFF", read, "<meta charset=utf-8>a" + replacement},
        DecodeCase{"undecodableWindows1252Byte", "<meta charset=windows-1252>\x81", read,
                   "<meta charset=windows-1252>" + replacement},
        DecodeCase{"replacementEncodingIsOneReplacement", "<meta charset=iso-2022-kr>abc", read, replacement},
        DecodeCase{"latin1WithoutLabelDetected", "Le caf\xE9 est tr\xE8s bon, merci beaucoup. D\xE9j\xE0 vu.", ignored,
                   "Le caf\xC3\xA9 est tr\xC3\xA8s bon, merci beaucoup. D\xC3\xA9j\xC3\xA0 vu."}),
    test::caseName);

// What the C library's converter makes of each byte alone: the plain reading, with no shortcut.
std::string convertedByteByByte(std::string_view bytes, const char* iconvName)
{
    const iconv_t converter = iconv_open("UTF-8", iconvName);
    std::string out;
    for (char byte : bytes) {
        char in[1] = {byte};
        char decoded[8];
        char* inAt = in;
        char* outAt = decoded;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof decoded;
        if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1))
            out += replacement;
        else
            out.append(decoded, static_cast<std::size_t>(outAt - decoded));
    }
    iconv_close(converter);
    return out;
}

TEST(SingleByteDecoding, GivesWhatTheConverterGivesForEveryByte)
{
    std::string everyByte;
    for (int round = 0; round < 3; ++round) { // runs of ASCII and of the upper half in turn, of every length
        for (int byte = 0; byte < 256; ++byte)
            everyByte.append(std::size_t(1 + (byte + round) % 5), static_cast<char>(byte));
    }
    const std::pair<const char*, const char*> encodings[] = {
        {"windows-1252", "CP1252"},   {"windows-1251", "CP1251"},     {"windows-874", "CP874"},
        {"iso-8859-2", "ISO-8859-2"}, {"iso-8859-8-i", "ISO-8859-8"}, {"koi8-u", "KOI8-U"},
        {"ibm866", "IBM866"},         {"macintosh", "MACINTOSH"},     {"x-mac-cyrillic", "MAC-CYRILLIC"},
    };
    for (const auto& [encoding, iconvName] : encodings)
        EXPECT_EQ(Bytes(decodeFrom(everyByte, 0, encoding)), Bytes(convertedByteByByte(everyByte, iconvName))) << encoding;
}

TEST(FileDecodingByDetector, ReadsAGbkTextAsGbk)
{
    std::string gbk;
    std::string utf8;
    for (int i = 0; i < 50; ++i) {
        gbk += "\xCE\xD2\xC3\xC7\xBD\xF1\xCC\xEC\xC8\xA5\xC9\xCF\xBA\xA3\xA1\xA3"; // a short sentence, fifty times
        utf8 += "\xE6\x88\x91\xE4\xBB\xAC\xE4\xBB\x8A\xE5\xA4\xA9\xE5\x8E\xBB\xE4\xB8\x8A\xE6\xB5\xB7\xE3\x80\x82";
    }
    EXPECT_EQ(detectEncoding(gbk), "gb18030"); // the detector names the superset, which reads GBK alike
    EXPECT_EQ(Bytes(decodeToUtf8(gbk, MetaCharset::Ignored)), Bytes(utf8));
}

TEST(FileDecodingByDetector, KeepsEveryCharacterAroundOneInvalidByteInUtf8)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                "e, ";
    const std::string broken = text + "\xFF" + text;
    const std::string decoded = decodeToUtf8(broken, MetaCharset::Ignored);
    EXPECT_TRUE(isValidUtf8(decoded));
    EXPECT_EQ(Bytes(decoded), Bytes(text + replacement + text));
}

} // namespace
