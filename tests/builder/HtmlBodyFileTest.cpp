/*
 * These tests cover the way of an HTML block's text between disk and memory, and the texts shown
 * to the user. Loading turns a file of some encoding into UTF-8 with CR LF breaks, while saving
 * writes the given bytes unchanged. A separate check decides whether a block may be stored under
 * its title. The last test covers looking up and filling in the string table.
 */
#include "builder/HtmlBodyFile.h"

#include "Bytes.h"
#include "TempDir.h"
#include "builder/StringTable.h"

#include <gtest/gtest.h>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;

namespace {

TEST(HtmlBodyFile, LoadDecodesToUtf8WithCrLfBreaks)
{
    using std::string_literals::operator""s;
    // A lone LF and a lone CR each become CR LF, and a byte order mark selects the encoding and is
    // dropped. Without a mark the meta charset counts, so the GBK bytes C4 E3 become the UTF-8
    // bytes E4 BD A0. The UTF-16 row needs the s suffix, since a plain literal would end at its
    // first zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"<p>a\nb</p>\r", "<p>a\r\nb</p>\r\n"},
        {"\xEF\xBB\xBF<b>caf\xC3\xA9</b>", "<b>caf\xC3\xA9</b>"},
        {"\xFF\xFE<\0p\0>\0\n\0"s, "<p>\r\n"},
        {"<meta charset=gbk>\n\xC4\xE3", "<meta charset=gbk>\r\n\xE4\xBD\xA0"},
    };
    TempDir dir;
    for (const auto& [bytes, expected] : cases) {
        std::string body;
        ASSERT_FALSE(loadHtmlBody(dir.write("block.htb", bytes), body));
        EXPECT_EQ(Bytes(body), Bytes(expected)) << test::visible(bytes);
    }
}

TEST(HtmlBodyFile, LoadStopsAtTheFirstNul)
{
    TempDir dir;
    std::string body = "kept";
    // The explicit length of 14 takes in the NUL and the eight characters after it, which must not
    // reach the body.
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
    // The 22 bytes here are more than the 19 saved next, so a save that did not cut the file would
    // leave three old bytes at its end.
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
        // -1 stands for a new block. Otherwise it is the place in titles of the block being
        // edited, which may keep its own title: "Footer" passes at index 1 but is taken at index
        // 0. Titles compare exactly, so another case or a trailing space makes a free one.
        int editedIndex;
        std::optional<StringKey> expected;
    } rows[] = {
        {"New", "<p>", -1, std::nullopt},
        {"", "<p>", -1, StringKey::NeedTitleAndBody},
        {"New", "", -1, StringKey::NeedTitleAndBody},
        {"New", "\r\n", -1, std::nullopt},
        {"Footer", "<p>", -1, StringKey::TitleTaken},
        {"footer", "<p>", -1, std::nullopt},
        {"Footer ", "<p>", -1, std::nullopt},
        {"Footer", "<p>", 1, std::nullopt},
        {"Footer", "<p>", 0, StringKey::TitleTaken},
    };
    for (const Row& row : rows)
        EXPECT_EQ(checkHtmlBlock(row.title, row.body, titles, row.editedIndex), row.expected)
            << "title '" << row.title << "', edited " << row.editedIndex;
}

TEST(StringTable, FormatsWholeTextsOfAnyLength)
{
    const std::string longPath = "/" + std::string(5000, 'd') + "/MyEBook0.HTM";
    EXPECT_EQ(formatString(StringKey::PageExists, longPath), "File " + longPath + " already exist,overwrite it?");
    EXPECT_EQ(formatString(StringKey::NoSaveFolder, "ignored"), "you have not specify a location to save files.");
    EXPECT_EQ(formatString(StringKey::FinishedWithProblems, "a: %s", longPath),
              "The eBook was made, but not everything went into it:\na: %s\nIts index page is " + longPath)
        << "a \"%s\" in the first argument stays as it is";
    EXPECT_EQ(formatString(StringKey::PageExists, "first", "second"), "File first already exist,overwrite it?");
    EXPECT_EQ(loadString(StringKey::ProductName), "Scrivlet");
    EXPECT_EQ(loadString(StringKey::LanguageTag), "English");
    // A key outside the table gives an empty text.
    EXPECT_EQ(loadString(StringKey(9999)), "");
}

} // namespace
