/*
 * Tests how the bytes of a file become valid UTF-8 and how their encoding is found. The parts are
 * tested first: checking and repairing UTF-8, turning labels and meta tags into encoding names,
 * converting from a named encoding, and mapping the detector's charset names. decodeToUtf8 joins
 * them, taking a byte-order mark first, then a meta label if the caller lets it be read, then the
 * bytes themselves. Expected texts are spelt out in bytes, so the tests do not depend on the
 * encoding of this source.
 */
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

// U+FFFD in UTF-8, three bytes long; it takes the place of what cannot be decoded.
const std::string replacement = "\xEF\xBF\xBD";

// ---- UTF-8 checked in place and repaired ----

struct Utf8Case {
    // GoogleTest needs parameter names that are unique within the suite and made of letters and
    // digits only, so new cases must keep to that.
    const char* name;
    std::string bytes;
    std::string repaired; // what repairUtf8 makes of it; the bytes themselves when they are valid
};

// Adds nothing to the fixture; it only ties the suite to its parameter type.
class Utf8Checking : public testing::TestWithParam<Utf8Case> { };

TEST_P(Utf8Checking, ValidatesAndRepairsEachMaximalInvalidSubsequence)
{
    const Utf8Case& c = GetParam();
    // Validity has no field of its own: a case counts as valid exactly when repairing leaves its
    // bytes alone. A new case with a wrong repaired text can therefore fail here as well.
    EXPECT_EQ(isValidUtf8(c.bytes), c.repaired == c.bytes) << test::visible(c.bytes);
    EXPECT_EQ(Bytes(repairUtf8(c.bytes)), Bytes(c.repaired));
}

const std::string longAscii(40, 'a'); // long enough for the sixteen-byte steps of the ASCII scan

// One replacement stands for the longest run that could have begun a valid character. F0 9F 98
// before an x is such a beginning and gives one. C0 begins nothing, so C0 80 gives two. After ED
// only 80 to 9F may follow, so ED A0 80 falls apart into three, and after F4 only 80 to 8F, so F4
// 90 80 80 gives four.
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
    // The characters take 1, 2, 3 and 4 bytes, so they start at 0, 1, 3 and 6 and the text ends at
    // 10. The positions below are byte positions.
    const std::string text = "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80";
    EXPECT_EQ(codePointBefore(text, 1), U'a');
    EXPECT_EQ(codePointBefore(text, 3), U'\u00E9');
    EXPECT_EQ(codePointBefore(text, 6), U'\u4F60');
    // The end of the text is a valid position for looking back, though no character starts there.
    EXPECT_EQ(codePointBefore(text, 10), U'\U0001F600');
    // The bytes before position 5 end in E4 BD, two thirds of a character, so there is no whole
    // one to return.
    EXPECT_EQ(codePointBefore(text, 5), U'\uFFFD'); // inside a character
    EXPECT_EQ(codePointAt(text, 3), U'\u4F60');
    // Position 4 holds BD, a continuation byte, which starts no character.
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

// Labels are matched after trimming blanks at both ends and without regard to letter case, so
// blank, tab, UTF8 and line feed still name utf-8.
TEST_P(EncodingLabels, NamesTheEncodingTheStandardReadsThemAs)
{
    EXPECT_EQ(encodingForLabel(GetParam().label), GetParam().encoding);
}

// The Encoding Standard reads several labels as a wider set than they name: Latin-1 and ASCII as
// windows-1252, GB2312 as GBK. A bare utf-16 means little-endian, and iso-2022-kr maps to the
// replacement encoding, which decodes no text at all. Blanks inside a label are not removed, so
// the last case matches nothing.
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
    // The label as the page spells it, not the encoding's name: Shift_JIS keeps its capitals and
    // latin1 is not yet windows-1252. It takes encodingForLabel to get from one to the other.
    std::string label;
};

class MetaCharsets : public testing::TestWithParam<MetaCase> { };

TEST_P(MetaCharsets, FindsTheFirstKnownLabelInAMetaTag)
{
    // Copied into a std::string so that both sides of the comparison have the same type.
    EXPECT_EQ(std::string(metaCharsetLabel(GetParam().head)), GetParam().label) << test::visible(GetParam().head);
}

// An unquoted label ends at a slash, a blank or the closing bracket, so charset=utf-8/> gives
// utf-8. A label that names no known encoding is passed over and the search goes on, which is how
// gb2312 is found behind x-none. The word charset counts only inside a meta tag, not in the text
// of a paragraph.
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
    // Whether a meta tag in the bytes may decide; plain text that merely quotes such a tag must
    // not be decoded by it.
    MetaCharset meta;
    std::string decoded;
};

class FileDecoding : public testing::TestWithParam<DecodeCase> { };

TEST_P(FileDecoding, GivesUtf8ByTheFirstRuleThatApplies)
{
    const DecodeCase& c = GetParam();
    // The cases pin the order of the rules. A mark wins over a meta label, as markBeatsMeta shows.
    // A known label wins over bytes that are valid UTF-8 already: plain abc under iso-2022-kr
    // still becomes one replacement. Without either, valid UTF-8 is kept as it is, and other bytes
    // are left to detection.
    const std::string decoded = decodeToUtf8(c.bytes, c.meta);
    EXPECT_EQ(Bytes(decoded), Bytes(c.decoded));
    // Asked of each case, broken input included, because undecodable bytes have to turn into
    // U+FFFD and not pass through.
    EXPECT_TRUE(isValidUtf8(decoded));
}

using std::string_literals::operator""s;
// Short names that keep the table below readable.
constexpr MetaCharset read = MetaCharset::Read;
constexpr MetaCharset ignored = MetaCharset::Ignored;
const std::string cafeUtf8 = "caf\xC3\xA9";
const std::string niHaoUtf8 = "\xE4\xBD\xA0\xE5\xA5\xBD"; // the two characters "ni hao"
// The same two characters in GBK, two bytes each. C4 E3 is not valid UTF-8, so these bytes need a
// label or the detector.
const std::string niHaoGbk = "\xC4\xE3\xBA\xC3";

// The UTF-32 mark FF FE 00 00 begins with the UTF-16 one, so the longer mark has to be tried
// first. In utf16OddByteCount the pair h 0 gives h and the single byte left over gives a
// replacement. A meta tag that says utf-16 is read as UTF-8, since a tag readable as ASCII bytes
// cannot stand in UTF-16 text. A tag after 1024 blanks is out of reach and does not count.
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
    // One converter serves all the bytes; the charsets tested with it are single-byte ones, so
    // nothing has to be carried from byte to byte.
    const iconv_t converter = iconv_open("UTF-8", iconvName);
    std::string out;
    for (char byte : bytes) {
        // iconv moves the pointers and lowers the counts it is given, so all of them are set
        // afresh for each byte.
        char in[1] = {byte};
        // Room to spare: one character takes at most four bytes in UTF-8.
        char decoded[8];
        char* inAt = in;
        char* outAt = decoded;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof decoded;
        // iconv reports failure as -1 cast to size_t. Here that means a byte with no character in
        // the charset, for which the decoder under test must give U+FFFD as well.
        if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1))
            out += replacement;
        else
            out.append(decoded, static_cast<std::size_t>(outAt - decoded));
    }
    iconv_close(converter);
    return out;
}

// Compares the decoder's output for long mixed runs with the slow reading of one byte at a time,
// so a fast path that loses or reorders bytes at the edge of a run shows up.
TEST(SingleByteDecoding, GivesWhatTheConverterGivesForEveryByte)
{
    std::string everyByte;
    for (int round = 0; round < 3; ++round) { // runs of ASCII and of the upper half in turn, of every length
        // A byte is repeated 1 to 5 times, and the count shifts with the round: 0x80, which is
        // 128, comes 4 times in round 0, 5 times in round 1 and once in round 2.
        for (int byte = 0; byte < 256; ++byte)
            everyByte.append(std::size_t(1 + (byte + round) % 5), static_cast<char>(byte));
    }
    // Each pair holds the name decodeFrom takes and the name iconv knows the same charset by.
    const std::pair<const char*, const char*> encodings[] = {
        {"windows-1252", "CP1252"},   {"windows-1251", "CP1251"},     {"windows-874", "CP874"},
        {"iso-8859-2", "ISO-8859-2"}, {"iso-8859-8-i", "ISO-8859-8"}, {"koi8-u", "KOI8-U"},
        {"ibm866", "IBM866"},         {"macintosh", "MACINTOSH"},     {"x-mac-cyrillic", "MAC-CYRILLIC"},
    };
    for (const auto& [encoding, iconvName] : encodings)
        EXPECT_EQ(Bytes(decodeFrom(everyByte, 0, encoding)), Bytes(convertedByteByByte(everyByte, iconvName))) << encoding;
}

// Converters that compose a letter with the mark after it hold the letter back until they see the
// next byte: the whole text goes through them, or letters came out after the ASCII that followed.
TEST(ComposingDecoding, KeepsLettersInPlaceAndComposesTheirMarks)
{
    // In windows-1258 the byte EC is a combining acute accent, so e and EC become the single
    // character C3 A9. EA is a letter followed by a plain t, so it stays alone and must come out
    // before that t.
    EXPECT_EQ(Bytes(decodeFrom("Vi\xEAt the ca\xF1on e\xEC", 0, "windows-1258")), Bytes("Vi\xC3\xAAt the ca\xC3\xB1on \xC3\xA9"));
    // F9 D1 is the letter shin with its dot, composed to EF AC AA. The final E0 has no next byte
    // to release it, so it appears only if the converter is flushed at the end.
    EXPECT_EQ(Bytes(decodeFrom("\xF9\xD1 ab \xE0", 0, "windows-1255")), Bytes("\xEF\xAC\xAA ab \xD7\x90"));
}

// ---- the charset detector's names ----

struct DetectorNameCase {
    // The name as the detector spells it, which differs from the encoding names decodeFrom is
    // given elsewhere, such as windows-1252.
    std::string name;
    std::string bytes;
    std::string utf8;
};

// Every name the detector gives stands for a converter that reads a text it would give that name for.
TEST(DetectorNames, EachReadsASampleOfItsCharset)
{
    // A hex escape takes in as many hex digits as follow it, so letters from a to f right after
    // one are written as escapes too: E7 61 64 65 ends the word façade. Some samples are picked to
    // need their own charset: UHC has 8C 63, which lies outside EUC-KR, and ISO-8859-15 has A4 for
    // the euro sign. The UTF-16 and UTF-32 samples carry no mark and are little-endian.
    const DetectorNameCase cases[] = {
        {"ASCII", "plain words", "plain words"},
        {"UTF-8", "D\xC3\xA9j\xC3\xA0 vu \xE4\xB8\xAD\xE6\x96\x87", "D\xC3\xA9j\xC3\xA0 vu \xE4\xB8\xAD\xE6\x96\x87"},
        {"UTF-16", "D\x00\xE9\x00j\x00\xE0\x00 \x00v\x00u\x00 \x00-N\x87\x65"s, "D\xC3\xA9j\xC3\xA0 vu \xE4\xB8\xAD\xE6\x96\x87"},
        {"UTF-32",
         "D\x00\x00\x00\xE9\x00\x00\x00j\x00\x00\x00\xE0\x00\x00\x00 \x00\x00\x00v\x00\x00\x00u\x00\x00\x00 \x00\x00\x00-N\x00\x00\x87\x65\x00\x00"s,
         "D\xC3\xA9j\xC3\xA0 vu \xE4\xB8\xAD\xE6\x96\x87"},
        {"BIG5", "\xA4\xA4\xA4\xE5\xA6r\xC1\x63\xC5\xE9", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xB9\x81\xE9\xAB\x94"},
        {"EUC-JP", "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"},
        {"EUC-KR", "\xC7\xD1\xB1\xB9\xBE\xEE \xC5\xD8\xBD\xBA\xC6\xAE",
         "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xED\x85\x8D\xEC\x8A\xA4\xED\x8A\xB8"},
        {"UHC", "\xC7\xD1\xB1\xB9\xBE\xEE \x8C\x63\xB9\xE6\xB0\xA2\xC7\xCF",
         "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEB\x98\xA0\xEB\xB0\xA9\xEA\xB0\x81\xED\x95\x98"},
        {"EUC-TW", "\xC4\xE3\xC5\xC6\xC7\xF3\xF4\xED\xFC\xD5", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xB9\x81\xE9\xAB\x94"},
        {"GB18030", "\xD6\xD0\xCE\xC4\xCE\xC4\xB1\xBE\xA3\xAC\xBC\xF2\xCC\xE5",
         "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC\xEF\xBC\x8C\xE7\xAE\x80\xE4\xBD\x93"},
        {"HZ-GB-2312", "~{VPNDND1>~}", "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC"},
        {"IBM852", "\x9D\xA2\x64\xAB, P\xFD\xA1li\xE7 \xA7lu\x9Cou\x9Fk\xEC",
         "\xC5\x81\xC3\xB3\x64\xC5\xBA, P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"},
        {"IBM855", "\xE2\xE7\xE3\xE3\xC6\xB7\xBD \xE5\xA8\xC6\xE3\xE5",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82"},
        {"IBM866", "\x90\xE3\xE1\xE1\xAA\xA8\xA9 \xE2\xA5\xAA\xE1\xE2",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82"},
        {"ISO-2022-CN", "\x1B$)A\x0EVPNDND1>\x0F", "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC"},
        {"ISO-2022-JP", "\x1B$BF|K\x5C\x38l$N%F%-%9%H\x1B(B",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"},
        {"ISO-2022-KR", "\x1B$)C\x0EGQ19>n\x0F \x0E\x45X=:F.\x0F",
         "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xED\x85\x8D\xEC\x8A\xA4\xED\x8A\xB8"},
        {"ISO-8859-1", "D\xE9j\xE0 vu, na\xEFve fa\xE7\x61\x64\x65",
         "D\xC3\xA9j\xC3\xA0 vu, na\xC3\xAFve fa\xC3\xA7\x61\x64\x65"},
        {"ISO-8859-2", "\xA3\xF3\x64\xBC, P\xF8\xEDli\xB9 \xBElu\xBBou\xE8k\xFD",
         "\xC5\x81\xC3\xB3\x64\xC5\xBA, P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"},
        {"ISO-8859-3", "\xA1\x61l G\xB1\x61rg\xB1ur, \xF5\x65nna", "\xC4\xA6\x61l G\xC4\xA7\x61rg\xC4\xA7ur, \xC4\xA1\x65nna"},
        {"ISO-8859-4", "\xD3\xEFla, \xA6\x61udis, \xB3\xFE\xF3is",
         "\xC4\xB6\xC4\xABla, \xC4\xBB\x61udis, \xC5\x97\xC5\xAB\xC4\xB7is"},
        {"ISO-8859-5", "\xC0\xE3\xE1\xE1\xDA\xD8\xD9 \xE2\xD5\xDA\xE1\xE2",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82"},
        {"ISO-8859-6", "\xE6\xD5 \xD9\xD1\xC8\xEA", "\xD9\x86\xD8\xB5 \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A"},
        {"ISO-8859-7", "\xC5\xEB\xEB\xE7\xED\xE9\xEA\xFC \xEA\xE5\xDF\xEC\xE5\xED\xEF",
         "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCF\x8C "
         "\xCE\xBA\xCE\xB5\xCE\xAF\xCE\xBC\xCE\xB5\xCE\xBD\xCE\xBF"},
        {"ISO-8859-8", "\xE8\xF7\xF1\xE8 \xF2\xE1\xF8\xE9", "\xD7\x98\xD7\xA7\xD7\xA1\xD7\x98 \xD7\xA2\xD7\x91\xD7\xA8\xD7\x99"},
        {"ISO-8859-9", "T\xFCrk\xE7\x65 metin, \xF0\xFC\xFE\xFD\xF6\xE7",
         "T\xC3\xBCrk\xC3\xA7\x65 metin, \xC4\x9F\xC3\xBC\xC5\x9F\xC4\xB1\xC3\xB6\xC3\xA7"},
        {"ISO-8859-10", "\xAF\x61\xBB\xBBi, \xAE\xBF", "\xC5\x8A\x61\xC5\xA7\xC5\xA7i, \xC5\xAA\xC5\x8B"},
        {"ISO-8859-11", "\xA2\xE9\xCD\xA4\xC7\xD2\xC1\xC0\xD2\xC9\xD2\xE4\xB7\xC2",
         "\xE0\xB8\x82\xE0\xB9\x89\xE0\xB8\xAD\xE0\xB8\x84\xE0\xB8\xA7\xE0\xB8\xB2\xE0\xB8\xA1\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8"
         "\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2"},
        {"ISO-8859-13", "Lietuvi\xF8 kalba, \xE0\xE8\xE6\xEB\xE1\xF0\xF8\xFB\xFE",
         "Lietuvi\xC5\xB3 kalba, \xC4\x85\xC4\x8D\xC4\x99\xC4\x97\xC4\xAF\xC5\xA1\xC5\xB3\xC5\xAB\xC5\xBE"},
        {"ISO-8859-15", "D\xE9j\xE0 vu \xA4 \xBDuvre", "D\xC3\xA9j\xC3\xA0 vu \xE2\x82\xAC \xC5\x93uvre"},
        {"ISO-8859-16", "Rom\xE2n\xE3: \xE3\xBA\xFE, \xA4", "Rom\xC3\xA2n\xC4\x83: \xC4\x83\xC8\x99\xC8\x9B, \xE2\x82\xAC"},
        {"KOI8-R", "\xF2\xD5\xD3\xD3\xCB\xC9\xCA \xD4\xC5\xCB\xD3\xD4",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82"},
        {"MAC-CENTRALEUROPE", "\xFC\x97\x64\x90, P\xDE\x92li\xE4 \xEClu\xE9ou\x8Bk\xF9",
         "\xC5\x81\xC3\xB3\x64\xC5\xBA, P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"},
        {"MAC-CYRILLIC", "\x90\xF3\xF1\xF1\xEA\xE8\xE9 \xF2\xE5\xEA\xF1\xF2",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82"},
        {"SHIFT_JIS", "\x93\xFA\x96{\x8C\xEA\x82\xCC\x83\x65\x83L\x83X\x83g",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"},
        {"TIS-620", "\xA2\xE9\xCD\xA4\xC7\xD2\xC1\xC0\xD2\xC9\xD2\xE4\xB7\xC2",
         "\xE0\xB8\x82\xE0\xB9\x89\xE0\xB8\xAD\xE0\xB8\x84\xE0\xB8\xA7\xE0\xB8\xB2\xE0\xB8\xA1\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8"
         "\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2"},
        {"VISCII", "Ti\xAAng Vi\xAEt c\xF3 d\xA4u", "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t c\xC3\xB3 d\xE1\xBA\xA5u"},
        {"WINDOWS-1250", "\xA3\xF3\x64\x9F, P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD",
         "\xC5\x81\xC3\xB3\x64\xC5\xBA, P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD"},
        {"WINDOWS-1251", "\xD0\xF3\xF1\xF1\xEA\xE8\xE9 \xF2\xE5\xEA\xF1\xF2",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82"},
        {"WINDOWS-1252", "D\xE9j\xE0 vu, na\xEFve fa\xE7\x61\x64\x65 \x80",
         "D\xC3\xA9j\xC3\xA0 vu, na\xC3\xAFve fa\xC3\xA7\x61\x64\x65 \xE2\x82\xAC"},
        {"WINDOWS-1253", "\xC5\xEB\xEB\xE7\xED\xE9\xEA\xFC \xEA\xE5\xDF\xEC\xE5\xED\xEF",
         "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCF\x8C "
         "\xCE\xBA\xCE\xB5\xCE\xAF\xCE\xBC\xCE\xB5\xCE\xBD\xCE\xBF"},
        {"WINDOWS-1255", "\xE8\xF7\xF1\xE8 \xF2\xE1\xF8\xE9",
         "\xD7\x98\xD7\xA7\xD7\xA1\xD7\x98 \xD7\xA2\xD7\x91\xD7\xA8\xD7\x99"},
        {"WINDOWS-1256", "\xE4\xD5 \xDA\xD1\xC8\xED", "\xD9\x86\xD8\xB5 \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A"},
        {"WINDOWS-1257", "Lietuvi\xF8 kalba, \xE0\xE8\xE6\xEB\xE1\xF0\xF8\xFB\xFE",
         "Lietuvi\xC5\xB3 kalba, \xC4\x85\xC4\x8D\xC4\x99\xC4\x97\xC4\xAF\xC5\xA1\xC5\xB3\xC5\xAB\xC5\xBE"},
        {"WINDOWS-1258", "Ti\xEA\xECng Vi\xEA\xF2t", "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t"},
    };
    for (const DetectorNameCase& c : cases) {
        const std::string_view encoding = encodingForDetectorName(c.name);
        // Ends the test at the first name without an encoding, as there would be nothing to decode
        // the sample with.
        ASSERT_FALSE(encoding.empty()) << c.name;
        EXPECT_EQ(Bytes(decodeFrom(c.bytes, 0, encoding)), Bytes(c.utf8)) << c.name << " read as " << encoding;
    }
    // An unknown name must be reported as such and not be mapped to some default.
    EXPECT_EQ(encodingForDetectorName("NONE-SUCH"), "");
}

// A Korean text of the kind the detector calls UHC: once read as windows-1252, for want of that name.
TEST(DetectorNames, KoreanTextIsReadAsKorean)
{
    std::string korean;
    std::string utf8;
    // Both texts grow by the same sentence on each pass, so they stay translations of each other.
    // The repeats give the detector more to judge by than one short line.
    for (int i = 0; i < 40; ++i) {
        korean += "\xC7\xD1\xB1\xB9\xBE\xEE\xB4\xC2 \xBE\xC6\xB8\xA7\xB4\xE4\xBD\xC0\xB4\xCF\xB4\xD9. "; // a short sentence
        utf8 += "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4\xEB\x8A\x94 "
                "\xEC\x95\x84\xEB\xA6\x84\xEB\x8B\xB5\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4. ";
    }
    // No label is read, and the text is not valid UTF-8, because C7 needs a continuation byte and
    // D1 is none. What remains is the detector, so this covers its answer and the mapping of its
    // name together.
    EXPECT_EQ(Bytes(decodeToUtf8(korean, MetaCharset::Ignored)), Bytes(utf8));
}

// ---- the detector sees a bounded stretch ----

TEST(BoundedDetection, LatinTextAfterAMegabyteOfAsciiIsStillDetected)
{
    // Its window starts at the first byte above 0x7F, wherever that lies.
    const std::string ascii = std::string(std::size_t(3) << 19, 'a') + "\r\n"; // 1.5 MiB
    // The first accented byte comes after more than 1.5 million ASCII bytes, so a window of one
    // megabyte counted from the start of the file would see no accent at all.
    std::string latin;
    for (int i = 0; i < 200; ++i)
        latin += "Le caf\xE9 est tr\xE8s bon, d\xE9j\xE0 vu. ";
    std::string latinUtf8;
    for (int i = 0; i < 200; ++i)
        latinUtf8 += "Le caf\xC3\xA9 est tr\xC3\xA8s bon, d\xC3\xA9j\xC3\xA0 vu. ";
    // Compared with a plain == so that a failure does not print two texts of over a megabyte and a
    // half.
    EXPECT_TRUE(decodeToUtf8(ascii + latin, MetaCharset::Ignored) == ascii + latinUtf8);
}

TEST(BoundedDetection, BytesPastTheWindowChangeNothing)
{
    // A megabyte of Chinese in GBK from the first high byte on decides; what comes after it does not.
    std::string gbk;
    // The sentence is 16 bytes long, so 65536 passes give exactly 1048576 bytes and the text ends
    // on a whole character.
    while (gbk.size() < (std::size_t(1) << 20))
        gbk += "\xCE\xD2\xC3\xC7\xBD\xF1\xCC\xEC\xC8\xA5\xC9\xCF\xBA\xA3\xA1\xA3";
    // 22 bytes a sentence and 440000 in all, enough to be recognised alone, as the third check
    // below shows.
    std::string latin;
    for (int i = 0; i < 20000; ++i)
        latin += "Le caf\xE9 est tr\xE8s bon. ";
    EXPECT_EQ(detectEncoding(gbk), "gb18030");
    // The window opens at the first GBK byte, after the seven ASCII bytes of the title line, and
    // is full when the Latin text begins. Counted from the start of the file it would end seven
    // bytes earlier.
    EXPECT_EQ(detectEncoding("title\r\n" + gbk + latin), "gb18030");
    EXPECT_EQ(detectEncoding(latin), "windows-1252");

    // Fed in pieces of any size, the detector sees the same stretch and names the same charset.
    const std::string text = "title\r\n" + latin + gbk;
    // Pieces of 7 bytes make the first one exactly the ASCII title line, 4093 falls out of step
    // with the sentences, and a megabyte splits the text of 1488583 bytes into two.
    for (const std::size_t piece : {std::size_t(7), std::size_t(4093), std::size_t(1) << 20}) {
        CharsetDetector detector;
        // push() returns true once the detector needs no more, which ends the loop early; the work
        // is done in the condition, so the body is empty. The last substr is simply shorter.
        for (std::size_t at = 0; at < text.size() && !detector.push(std::string_view(text).substr(at, piece)); at += piece) { }
        // Held against the one-call answer and not a fixed name, since the window here takes in
        // both Latin and GBK text.
        EXPECT_EQ(detector.finish(), detectEncoding(text)) << piece;
    }
}

// ---- UTF-16 without a byte-order mark ----

TEST(Utf16WithoutMark, IsToldByItsZeroBytes)
{
    // The zero bytes must fall on one side of the pairs: second for little-endian, first for
    // big-endian. A single zero, zeros on both sides, or pairs that give only control codes such
    // as 1, 2, 3, 4 decide nothing. Characters of other scripts have no zero byte, so a few pairs
    // without one are allowed.
    struct Case {
        std::string bytes;
        std::string encoding;
    } cases[] = {
        {"T\0i\0"s, "utf-16le"},
        {"\0T\0i"s, "utf-16be"},
        {"T\0"s, ""}, // one zero byte alone says nothing
        {"ab\0cd"s, ""},
        {"H\0e\0l\0l\0o\0\r\0\n\0"s, "utf-16le"},
        {"\x60\x4F\x7D\x59 \0w\0o\0r\0l\0d\0"s, "utf-16le"}, // some characters of other scripts among them
        {"plain ASCII text", ""},
        {"text with a byte 0\0 in it"s, ""},
        {"\x01\0\x02\0\x03\0\x04\0"s, ""}, // numbers, not text
        {"\0\0\0\0"s, ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(looksLikeUtf16(c.bytes), c.encoding) << test::visible(c.bytes);
    // A byte 0 is valid UTF-8, so these bytes would pass as UTF-8 with zeros in between. The look
    // at the zero bytes therefore has to come before the validity check.
    EXPECT_EQ(Bytes(decodeToUtf8("T\0i\0t\0l\0e\0\n\0"s, MetaCharset::Read)), Bytes("Title\n"));
    // The same without reading meta tags, in the other byte order.
    EXPECT_EQ(Bytes(decodeToUtf8("\0T\0i\0t\0l\0e"s, MetaCharset::Ignored)), Bytes("Title"));
}

TEST(FileDecodingByDetector, ReadsAGbkTextAsGbk)
{
    std::string gbk;
    std::string utf8;
    for (int i = 0; i < 50; ++i) {
        gbk += "\xCE\xD2\xC3\xC7\xBD\xF1\xCC\xEC\xC8\xA5\xC9\xCF\xBA\xA3\xA1\xA3"; // a short sentence, fifty times
        // The same eight characters at three bytes each, 24 bytes against 16 in GBK.
        utf8 += "\xE6\x88\x91\xE4\xBB\xAC\xE4\xBB\x8A\xE5\xA4\xA9\xE5\x8E\xBB\xE4\xB8\x8A\xE6\xB5\xB7\xE3\x80\x82";
    }
    EXPECT_EQ(detectEncoding(gbk), "gb18030"); // the detector names the superset, which reads GBK alike
    // Decodes by the detected superset; the result has to equal the GBK reading byte for byte.
    EXPECT_EQ(Bytes(decodeToUtf8(gbk, MetaCharset::Ignored)), Bytes(utf8));
}

TEST(FileDecodingByDetector, KeepsEveryCharacterAroundOneInvalidByteInUtf8)
{
    std::string text;
    // The last literal is split before its e because the escape A9 would otherwise take that
    // letter as a further hex digit.
    for (int i = 0; i < 20; ++i)
        text += "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                "e, ";
    // FF occurs nowhere in UTF-8, so this one byte makes the whole text invalid and takes it off
    // the path that keeps valid UTF-8 as it is.
    const std::string broken = text + "\xFF" + text;
    const std::string decoded = decodeToUtf8(broken, MetaCharset::Ignored);
    EXPECT_TRUE(isValidUtf8(decoded));
    // One replacement in the middle and not a byte changed elsewhere. Read as windows-1252
    // instead, each C3 A9 would have become two characters.
    EXPECT_EQ(Bytes(decoded), Bytes(text + replacement + text));
}

} // namespace
