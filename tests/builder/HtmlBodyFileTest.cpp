#include "HtmlBodyFile.h"

#include "Bytes.h"
#include "StringTable.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;

namespace {

TEST(HtmlBodyFile, EveryLineBreakBecomesCarriageReturnLineFeed)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb", "a\r\nb"}, {"a\rb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"\n\r", "\r\n\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"}, {"end\n", "end\r\n"}, {"", ""}, {"plain", "plain"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Bytes(withCrLfBreaks(text)), Bytes(expected)) << test::visible(text);
}

TEST(HtmlBodyFile, LoadStopsAtTheFirstNul)
{
    TempDir dir;
    std::string body = "kept";
    ASSERT_FALSE(loadHtmlBody(dir.write("a.htb", std::string("<p>\nx\0<script>", 14)), body));
    EXPECT_EQ(Bytes(body), Bytes("<p>\r\nx"));
}

TEST(HtmlBodyFile, FailedLoadKeepsTheBody)
{
    TempDir dir;
    std::string body = "kept";
    EXPECT_EQ(loadHtmlBody(dir / "missing.htb", body), std::errc::no_such_file_or_directory);
    EXPECT_EQ(body, "kept");
}

TEST(HtmlBodyFile, SaveWritesTheBodyExactly)
{
    TempDir dir;
    dir.write("old", "longer earlier content");
    ASSERT_FALSE(saveHtmlBody(dir / "old", "<b>x</b>\r\nlast line"));
    EXPECT_EQ(Bytes(test::readBytes(dir / "old")), Bytes("<b>x</b>\r\nlast line"));
}

TEST(HtmlBlockCheck, NeedsTitleAndBodyAndAFreeTitle)
{
    const std::vector<std::string> titles = {"Header", "Footer"};
    struct Row {
        const char* title;
        const char* body;
        int editedIndex;
        int expected;
    } rows[] = {
        {"New", "<p>", -1, 0},
        {"", "<p>", -1, NeedTitleAndBody},
        {"New", "", -1, NeedTitleAndBody},
        {"New", "\r\n", -1, 0},
        {"Footer", "<p>", -1, TitleTaken},
        {"footer", "<p>", -1, 0},
        {"Footer ", "<p>", -1, 0},
        {"Footer", "<p>", 1, 0},
        {"Footer", "<p>", 0, TitleTaken},
    };
    for (const Row& row : rows)
        EXPECT_EQ(checkHtmlBlock(row.title, row.body, titles, row.editedIndex), row.expected)
            << "title '" << row.title << "', edited " << row.editedIndex;
}

TEST(StringTable, FormatsWholeTextsOfAnyLength)
{
    const std::string longPath = "/" + std::string(5000, 'd') + "/MyEBook0.HTM";
    EXPECT_EQ(formatString(PageExists, longPath), "File " + longPath + " already exist,overwrite it?");
    EXPECT_EQ(formatString(NoSaveFolder, "ignored"), "you have not specify a location to save files.");
    EXPECT_EQ(formatString(FinishedWithProblems, "a: %s", longPath),
              "The eBook was made, but not everything went into it:\na: %s\nIts index page is " + longPath)
        << "a \"%s\" in the first argument stays as it is";
    EXPECT_EQ(formatString(PageExists, "first", "second"), "File first already exist,overwrite it?");
    EXPECT_EQ(loadString(ProductName), "Scrivlet");
    EXPECT_EQ(loadString(LanguageTag), "English");
    EXPECT_EQ(loadString(9999), "");
}

} // namespace
