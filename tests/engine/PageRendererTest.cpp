#include "PageRenderer.h"

#include "Bytes.h"
#include "Examples.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;

namespace {

BookSettings settingsWithIncludes()
{
    BookSettings settings;
    settings.backColor = 0xFF0000;
    settings.titleFont = {"Arial", 7, 0x000080};
    settings.textFont = {"Times New Roman", 2, 0x123456};
    settings.pictureIncludes = {
        {"/pics/cat.jpg", PicturePlacement::BottomRight, 120, 80},
        {"/x/b.png", PicturePlacement::TopLeft, -5, 0},
        {"/y/c.gif", PicturePlacement::BottomCenter, 0, 0},
        {"/z/d", PicturePlacement::TopCenter, 1, 2},
    };
    settings.htmlIncludes = {{"foot", "<hr>\r\n<p>foot</p>", HtmlPlacement::Bottom}, {"head", "<b>head</b>", HtmlPlacement::Top}};
    return settings;
}

TEST(PictureLine, NamesTheFileAndAlignsByPlacement)
{
    EXPECT_EQ(Bytes(pictureLine({"/pics/cat.jpg", PicturePlacement::BottomRight, 120, 80})),
              Bytes("<p><img src=\"cat.jpg\" width=\"120\" Height=\"80\" align=\"Right\"></p>\r\n"));
    EXPECT_EQ(Bytes(pictureLine({"cat.jpg", PicturePlacement::TopLeft, -2147483647 - 1, 2147483647})),
              Bytes("<p><img src=\"cat.jpg\" width=\"-2147483648\" Height=\"2147483647\" align=\"Left\"></p>\r\n"));
    EXPECT_EQ(Bytes(pictureLine({"C:\\pics\\a b.gif", PicturePlacement::BottomCenter, 0, 0})),
              Bytes("<p><img src=\"C:\\pics\\a b.gif\" width=\"0\" Height=\"0\" align=\"Center\"></p>\r\n"));
}

TEST(LineBreaks, BecomeBreakTagsOnlyForCarriageReturnLineFeedPairs)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\n\r\nb", "a<br><br>b"}, {"a\nb", "a\nb"}, {"a\rb", "a\rb"}, {"a\r", "a\r"},
        {"\r\r\n\n", "\r<br>\n"}, {"", ""}, {"<b>x</b> & y", "<b>x</b> & y"},
    };
    for (const auto& [text, expected] : cases) {
        std::string out = "head:";
        appendWithBreaks(out, text);
        EXPECT_EQ(Bytes(out), Bytes("head:" + expected));
    }
}

TEST(RenderPage, DefaultsGiveTheBarePage)
{
    EXPECT_EQ(Bytes(renderPage(BookSettings(), "T", "Hello\r\nWorld")), Bytes(test::example("defaults.page")));
}

TEST(RenderPage, PicturesAndBlocksGoWhereTheirPlacementsSay)
{
    EXPECT_EQ(Bytes(renderPage(settingsWithIncludes(), "<i>A & B</i>", "a\r\n\r\nb\nc\rd<b>x</b>\r")),
              Bytes(test::example("includes.page")));
}

TEST(Render, WritesThePageFromTheNormalisedFileWithTheGivenTitle)
{
    TempDir dir;
    const std::string normalised = dir.write("TempText.txt", "a\r\n\r\nb\nc\rd<b>x</b>\r");

    const RenderResult result = render(settingsWithIncludes(), "<i>A & B</i>", normalised, dir / "page.HTM");

    EXPECT_TRUE(result);
    EXPECT_EQ(Bytes(test::readBytes(dir / "page.HTM")), Bytes(test::example("includes.page")));
    EXPECT_EQ(test::readBytes(normalised), "a\r\n\r\nb\nc\rd<b>x</b>\r");
}

TEST(Render, KeepsPairsWholeAcrossItsSlices)
{
    TempDir dir;
    // Pairs at every offset around the 1 MiB slice boundary.
    std::string text;
    std::string expected;
    while (text.size() < (3u << 20)) {
        const std::size_t run = 1 + text.size() % 7;
        text.append(run, 'x');
        expected.append(run, 'x');
        text += "\r\n";
        expected += "<br>";
    }
    const std::string normalised = dir.write("TempText.txt", text);

    ASSERT_TRUE(render(BookSettings(), "T", normalised, dir / "p.HTM"));

    EXPECT_EQ(test::readBytes(dir / "p.HTM"), renderPage(BookSettings(), "T", text));
    EXPECT_NE(renderPage(BookSettings(), "T", text).find(expected), std::string::npos);
}

TEST(Render, MissingNormalisedTextLeavesTheTextEmptyAndSaysSo)
{
    TempDir dir;

    const RenderResult result = render(BookSettings(), "", dir / "missing.txt", dir / "p.HTM");

    EXPECT_EQ(result.textError, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(result.pageError);
    const std::string page = test::readBytes(dir / "p.HTM");
    EXPECT_NE(page.find("color=\"#FFFF00\"></font></p>\r\n"), std::string::npos) << "empty title paragraph";
    EXPECT_NE(page.find("Color=\"#FFFFFF\"></font>"), std::string::npos) << "empty text";
}

TEST(Render, PagePathThatIsAFolderIsReported)
{
    TempDir dir;
    const std::string normalised = dir.write("TempText.txt", "x");
    std::filesystem::create_directory(dir / "p.HTM");

    const RenderResult result = render(BookSettings(), "T", normalised, dir / "p.HTM");

    EXPECT_EQ(result.pageError, std::errc::is_a_directory);
}

} // namespace
