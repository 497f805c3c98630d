/*
 * Pins down the text steps one at a time: finding a body tag or other markup, dropping style
 * blocks, script blocks and tags, taking the title, joining wrapped lines, evening out line ends
 * and dropping long runs of one byte. Most checks are tables whose rows a parameterized test feeds
 * through a single function. The rows sit on both sides of a rule's edge, such as a run at the
 * limit and one a byte shorter. Two steps also get long generated texts, because they work through
 * their input in blocks of bytes.
 */
#include "engine/NormaliserSteps.h"

#include "Bytes.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <functional>

using namespace scrivlet;
using scrivlet::test::Bytes;

namespace {

// One row for the steps that take a text and give back a text. The name becomes part of the test's
// name through test::caseName, so it has to be unique within its suite.
struct StepCase {
    const char* name;
    std::string input;
    std::string expected;
};

// ---- the body-marker gate ----

struct GateCase {
    const char* name;
    std::string text;
    bool passes;
};

class BodyMarkerGate : public testing::TestWithParam<GateCase> { };

TEST_P(BodyMarkerGate, AnswersForTheWholeText)
{
    EXPECT_EQ(hasBodyMarker(GetParam().text), GetParam().passes) << test::visible(GetParam().text);
}

// A text of exactly six bytes passes only as the bare tag, in any letter case; the same six bytes
// ending in a blank or a slash fail. In longer texts the byte after the name decides: '>', '/',
// blank, tab, line feed, carriage return, vertical tab or form feed pass, while the 'g' of
// bodyguard does not. In markerAtVeryEnd no byte follows the name, so the text fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyMarkerGate,
    testing::Values(GateCase{"empty", "", false}, GateCase{"shorterThanMarker", "<b>", false},
                    GateCase{"fiveBytes", "<BODY", false}, GateCase{"exactMarker", "<BODY>", true},
                    GateCase{"exactMarkerLowerCase", "<body>", true}, GateCase{"exactMarkerMixedCase", "<bOdY>", true},
                    GateCase{"sixBytesSelfClosing", "<body/", false}, GateCase{"sixBytesOther", "<html>", false},
                    GateCase{"sixBytesWithBlank", "<body ", false},
                    GateCase{"tagInDocument", "<html><body>Hi</body></html>", true},
                    GateCase{"tagWithAttributes", "<body bgcolor=white>x", true}, GateCase{"tagWithTab", "<BODY\tclass=a>", true},
                    GateCase{"tagWithLineFeed", "<body\nid=a>", true}, GateCase{"tagWithCarriageReturn", "<body\rid=a>", true},
                    GateCase{"tagWithVerticalTab", "<body\vid=a>", true}, GateCase{"tagWithFormFeed", "<body\fid=a>", true},
                    GateCase{"selfClosingTag", "x<body/>", true}, GateCase{"longerTagName", "<bodyguard>x", false},
                    GateCase{"closingTagOnly", "abc</body>", false}, GateCase{"markerAtVeryEnd", "abcde<body", false},
                    GateCase{"noTagAtAll", "plain words here", false},
                    GateCase{"markerAfterManyOpeners", std::string(1000, '<') + "<body>", true},
                    GateCase{"highBytesAround", "\xE9\xFF<BODY>\x80", true}),
    test::caseName);

// ---- HTML markup without a body tag ----

TEST(HtmlMarkup, IsADoctypeOrAStartTagOfAKnownElement)
{
    // Element names have to match whole: pp and blockquotes fail although they begin with the
    // known names p and blockquote. A name also needs something after it, so a text that breaks
    // off right behind "<p" is no markup. A doctype counts in either letter case, but the svg one
    // does not.
    const std::pair<std::string, bool> cases[] = {
        {"<!DOCTYPE html>", true},
        {"x <!doctype HTML>", true},
        {"<p>text", true},
        {"a <DIV class=x>", true},
        {"<br/>", true},
        {"<h1>Title</h1>", true},
        {"<table\n>", true},
        {"<blockquote>", true},
        {"<font color=red>", true},
        {"</p> only a closing tag", false},
        {"1 < 2 > 0", false},
        {"<notatag>", false},
        {"<pp>", false},
        {"<p", false},
        {"<!DOCTYPE svg>", false},
        {"<blockquotes>", false},
        {"plain text", false},
        {"", false},
    };
    for (const auto& [text, markup] : cases)
        EXPECT_EQ(holdsHtmlMarkup(text), markup) << text;
}

// ---- style, script and tag stripping ----

class StyleStripping : public testing::TestWithParam<StepCase> { };

TEST_P(StyleStripping, DropsBlocksFromTagToStyleClose)
{
    EXPECT_EQ(Bytes(stripStyleBlocks(GetParam().input)), Bytes(GetParam().expected));
}

// A letter after the name makes it another tag, as in STYLESHEET, but a digit does not, so style1
// opens a block. Once open, a block runs to the '>' of a closing tag with exactly that name;
// without one the rest of the text goes. That is why "ab<STYLE" shrinks to "ab" while "ab<STYL",
// one letter short, stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleStripping,
    testing::Values(StepCase{"noBlock", "a<b>c", "a<b>c"}, StepCase{"plainTagRunsToItsClosingTag", "x<STYLE>p{}</STYLE>y", "xy"},
                    StepCase{"tagWithAttributesRunsToClose", "x<style type=text/css>p{}</style>y", "xy"},
                    StepCase{"letterCaseIgnored", "x<StYlE media=all>p</sTyLe>y", "xy"},
                    StepCase{"closingTagWithAttributes", "x<style>p</style foo=1 >y", "xy"},
                    StepCase{"stylesheetStartsNoBlock", "a<STYLESHEET>b</style>c", "a<STYLESHEET>b</style>c"},
                    StepCase{"otherClosingNameDoesNotEnd", "a<style>b</styles>c</style>d", "ad"},
                    StepCase{"digitAfterTheNameStartsOne", "a<style1>b</style>c", "ac"},
                    StepCase{"noEndDropsTheRest", "keep<style a=b> p { }", "keep"},
                    StepCase{"closingTagWithoutItsEndDropsTheRest", "keep<style>p</style", "keep"},
                    StepCase{"fewerThanFiveBytesAfter", "ab<STYL", "ab<STYL"}, StepCase{"nameAtTheVeryEnd", "ab<STYLE", "ab"},
                    StepCase{"greaterThanInsideIsText", "x<style a>STYLE>y</style>z", "xz"},
                    StepCase{"twoBlocks", "1<style a>s</style>2<style>t</style>3", "123"}, StepCase{"emptyText", "", ""}),
    test::caseName);

class ScriptStripping : public testing::TestWithParam<StepCase> { };

TEST_P(ScriptStripping, DropsBlocksFromTagToScriptClose)
{
    EXPECT_EQ(Bytes(stripScriptBlocks(GetParam().input)), Bytes(GetParam().expected));
}

// The same rules as for style blocks, with one more trap: a '<' or a whole tag inside the program
// must not end the block, since only the script's own closing tag does. Style blocks come through
// untouched, so the two steps do not do each other's work.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptStripping,
                         testing::Values(StepCase{"plainTagRunsToItsClosingTag", "<BODY><script>f(1)</script>x", "<BODY>x"},
                                         StepCase{"tagWithAttributes", "<BODY><script type=js>f(1)</script>x", "<BODY>x"},
                                         StepCase{"lessThanInTheProgram", "a<script>if (a < b) x = '<b>';</SCRIPT>c", "ac"},
                                         StepCase{"scriptsStartsNoBlock", "a<scripts>b", "a<scripts>b"},
                                         StepCase{"styleIsLeftAlone", "<style a>s</style>", "<style a>s</style>"},
                                         StepCase{"noEndDropsTheRest", "a<SCRIPT src=x", "a"},
                                         StepCase{"fewerThanSixBytesAfter", "a<SCRIP", "a<SCRIP"}),
                         test::caseName);

class TagStripping : public testing::TestWithParam<StepCase> { };

TEST_P(TagStripping, DropsEveryTag)
{
    EXPECT_EQ(Bytes(stripTags(GetParam().input)), Bytes(GetParam().expected));
}

// A tag is whatever lies between a '<' and the next '>', even in prose: "1 < 2 and 3 > 2" loses
// the stretch from '<' to '>' and keeps the blanks on both sides, which gives "1  2" with two
// blanks. A second '<' inside an open tag belongs to that tag. An opener without a '>' takes the
// rest of the text, while a '>' on its own is plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagStripping,
    testing::Values(StepCase{"simpleTags", "<p>a <b>b</b></p>", "a b"}, StepCase{"lessThanInProse", "1 < 2 and 3 > 2", "1  2"},
                    StepCase{"openerWithoutCloseDropsTheRest", "ab<sc", "ab"}, StepCase{"greaterThanAlone", "a > b", "a > b"},
                    StepCase{"entitiesStay", "a&nbsp;b &amp; c", "a&nbsp;b &amp; c"},
                    StepCase{"lineEndsStay", "<p>\r\nx\r\n</p>", "\r\nx\r\n"}, StepCase{"nestedOpeners", "a<<b>c", "ac"}),
    test::caseName);

class BodyTextExtraction : public testing::TestWithParam<StepCase> { };

TEST_P(BodyTextExtraction, StripsStylesThenScriptsThenTags)
{
    // Tags have to go last. If they went first, the block steps would find nothing to drop and a
    // program such as f(1) would stay in the text.
    EXPECT_EQ(Bytes(extractBodyText(GetParam().input)), Bytes(GetParam().expected));
}

// Text outside the body is kept too: in the first case the words of the title element come out,
// and each of the four line ends of the source survives where its tags stood.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyTextExtraction,
    testing::Values(StepCase{"document", "<html>\r\n<head><title>My page</title></head>\r\n<BODY>\r\nHi\r\n</body></html>",
                             "\r\nMy page\r\n\r\nHi\r\n"},
                    StepCase{"plainScriptTag", "<BODY><script>f(1)</script>x", "x"},
                    StepCase{"scriptWithAttributes", "<BODY><script type=js>f(1)</script>x", "x"},
                    StepCase{"lessThanInProse", "<BODY>1 < 2 and 3 > 2", "1  2"}, StepCase{"unfinishedTag", "<BODY>ab<sc", "ab"},
                    StepCase{"styleInsideScriptOrder", "<body><style a>x</style><script b>y</script>z", "z"}),
    test::caseName);

// ---- the title ----

struct TitleCase {
    const char* name;
    std::string input;
    // When set, the title's own bytes are taken out of the text, but the line ends before and
    // after it stay. Otherwise the text comes back unchanged.
    bool cut;
    std::string title;
    std::string text;
};

class TitleExtraction : public testing::TestWithParam<TitleCase> { };

TEST_P(TitleExtraction, TakesTheFirstNonEmptyLine)
{
    const TitleCut result = extractTitle(GetParam().input, GetParam().cut);
    EXPECT_EQ(Bytes(result.title), Bytes(GetParam().title));
    EXPECT_EQ(Bytes(result.text), Bytes(GetParam().text));
}

// A line counts as empty only when it has no bytes at all, so three blanks make a title. CR and LF
// each end a line on their own as well as in a pair. If there are only line ends, the title is
// empty and even a cut leaves the text as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleExtraction,
    testing::Values(TitleCase{"firstLine", "Title\r\nBody", false, "Title", "Title\r\nBody"},
                    TitleCase{"leadingLineEndsSkipped", "\r\n\n\rTitle\r\nBody", false, "Title", "\r\n\n\rTitle\r\nBody"},
                    TitleCase{"cutKeepsLineEnds", "\r\n\r\nTitle\r\nBody", true, "Title", "\r\n\r\n\r\nBody"},
                    TitleCase{"loneLineFeedEndsTitle", "one\ntwo", false, "one", "one\ntwo"},
                    TitleCase{"loneCarriageReturnEndsTitle", "one\rtwo", true, "one", "\rtwo"},
                    TitleCase{"blanksBelongToTitle", "   \r\nx", false, "   ", "   \r\nx"},
                    TitleCase{"noLineEnd", "Hello", false, "Hello", "Hello"},
                    TitleCase{"noLineEndCut", "Hello", true, "Hello", ""},
                    TitleCase{"onlyLineEnds", "\r\n\r\n", true, "", "\r\n\r\n"}, TitleCase{"empty", "", true, "", ""}),
    test::caseName);

// ---- realignment ----

class Realignment : public testing::TestWithParam<StepCase> { };

TEST_P(Realignment, JoinsHardWrappedLines)
{
    // A dropped break is replaced by a blank unless the text ends there or the character on either
    // side joins without one. One such side is enough: Chinese followed by Latin gets no blank,
    // and neither does Latin followed by kana.
    EXPECT_EQ(Bytes(realign(GetParam().input)), Bytes(GetParam().expected));
}

// The first CR LF goes in any case; a later one stays only if its line is shorter in bytes than
// the source line before it. In the paragraphs case the lengths are 4, 4, 2 and 0: the second 4 is
// not shorter, so its break goes, while 2 after 4 and 0 after 2 keep theirs. A second empty line
// has 0 after 0 and loses its break. The length compared is that of the line before, not of the
// text joined so far, or the third abc would not join.
INSTANTIATE_TEST_SUITE_P(
    Cases, Realignment,
    testing::Values(StepCase{"firstBreakAlwaysGoes", "Title\r\nFirst line\r\nSecond\r\n", "Title First line Second\r\n"},
                    StepCase{"paragraphs", "aaaa\r\nbbbb\r\ncc\r\n\r\ndddd", "aaaa bbbb cc\r\n\r\ndddd"},
                    StepCase{"secondEmptyLineLosesItsBreak", "aaaa\r\nbb\r\n\r\n\r\n\r\ncc", "aaaa bb\r\n\r\ncc"},
                    StepCase{"equalLengthsJoin", "abc\r\nabc\r\nabc", "abc abc abc"},
                    StepCase{"lineFeedsAlonePassUnchanged", "one\ntwo\nthree\n", "one\ntwo\nthree\n"},
                    StepCase{"carriageReturnsAlonePassUnchanged", "one\rtwo\r", "one\rtwo\r"},
                    StepCase{"loneBytesCountInTheLength", "a\rb\r\nc\r\n", "a\rb c\r\n"},
                    StepCase{"crBeforePairJoinsWithoutBlank", "xx\r\r\ny", "xx\ry"}, StepCase{"onlyPairs", "\r\n\r\n\r\n", ""},
                    StepCase{"empty", "", ""}, StepCase{"trailingCrStays", "ab\r\nc\r", "ab c\r"},
                    StepCase{"lastBreakBeforeEndNoBlank", "abc\r\n", "abc"},
                    StepCase{"blankBeforeBreak", "one \r\ntwo", "one two"}, StepCase{"tabAfterBreak", "one\r\n\ttwo", "one\ttwo"},
                    StepCase{"accentedLatinGetsBlank", "caf\xC3\xA9\r\nbien", "caf\xC3\xA9 bien"},
                    StepCase{"hangulGetsBlank", "\xED\x95\x9C\r\n\xEA\xB5\xAD", "\xED\x95\x9C \xEA\xB5\xAD"},
                    StepCase{"chineseJoinsWithoutBlank", "\xE4\xBD\xA0\xE5\xA5\xBD\r\n\xE4\xB8\x96\xE7\x95\x8C",
                             "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C"},
                    StepCase{"chineseThenLatinNoBlank", "\xE4\xBD\xA0\r\nabc",
                             "\xE4\xBD\xA0"
                             "abc"},
                    StepCase{"latinThenKanaNoBlank", "abc\r\n\xE3\x81\x82", "abc\xE3\x81\x82"},
                    StepCase{"ideographicFullStopNoBlank", "end\xE3\x80\x82\r\nNext", "end\xE3\x80\x82Next"},
                    StepCase{"supplementaryIdeographNoBlank", "ab\r\n\xF0\xA0\x80\x80", "ab\xF0\xA0\x80\x80"},
                    StepCase{"fullWidthLetterNoBlank", "\xEF\xBC\xA1\r\nb",
                             "\xEF\xBC\xA1"
                             "b"},
                    StepCase{"invalidByteBeforeBreakGetsBlank", "a\xFF\r\nb", "a\xFF b"},
                    StepCase{"keptBreakGetsNoBlank", "long line\r\nshort\r\nx", "long line short\r\nx"}),
    test::caseName);

TEST(Realignment, BlankDependsOnScriptRangesAtTheirEdges)
{
    // The table holds the first and last code points of the joining ranges with their neighbours
    // outside, for instance 0x312F inside and 0x3130 outside, so moving a bound by one fails here.
    // Blank, tab, CR and LF count as joining because they already separate the words.
    const std::pair<char32_t, bool> edges[] = {
        {U'a', false},   {U' ', true},     {U'\t', true},   {U'\r', true},   {U'\n', true},   {0x2E7F, false},  {0x2E80, true},
        {0x2FDF, true},  {0x2FE0, false},  {0x3000, true},  {0x303F, true},  {0x3040, true},  {0x30FF, true},   {0x3100, true},
        {0x312F, true},  {0x3130, false},  {0x318F, false}, {0x3190, true},  {0x31FF, true},  {0x3200, false},  {0x33FF, false},
        {0x3400, true},  {0x4DBF, true},   {0x4DC0, false}, {0x4DFF, false}, {0x4E00, true},  {0x9FFF, true},   {0xA000, false},
        {0xF8FF, false}, {0xF900, true},   {0xFAFF, true},  {0xFB00, false}, {0xFE2F, false}, {0xFE30, true},   {0xFE4F, true},
        {0xFE50, false}, {0xFEFF, false},  {0xFF00, true},  {0xFFEF, true},  {0xFFF0, false}, {0x1FFFF, false}, {0x20000, true},
        {0x3FFFF, true}, {0x40000, false}, {0xFFFD, false},
    };
    for (const auto& [c, joins] : edges)
        EXPECT_EQ(joinsWithoutBlank(c), joins) << std::hex << static_cast<unsigned>(c);
}

// ---- line ends ----

class LineEnds : public testing::TestWithParam<StepCase> { };

TEST_P(LineEnds, EveryLoneCrAndLfBecomesCrLf)
{
    EXPECT_EQ(Bytes(withCrLfLineEnds(GetParam().input)), Bytes(GetParam().expected));
}

// Only CR directly followed by LF is one break. LF then CR is therefore two, and "\r\r\n\n" is
// read as CR, CR LF and LF, which makes three.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    testing::Values(StepCase{"lineFeeds", "a\nb\n", "a\r\nb\r\n"}, StepCase{"carriageReturns", "a\rb\r", "a\r\nb\r\n"},
                    StepCase{"pairsUnchanged", "a\r\nb\r\n", "a\r\nb\r\n"}, StepCase{"lfThenCrIsTwoBreaks", "\n\r", "\r\n\r\n"},
                    StepCase{"crCrLfLfIsThreeBreaks", "\r\r\n\n", "\r\n\r\n\r\n"}, StepCase{"loneLfFirst", "\nx", "\r\nx"},
                    StepCase{"loneCrLast", "x\r", "x\r\n"}, StepCase{"mixed", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
                    StepCase{"empty", "", ""}, StepCase{"noLineEnds", "plain", "plain"}),
    test::caseName);

TEST(LineEnds, LongTextsAcrossTheScanSteps)
{
    // Lines of one to five bytes end in CR LF, LF or CR in turn, so that every kind of line end
    // falls on every offset of the sixty-four-byte steps, their edges included.
    const std::string_view ends[] = {"\r\n", "\n", "\r"};
    // Each pass shifts the kinds of line end by one, so the same line number gets a different end
    // in each of the three passes.
    for (std::size_t skip = 0; skip < 3; ++skip) {
        std::string text;
        std::string expected;
        // 700 bytes give more than ten full steps of sixty-four, with a shorter remainder to
        // finish.
        for (std::size_t k = 0; text.size() < 700; ++k) {
            // At least one x stands on every line, so a lone CR is not followed at once by the
            // next line's LF, which would turn two breaks into one.
            const std::string line(1 + k % 5, 'x');
            text += line;
            text += ends[(k + skip) % 3];
            expected += line + "\r\n";
        }
        EXPECT_EQ(Bytes(withCrLfLineEnds(text)), Bytes(expected)) << skip;
        // A text that already has CR LF throughout must come back the same, so running the step
        // twice does no harm.
        EXPECT_EQ(Bytes(withCrLfLineEnds(expected)), Bytes(expected)) << skip;
    }
}

// ---- run suppression ----

struct RunCase {
    const char* name;
    std::string input;
    // The shortest run that is dropped. With 6, five equal bytes stay and six go; with 1 nothing
    // is left.
    int limit;
    std::string expected;
};

class RepeatRunSuppression : public testing::TestWithParam<RunCase> { };

TEST_P(RepeatRunSuppression, DropsRunsAtOrAboveTheLimit)
{
    EXPECT_EQ(Bytes(suppressRepeatRuns(GetParam().input, GetParam().limit)), Bytes(GetParam().expected));
}

// Runs are made of equal bytes, so CR CR CR LF at a limit of 3 is a run of three to drop and a
// single LF to keep. In pairsAcrossWordBoundaries the gg fills the seventh and eighth bytes and
// the hh starts on the ninth, so the two runs meet where one eight-byte word ends and the next
// begins, and both have to go.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatRunSuppression,
    testing::Values(RunCase{"runAtLimitDropped", "ab======c", 6, "abc"}, RunCase{"runBelowLimitKept", "ab=====c", 6, "ab=====c"},
                    RunCase{"runAtTheEnd", "wow!!!!!!!", 6, "wow"}, RunCase{"runAtTheStart", "      indented", 6, "indented"},
                    RunCase{"lineEndsCount", "a\r\r\r\nb", 3, "a\nb"}, RunCase{"letterCaseCounts", "aAaAaA", 2, "aAaAaA"},
                    RunCase{"limitOneDropsEverything", "abc", 1, ""}, RunCase{"limitTwoKeepsSingles", "aabccd", 2, "bd"},
                    RunCase{"runsLongerThanAWord", std::string("x").append(100, 'y') + "z", 50, "xz"},
                    RunCase{"pairsAcrossWordBoundaries",
                            "abcdefgg"
                            "hhijklmn",
                            2, "abcdefijklmn"},
                    RunCase{"highBytes", "\xFF\xFF\xFF\xFE", 3, "\xFE"}, RunCase{"empty", "", 3, ""}),
    test::caseName);

// A slow, obvious reading of the same rule, for inputs that exercise the word-at-a-time search.
std::string suppressRunsSlowly(const std::string& text, int limit)
{
    // Runs are measured in the source text, not in what is left of it. With a limit of 2, "abba"
    // loses its bb and gives "aa"; the two a's now stand side by side but are not looked at again.
    std::string kept;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        // The first comparison is of a byte with itself, so end moves at least one past start and
        // the outer loop makes progress.
        while (end < text.size() && text[end] == text[start])
            ++end;
        // The cast keeps the comparison unsigned on both sides. It relies on a limit that is not
        // negative, because a negative one would turn into a huge number and keep all runs.
        if (end - start < static_cast<std::size_t>(limit))
            kept.append(text, start, end - start);
        start = end;
    }
    return kept;
}

TEST(RepeatRunSuppression, AgreesWithTheObviousReadingOnMixedRuns)
{
    std::string text;
    unsigned seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        // A fixed seed and unsigned arithmetic, which wraps by definition, give the same text on
        // each run, so a failure can be repeated.
        seed = seed * 1103515245u + 12345u;
        // Each round adds one to nine copies of one of seven bytes; the remainder by 7 keeps the
        // index off the string's closing zero. Neighbouring rounds may pick the same byte, so runs
        // longer than nine occur as well.
        text.append(1 + (seed >> 16) % 9, static_cast<char>("ab \r\n=\xFF"[(seed >> 8) % 7]));
    }
    for (int limit : {2, 3, 4, 7, 9})
        EXPECT_EQ(Bytes(suppressRepeatRuns(text, limit)), Bytes(suppressRunsSlowly(text, limit))) << "limit " << limit;
}

} // namespace
