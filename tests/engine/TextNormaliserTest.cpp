/*
 * Runs sources of many kinds through the normaliser and compares what comes out byte by byte.
 * normalise() goes from a file on disk to a written output file, while prepareSource() gives the
 * same kind of result with the text in memory, which suits checks on cut offsets and on large
 * sources. Two parameterised suites hold the tables of accepted and refused sources, and single
 * tests cover byte 0, reading in pieces, unreadable files and unwritable outputs. The files live
 * in a TempDir made by the test that uses them, so cases share nothing on disk.
 */
#include "engine/TextNormaliser.h"
#include "engine/SourcePieces.h"

#include "engine/FileBytes.h"

#include "Bytes.h"
#include "CaseName.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;
using namespace std::string_literals;

namespace {

// Plain aggregate with defaults, so a case names just the settings it changes, as in {.dropRuns =
// true, .limit = 0}.
struct Options {
    bool noRealign = false;
    bool cutTitle = false;
    bool dropRuns = false;
    // Shortest run that is dropped once dropRuns is on: with 6, "ab======c" becomes "abc", while
    // the five signs of "ab=====c" stay. Zero and negative limits drop nothing.
    int limit = 6;
};

struct NormaliseCase {
    const char* name;
    // The ending helps to choose between reading as plain text and as HTML, so it is part of the
    // input. A folder may come first, as in "dir.txt/page", where the dot must not be taken for an
    // ending.
    std::string fileName;
    // Held as std::string because sources may contain a byte 0. Such a literal needs its length
    // given: "Title\r\nab\0cd" is 12 bytes, and without the 12 it would stop at "ab".
    std::string source;
    Options options;
    // Expected as HTML, unlike the text below. A plain-text source "<b>bold</b>" has the title
    // "&lt;b&gt;bold&lt;/b&gt;" while its normalised text keeps the bare tags; a title taken from
    // HTML is not escaped a second time.
    std::string title;
    std::string normalised;
};

// Settings not listed here keep the defaults of BookSettings, so a changed default elsewhere can
// shift the expected texts.
BookSettings settingsWith(const Options& options)
{
    BookSettings settings;
    settings.noRealign = options.noRealign;
    settings.cutTitleFromText = options.cutTitle;
    settings.dropRepeatRuns = options.dropRuns;
    settings.repeatLimit = options.limit;
    return settings;
}

class Normalise : public testing::TestWithParam<NormaliseCase> { };

TEST_P(Normalise, WritesTheTextAndGivesTheTitle)
{
    const NormaliseCase& c = GetParam();
    TempDir dir;
    const std::string source = dir.write(c.fileName, c.source);

    const NormaliseResult result = normalise(settingsWith(c.options), source, dir / "TempText.txt");

    // Stops here on a refusal, since reading the output file makes sense only after a successful
    // run.
    ASSERT_TRUE(result);
    EXPECT_EQ(Bytes(result.title), Bytes(c.title));
    EXPECT_EQ(Bytes(test::readBytes(dir / "TempText.txt")), Bytes(c.normalised));
}

// Realignment joins lines at a single line end and keeps an empty line as a break:
// "aaaa\nbbbb\r\ncc\r\rdd" gives "aaaa bbbb cc\r\n\r\ndd", with LF and CR turned into CRLF. The
// title is taken before runs are dropped, so "====== T\r\nx" has the title "====== T" but the text
// " T x". Cutting the title also removes the empty lines before it: "\r\n\r\nTitle\r\nBody" leaves
// "Body". The UTF-16 cases carry zero bytes inside ordinary characters, which must not end the
// text as a lone byte 0 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, Normalise,
    testing::Values(
        NormaliseCase{
            "hardWrappedText", "a.txt", "Title\r\nFirst line\r\nSecond\r\n", {}, "Title", "Title First line Second\r\n"},
        NormaliseCase{"emptyText", "a.txt", "", {}, "", ""}, NormaliseCase{"singleLine", "a.txt", "Hello", {}, "Hello", "Hello"},
        NormaliseCase{"singleLineCut", "a.txt", "Hello", {.cutTitle = true}, "Hello", ""},
        NormaliseCase{"cutBeforeRealignment", "a.txt", "\r\n\r\nTitle\r\nBody", {.cutTitle = true}, "Title", "Body"},
        NormaliseCase{"lineFeedsOnly", "a.TXT", "one\ntwo\nthree", {}, "one", "one two three"},
        NormaliseCase{"noRealign", "a.Txt", "aaaa\r\nbb\r\ncccc", {.noRealign = true}, "aaaa", "aaaa\r\nbb\r\ncccc"},
        NormaliseCase{"runsDropped", "a.txt", "T\r\nab======c", {.dropRuns = true}, "T", "T abc"},
        NormaliseCase{"runsBelowLimitKept", "a.txt", "ab=====c", {.dropRuns = true}, "ab=====c", "ab=====c"},
        NormaliseCase{"runLimitZeroKeepsRuns", "a.txt", "ab======c", {.dropRuns = true, .limit = 0}, "ab======c", "ab======c"},
        NormaliseCase{"runLimitNegativeKeepsRuns", "a.txt", "xx", {.dropRuns = true, .limit = -3}, "xx", "xx"},
        NormaliseCase{"runsNotDroppedWhenOff", "a.txt", "ab======c", {.limit = 2}, "ab======c", "ab======c"},
        NormaliseCase{"titleTakenBeforeRunsGo", "a.txt", "====== T\r\nx", {.dropRuns = true}, "====== T", " T x"},
        NormaliseCase{"readUpToFirstNul", "a.txt", std::string("Title\r\nab\0cd", 12), {}, "Title", "Title ab"},
        NormaliseCase{"htmlDocument",
                      "p.htm",
                      "<html>\r\n<head><title>My page</title></head>\r\n<BODY>\r\nHi\r\n</body></html>",
                      {},
                      "My page",
                      "My page\r\nHi"},
        NormaliseCase{"bareBodyTag", "p.html", "<body>", {}, "", ""},
        NormaliseCase{"anyOtherExtensionIsHtml", "notes.doc", "<body>x<b>y</b>", {}, "xy", "xy"},
        NormaliseCase{"noExtensionIsHtml", "README", "<body>\r\nhello", {}, "hello", "hello"},
        NormaliseCase{"textFileKeepsItsTagsAsText", "t.txt", "<b>bold</b>", {}, "&lt;b&gt;bold&lt;/b&gt;", "<b>bold</b>"},
        NormaliseCase{"dotOnlyInFolderName", "dir.txt/page", "<body>in", {}, "in", "in"},
        NormaliseCase{"carriageReturnsOnly", "a.txt", "one\rtwo\rthree\r", {}, "one", "one two three"},
        NormaliseCase{"mixedLineEnds", "a.txt", "aaaa\nbbbb\r\ncc\r\rdd", {}, "aaaa", "aaaa bbbb cc\r\n\r\ndd"},
        NormaliseCase{"lineFeedsKeptWithoutRealign", "a.txt", "a\nb", {.noRealign = true}, "a", "a\r\nb"},
        NormaliseCase{
            "noExtensionWithoutBodyIsText", "README", "Read me\nfirst <please>\n", {}, "Read me", "Read me first <please>"},
        NormaliseCase{"otherExtensionWithoutBodyIsText", "notes.doc", "a < b & c", {}, "a &lt; b &amp; c", "a < b & c"},
        NormaliseCase{"htmlTitleNotEscaped", "p.htm", "<body>\r\nA &amp; B", {}, "A &amp; B", "A &amp; B"},
        NormaliseCase{"utf16WithMarkNotCutAtItsZeros", "a.txt", std::string("\xFF\xFEH\0i\0\n\0!\0", 10), {}, "Hi", "Hi !"},
        NormaliseCase{
            "utf16WithoutMarkNotCutAtItsZeros", "a.txt", std::string("T\0i\0t\0l\0e\0\n\0x\0", 14), {}, "Title", "Title x"},
        NormaliseCase{"utf16BigEndianWithoutMarkAsHtml",
                      "p.htm",
                      std::string("\0<\0p\0>\0H\0i\0 \0t\0h\0e\0r\0e", 22),
                      {},
                      "Hi there",
                      "Hi there"},
        // A page may leave out its body tag: with markup it is read whole, its head's title first.
        NormaliseCase{"htmlNamedWithMarkupWithoutBodyTag",
                      "p.htm",
                      "<html><head><title>Notes</title></head>\r\n<p>one &amp; two</p></html>",
                      {},
                      "Notes",
                      "Notes one &amp; two"},
        NormaliseCase{"doctypeIsMarkup", "p.HTML", "<!doctype html>\r\nTitle\r\nx < y", {}, "Title", "Title x "},
        NormaliseCase{"htmlNamedWithoutMarkupIsText",
                      "p.htm",
                      "1 < 2 and <notatag>\r\nmore",
                      {},
                      "1 &lt; 2 and &lt;notatag&gt;",
                      "1 < 2 and <notatag> more"},
        NormaliseCase{"unknownTagIsNoMarkup", "p.htm", "a <foo> b", {}, "a &lt;foo&gt; b", "a <foo> b"},
        NormaliseCase{"textWithAByteZeroIsNotBinary",
                      "notes.doc",
                      "Title\r\n" + std::string(98, 'x') + std::string("\0after", 6),
                      {},
                      "Title",
                      "Title " + std::string(98, 'x')},
        NormaliseCase{"markAlone", "a.txt", "\xEF\xBB\xBF", {}, "", ""},
        NormaliseCase{"metaCharsetOfHtml", "p.htm", "<meta charset=gbk><body>\xC4\xE3", {}, "\xE4\xBD\xA0", "\xE4\xBD\xA0"},
        NormaliseCase{
            "metaCharsetIgnoredInText", "a.txt", "<meta charset=gbk>x", {}, "&lt;meta charset=gbk&gt;x", "<meta charset=gbk>x"}),
    test::caseName);

// A source that must be refused, with the reason expected. It has no title or text, as those are
// the same for every refusal.
struct RefusalCase {
    const char* name;
    std::string fileName;
    std::string source;
    NormaliseResult::Status status;
};

// A fixture of its own, because a GoogleTest parameter suite takes one parameter type.
class NormaliseRefusal : public testing::TestWithParam<RefusalCase> { };

TEST_P(NormaliseRefusal, WritesNothingAndGivesNoTitle)
{
    TempDir dir;
    const std::string source = dir.write(GetParam().fileName, GetParam().source);
    // Put in place beforehand so that an output wrongly emptied or rewritten shows up; with no
    // file there, an early truncation could go unnoticed.
    const std::string normalised = dir.write("TempText.txt", "earlier text");

    const NormaliseResult result = normalise(BookSettings(), source, normalised);

    EXPECT_FALSE(result);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.title, "");
    EXPECT_EQ(test::readBytes(normalised), "earlier text");
}

constexpr auto noBody = NormaliseResult::Status::NoBodyMarker;
constexpr auto notText = NormaliseResult::Status::NotText;

// HTML endings are compared without regard to case, and a byte 0 does not change their reason:
// "a\0b" in p.HTML lacks a body marker, while "text\0more" in data.bin is not text. A marker
// behind a byte 0 does not count, as the text has ended by then. The literal after "\x7F" is split
// because a hex escape takes in every hex digit that follows, and the E of "ELF" is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseRefusal,
    testing::Values(RefusalCase{"shorterThanMarker", "page.htm", "<b>", noBody},
                    RefusalCase{"sixBytesWithMarkup", "page.htm", "<p>abc", noBody},
                    RefusalCase{"markerAfterNul", "page.htm", std::string("<p>x\0<body>", 11), noBody},
                    RefusalCase{"emptyHtml", "page.htm", "", noBody}, RefusalCase{"everyHtmlEnding", "p.xHtMl", "text", noBody},
                    RefusalCase{"xhtEnding", "p.XHT", "text", noBody}, RefusalCase{"shtmlEnding", "p.shtml", "text", noBody},
                    RefusalCase{"htmlNamedWithNul", "p.HTML", std::string("a\0b", 3), noBody},
                    RefusalCase{"binaryWithoutEnding", "program",
                                std::string("\x7F"
                                            "ELF\x02\x01\0\0\xFF\xFE",
                                            10),
                                notText},
                    RefusalCase{"nulInOtherEnding", "data.bin", std::string("text\0more", 9), notText},
                    RefusalCase{"nulAfterBodyTagStillCut", "data.bin", std::string("x\0<body>", 9), notText}),
    test::caseName);

// A byte 0 ends the text; where it lay in the file is given, to be reported.
TEST(NormaliseNul, TellsWhereInTheFileAByteZeroCutTheText)
{
    // Expected offsets count from 0 and name the cutting byte itself: in "Title\r\nab\0cd" five
    // letters, two line-end bytes and "ab" come first, so the cut is at 9. In the UTF-16 source
    // the mark and two characters take 2 + 4 bytes, so it is at 6.
    struct Case {
        std::string name;
        // The sources use the s suffix, which takes the length from the literal and so keeps what
        // follows a \0.
        std::string bytes;
        std::size_t cutAt;
    } cases[] = {
        {"a.txt", "Title\r\nab\0cd"s, 9},
        {"b.txt", "\xEF\xBB\xBFT\0"s, 4},                      // counted from the file's first byte, its mark included
        {"c.txt", "caf\xE9 cr\xE8me \0 br\xFBl\xE9\x65"s, 11}, // in the file's bytes, not the decoded text's
        {"d.txt", "\xFF\xFEH\0i\0\0\0!\0"s, 6},                // a zero code unit of UTF-16
        {"e.txt", "no byte zero", NormaliseResult::noCut},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const PreparedSource prepared = prepareSource(BookSettings(), dir.write(c.name, c.bytes));
        // A cut is reported but is no refusal. One byte 0 among twelve bytes would make a file
        // without an ending binary, yet the .txt files here are accepted.
        ASSERT_TRUE(prepared.result) << c.name;
        EXPECT_EQ(prepared.result.cutAtByte, c.cutAt) << c.name;
    }
}

// Binary: a byte 0 in a file more than one byte in a hundred of which are control bytes.
TEST(NormaliseNul, OnlyAFileOfManyControlBytesIsBinary)
{
    // The byte 0 counts as a control byte itself: 1 in 100 is not more than one in a hundred, 1 in
    // 99 is. In the white-space case 104 bytes hold one control byte; were even one of the other
    // six counted, 2 in 104 would make the file binary.
    struct Case {
        std::string bytes;
        bool binary;
    } cases[] = {
        {std::string(99, 'a') + "\0"s, false},               // one in a hundred
        {std::string(98, 'a') + "\0"s, true},                // one in ninety-nine
        {std::string(97, 'a') + "\t\r\n\f\v\x1B\0"s, false}, // white space and escape are text
        {std::string(97, 'a') + "\x7F\0"s, true},            // DEL is not
        {std::string(100, '\x01') + "text", false},          // no byte 0, however many control bytes
    };
    TempDir dir;
    for (const Case& c : cases) {
        // The name has no ending, as a .txt or HTML ending would keep the file from being judged
        // binary. Each round writes over the file of the round before.
        const PreparedSource prepared = prepareSource(BookSettings(), dir.write("data", c.bytes));
        EXPECT_EQ(prepared.result.status == NormaliseResult::Status::NotText, c.binary) << test::visible(c.bytes);
    }
}

// A source too large to hold twice is read and decoded a piece at a time: the same text as read whole.
TEST(LargeSource, ReadInPiecesIsReadAsWhole)
{
    // \xE9 and its like are single-byte letters that are not valid UTF-8 here, so the decoder has
    // to settle on another encoding early in the file.
    std::string latin = "<html><head><title>Grand</title></head><body>\n";
    while (latin.size() < largeSourceSize)
        latin += "<p>Le caf\xE9 est tr\xE8s bon; d\xE9j\xE0 vu.</p>\r"; // CR line ends, one at a piece's very end too
    std::string utf8Late = "<body>\r\n" + std::string(largeSourceSize, 'x');
    // 3 << 20 is 3,145,728. Up to there the source is plain ASCII and passes as UTF-8, so the
    // choice of encoding must be taken back after much text has been decoded. largeSourceSize has
    // to stay above about this value for the index to lie inside the string.
    utf8Late[std::size_t(3) << 20] = '\xE9'; // not UTF-8 after three pieces
    // The byte 0 close to the end of the first source makes the comparison of cutAtByte cover an
    // offset far beyond the first piece.
    const std::pair<std::string, std::string> sources[] = {
        {"latin.htm", latin + "\0after"s},
        {"late.html", utf8Late},
    };
    TempDir dir;
    for (const auto& [name, bytes] : sources) {
        // A smaller source would not count as large, and comparing the two ways of reading would
        // prove nothing about pieces.
        ASSERT_GE(bytes.size(), largeSourceSize);
        const std::string path = dir.write(name, bytes);
        const PreparedSource whole = prepareSourceBytes(BookSettings(), bytes, path);
        const PreparedSource inPieces = prepareSource(BookSettings(), path);
        ASSERT_TRUE(inPieces.result) << name;
        EXPECT_EQ(inPieces.result.title, whole.result.title) << name;
        EXPECT_EQ(inPieces.result.cutAtByte, whole.result.cutAtByte) << name;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, megabytes long,
        // when they differ.
        EXPECT_TRUE(inPieces.text == whole.text) << name;
    }
}

TEST(NormaliseFailure, SourceThatCannotBeReadIsRefused)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.txt");
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here.
    // Code that opened it like a plain file would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    const std::string normalised = dir.write("TempText.txt", "earlier text");

    for (const std::string name : {"missing.txt", "folder.txt", "pipe.txt"}) {
        const NormaliseResult result = normalise(BookSettings(), dir / name, normalised);
        EXPECT_EQ(result.status, NormaliseResult::Status::SourceUnreadable) << name;
        EXPECT_TRUE(result.error) << name;
        EXPECT_EQ(result.title, "") << name;
    }
    EXPECT_EQ(test::readBytes(normalised), "earlier text");
}

TEST(NormaliseFailure, UnwritableOutputIsReportedWithNoTitle)
{
    TempDir dir;
    const std::string source = dir.write("a.txt", "Title\r\ntext");
    // A folder in the output's place makes the write fail for every user, the superuser included,
    // which a read-only file would not.
    std::filesystem::create_directory(dir / "TempText.txt");

    const NormaliseResult result = normalise(BookSettings(), source, dir / "TempText.txt");

    EXPECT_EQ(result.status, NormaliseResult::Status::OutputUnwritable);
    EXPECT_EQ(result.error, std::errc::is_a_directory);
    EXPECT_EQ(result.title, "") << "a page without its text gets no heading either";
}

} // namespace

namespace {

TEST(RewriteFileBytes, LeavesExactlyTheNewBytes)
{
    TempDir dir;
    const std::string path = dir / "TempText.txt";
    // The order matters: "short" after a longer text shows that no old tail is left, the empty
    // text that the file is cut to nothing, and the last that it can grow again.
    for (const std::string text : {"a long first text", "short", "", "longer than the one before"}) {
        // An std::error_code is true when it holds an error, so false means the write succeeded.
        ASSERT_FALSE(rewriteFileBytes(path, text));
        EXPECT_EQ(test::readBytes(path), text);
    }
    std::filesystem::create_directory(dir / "folder");
    EXPECT_EQ(rewriteFileBytes(dir / "folder", "x"), std::errc::is_a_directory);
}

} // namespace
