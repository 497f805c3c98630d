#include "NormaliserSteps.h"

#include "Bytes.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <functional>

using namespace scrivlet;
using scrivlet::test::Bytes;

namespace {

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

class BodyMarkerGate : public testing::TestWithParam<GateCase> {};

TEST_P(BodyMarkerGate, AnswersForTheWholeText)
{
    EXPECT_EQ(hasBodyMarker(GetParam().text), GetParam().passes) << test::visible(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyMarkerGate,
    testing::Values(GateCase{"empty", "", false}, GateCase{"shorterThanMarker", "<b>", false},
                    GateCase{"fiveBytes", "<BODY", false}, GateCase{"exactMarker", "<BODY>", true},
                    GateCase{"exactMarkerLowerCase", "<body>", true}, GateCase{"exactMarkerMixedCase", "<bOdY>", true},
                    GateCase{"sixBytesSelfClosing", "<body/", false}, GateCase{"sixBytesOther", "<html>", false},
                    GateCase{"sixBytesWithBlank", "<body ", false},
                    GateCase{"tagInDocument", "<html><body>Hi</body></html>", true},
                    GateCase{"tagWithAttributes", "<body bgcolor=white>x", true},
                    GateCase{"tagWithTab", "<BODY\tclass=a>", true}, GateCase{"tagWithLineFeed", "<body\nid=a>", true},
                    GateCase{"tagWithCarriageReturn", "<body\rid=a>", true},
                    GateCase{"tagWithVerticalTab", "<body\vid=a>", true}, GateCase{"tagWithFormFeed", "<body\fid=a>", true},
                    GateCase{"selfClosingTag", "x<body/>", true}, GateCase{"longerTagName", "<bodyguard>x", false},
                    GateCase{"closingTagOnly", "abc</body>", false}, GateCase{"markerAtVeryEnd", "abcde<body", false},
                    GateCase{"noTagAtAll", "plain words here", false},
                    GateCase{"markerAfterManyOpeners", std::string(1000, '<') + "<body>", true},
                    GateCase{"highBytesAround", "\xE9\xFF<BODY>\x80", true}),
    test::caseName);

// ---- style, script and tag stripping ----

class StyleStripping : public testing::TestWithParam<StepCase> {};

TEST_P(StyleStripping, DropsBlocksFromTagToStyleClose)
{
    EXPECT_EQ(Bytes(stripStyleBlocks(GetParam().input)), Bytes(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyleStripping,
    testing::Values(StepCase{"noBlock", "a<b>c", "a<b>c"},
                    StepCase{"plainTagEndsItsOwnBlock", "x<STYLE>p{}</STYLE>y", "xp{}</STYLE>y"},
                    StepCase{"tagWithAttributesRunsToClose", "x<style type=text/css>p{}</style>y", "xy"},
                    StepCase{"letterCaseIgnored", "x<StYlE media=all>p</sTyLe>y", "xy"},
                    StepCase{"stylesheetStartsABlock", "a<STYLESHEET>b</style>c", "ac"},
                    StepCase{"noEndDropsTheRest", "keep<style a=b> p { }", "keep"},
                    StepCase{"fewerThanFiveBytesAfter", "ab<STYL", "ab<STYL"},
                    StepCase{"exactlyFiveBytesAfterNoClose", "ab<STYLE", "ab"},
                    StepCase{"closeMustFollowTheOpener", "x<style a>STYLE>y", "xy"},
                    StepCase{"twoBlocks", "1<style a>s</style>2<style b>t</style>3", "123"},
                    StepCase{"greaterThanWithoutStyleBeforeIt", "a<style x>b>c>d</style>e", "ae"},
                    StepCase{"emptyText", "", ""}),
    test::caseName);

class ScriptStripping : public testing::TestWithParam<StepCase> {};

TEST_P(ScriptStripping, DropsBlocksFromTagToScriptClose)
{
    EXPECT_EQ(Bytes(stripScriptBlocks(GetParam().input)), Bytes(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptStripping,
    testing::Values(StepCase{"plainTagEndsItsOwnBlock", "<BODY><script>f(1)</script>x", "<BODY>f(1)</script>x"},
                    StepCase{"tagWithAttributes", "<BODY><script type=js>f(1)</script>x", "<BODY>x"},
                    StepCase{"styleIsLeftAlone", "<style a>s</style>", "<style a>s</style>"},
                    StepCase{"noEndDropsTheRest", "a<SCRIPT src=x", "a"},
                    StepCase{"fewerThanSixBytesAfter", "a<SCRIP", "a<SCRIP"}),
    test::caseName);

class TagStripping : public testing::TestWithParam<StepCase> {};

TEST_P(TagStripping, DropsEveryTag)
{
    EXPECT_EQ(Bytes(stripTags(GetParam().input)), Bytes(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TagStripping,
    testing::Values(StepCase{"simpleTags", "<p>a <b>b</b></p>", "a b"},
                    StepCase{"lessThanInProse", "1 < 2 and 3 > 2", "1  2"},
                    StepCase{"openerWithoutCloseDropsTheRest", "ab<sc", "ab"},
                    StepCase{"greaterThanAlone", "a > b", "a > b"},
                    StepCase{"entitiesStay", "a&nbsp;b &amp; c", "a&nbsp;b &amp; c"},
                    StepCase{"lineEndsStay", "<p>\r\nx\r\n</p>", "\r\nx\r\n"},
                    StepCase{"nestedOpeners", "a<<b>c", "ac"}),
    test::caseName);

class BodyTextExtraction : public testing::TestWithParam<StepCase> {};

TEST_P(BodyTextExtraction, StripsStylesThenScriptsThenTags)
{
    EXPECT_EQ(Bytes(extractBodyText(GetParam().input)), Bytes(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyTextExtraction,
    testing::Values(StepCase{"document", "<html>\r\n<head><title>My page</title></head>\r\n<BODY>\r\nHi\r\n</body></html>",
                             "\r\nMy page\r\n\r\nHi\r\n"},
                    StepCase{"plainScriptTag", "<BODY><script>f(1)</script>x", "f(1)x"},
                    StepCase{"scriptWithAttributes", "<BODY><script type=js>f(1)</script>x", "x"},
                    StepCase{"lessThanInProse", "<BODY>1 < 2 and 3 > 2", "1  2"},
                    StepCase{"unfinishedTag", "<BODY>ab<sc", "ab"},
                    StepCase{"styleInsideScriptOrder", "<body><style a>x</style><script b>y</script>z", "z"}),
    test::caseName);

// ---- the title ----

struct TitleCase {
    const char* name;
    std::string input;
    bool cut;
    std::string title;
    std::string text;
};

class TitleExtraction : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleExtraction, TakesTheFirstNonEmptyLine)
{
    const TitleCut result = extractTitle(GetParam().input, GetParam().cut);
    EXPECT_EQ(Bytes(result.title), Bytes(GetParam().title));
    EXPECT_EQ(Bytes(result.text), Bytes(GetParam().text));
}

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
                    TitleCase{"onlyLineEnds", "\r\n\r\n", true, "", "\r\n\r\n"},
                    TitleCase{"empty", "", true, "", ""}),
    test::caseName);

// ---- realignment ----

class Realignment : public testing::TestWithParam<StepCase> {};

TEST_P(Realignment, JoinsHardWrappedLines)
{
    EXPECT_EQ(Bytes(realign(GetParam().input)), Bytes(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Realignment,
    testing::Values(StepCase{"firstBreakAlwaysGoes", "Title\r\nFirst line\r\nSecond\r\n", "TitleFirst lineSecond\r\n"},
                    StepCase{"paragraphs", "aaaa\r\nbbbb\r\ncc\r\n\r\ndddd", "aaaabbbbcc\r\n\r\ndddd"},
                    StepCase{"secondEmptyLineLosesItsBreak", "aaaa\r\nbb\r\n\r\n\r\n\r\ncc", "aaaabb\r\n\r\ncc"},
                    StepCase{"equalLengthsJoin", "abc\r\nabc\r\nabc", "abcabcabc"},
                    StepCase{"lineFeedsAlonePassUnchanged", "one\ntwo\nthree\n", "one\ntwo\nthree\n"},
                    StepCase{"carriageReturnsAlonePassUnchanged", "one\rtwo\r", "one\rtwo\r"},
                    StepCase{"loneBytesCountInTheLength", "a\rb\r\nc\r\n", "a\rbc\r\n"},
                    StepCase{"crBeforePair", "xx\r\r\ny", "xx\ry"},
                    StepCase{"onlyPairs", "\r\n\r\n\r\n", ""}, StepCase{"empty", "", ""},
                    StepCase{"trailingCrStays", "ab\r\nc\r", "abc\r"}),
    test::caseName);

// ---- run suppression ----

struct RunCase {
    const char* name;
    std::string input;
    int limit;
    std::string expected;
};

class RepeatRunSuppression : public testing::TestWithParam<RunCase> {};

TEST_P(RepeatRunSuppression, DropsRunsAtOrAboveTheLimit)
{
    EXPECT_EQ(Bytes(suppressRepeatRuns(GetParam().input, GetParam().limit)), Bytes(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatRunSuppression,
    testing::Values(RunCase{"runAtLimitDropped", "ab======c", 6, "abc"},
                    RunCase{"runBelowLimitKept", "ab=====c", 6, "ab=====c"},
                    RunCase{"runAtTheEnd", "wow!!!!!!!", 6, "wow"}, RunCase{"runAtTheStart", "      indented", 6, "indented"},
                    RunCase{"lineEndsCount", "a\r\r\r\nb", 3, "a\nb"}, RunCase{"letterCaseCounts", "aAaAaA", 2, "aAaAaA"},
                    RunCase{"limitOneDropsEverything", "abc", 1, ""}, RunCase{"limitTwoKeepsSingles", "aabccd", 2, "bd"},
                    RunCase{"runsLongerThanAWord", std::string("x").append(100, 'y') + "z", 50, "xz"},
                    RunCase{"pairsAcrossWordBoundaries", "abcdefgg" "hhijklmn", 2, "abcdefijklmn"},
                    RunCase{"highBytes", "\xFF\xFF\xFF\xFE", 3, "\xFE"}, RunCase{"empty", "", 3, ""}),
    test::caseName);

// A slow, obvious reading of the same rule, for inputs that exercise the word-at-a-time search.
std::string suppressRunsSlowly(const std::string& text, int limit)
{
    std::string kept;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        while (end < text.size() && text[end] == text[start])
            ++end;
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
        seed = seed * 1103515245u + 12345u;
        text.append(1 + (seed >> 16) % 9, static_cast<char>("ab \r\n=\xFF"[(seed >> 8) % 7]));
    }
    for (int limit : {2, 3, 4, 7, 9})
        EXPECT_EQ(Bytes(suppressRepeatRuns(text, limit)), Bytes(suppressRunsSlowly(text, limit))) << "limit " << limit;
}

} // namespace
