/*
 * Checks how a page is built from settings, title and text, both as a string from renderPage and
 * as a file from render or PageWriter. renderPage is held against stored example pages and then
 * serves as the yardstick for the files. In the text a CR LF pair becomes a br tag and lone CR or
 * LF bytes pass through, while '&', '<' and '>' are escaped for plain-text sources only.
 * PageWriter is driven in a fixed order: open, then text in one or more stretches, then close.
 */
#include "engine/PageRenderer.h"

#include "Bytes.h"
#include "CaseName.h"
#include "Examples.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;

namespace {

BookSettings settingsWithIncludes()
{
    // Used for renderPage and render alike, so that both are compared with the same stored page.
    // The values avoid the defaults and include a negative width and zero sizes.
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
    // The Bottom block is listed before the Top one, so a page that followed the order of the list
    // would differ from one that follows the placements.
    settings.htmlIncludes = {{"foot", "<hr>\r\n<p>foot</p>", HtmlPlacement::Bottom}, {"head", "<b>head</b>", HtmlPlacement::Top}};
    return settings;
}

TEST(PictureLine, NamesTheFileAndAlignsByPlacement)
{
    EXPECT_EQ(Bytes(pictureLine({"/pics/cat.jpg", PicturePlacement::BottomRight, 120, 80})),
              Bytes("<p><img src=\"cat.jpg\" width=\"120\" Height=\"80\" align=\"Right\"></p>\r\n"));
    // The smallest int is written as a subtraction because 2147483648 itself does not fit an int.
    // Sizes go into the tag as they are, negative ones included.
    EXPECT_EQ(Bytes(pictureLine({"cat.jpg", PicturePlacement::TopLeft, -2147483647 - 1, 2147483647})),
              Bytes("<p><img src=\"cat.jpg\" width=\"-2147483648\" Height=\"2147483647\" align=\"Left\"></p>\r\n"));
    // Only a forward slash parts folder from file name here; a path with backslashes is kept
    // whole.
    EXPECT_EQ(Bytes(pictureLine({"C:\\pics\\a b.gif", PicturePlacement::BottomCenter, 0, 0})),
              Bytes("<p><img src=\"C:\\pics\\a b.gif\" width=\"0\" Height=\"0\" align=\"Center\"></p>\r\n"));
}

struct PageTextCase {
    const char* name;
    std::string text;
    std::string asHtml;      // the text of an HTML source
    std::string asPlainText; // the text of a plain-text source
};

class PageTextConversion : public testing::TestWithParam<PageTextCase> { };

TEST_P(PageTextConversion, BreaksPairsAndEscapesOnlyPlainText)
{
    const PageTextCase& c = GetParam();
    // The text put in first must still be there afterwards, since the function adds to the string
    // it is given.
    std::string html = "head:";
    appendPageText(html, c.text, SourceKind::Html);
    EXPECT_EQ(Bytes(html), Bytes("head:" + c.asHtml));
    std::string plain = "head:";
    appendPageText(plain, c.text, SourceKind::PlainText);
    EXPECT_EQ(Bytes(plain), Bytes("head:" + c.asPlainText));
}

// Has to stay above sixtyFour, which is built from it: objects in one source file are initialised
// in the order of their definitions.
const std::string sixteen = "0123456789abcdef";                      // one step of the sixteen-byte scan
const std::string sixtyFour = sixteen + sixteen + sixteen + sixteen; // one step of the long scan

// In pairSplitAtScanStep fifteen x's put the CR on the last byte of the first sixteen and the LF
// on the first byte of the next, and the two must still count as one pair. An entity in plain text
// is escaped again, so that the reader sees the characters that were typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageTextConversion,
    testing::Values(
        PageTextCase{"pairs", "a\r\n\r\nb", "a<br><br>b", "a<br><br>b"},
        PageTextCase{"loneLineEndBytes", "a\nb\rc\r", "a\nb\rc\r", "a\nb\rc\r"},
        PageTextCase{"crBeforePair", "\r\r\n\n", "\r<br>\n", "\r<br>\n"}, PageTextCase{"empty", "", "", ""},
        PageTextCase{"markup", "<b>x</b> & y", "<b>x</b> & y", "&lt;b&gt;x&lt;/b&gt; &amp; y"},
        PageTextCase{"mailAddress", "<someone@example.org>", "<someone@example.org>", "&lt;someone@example.org&gt;"},
        PageTextCase{"entityStaysVisible", "&amp;", "&amp;", "&amp;amp;"},
        PageTextCase{"specialsAcrossScanSteps", sixteen + "<" + sixteen + "\r\n" + sixteen + "&",
                     sixteen + "<" + sixteen + "<br>" + sixteen + "&", sixteen + "&lt;" + sixteen + "<br>" + sixteen + "&amp;"},
        PageTextCase{"specialsAfterLongSteps", sixtyFour + sixtyFour + "x>" + sixteen + "\r\n",
                     sixtyFour + sixtyFour + "x>" + sixteen + "<br>", sixtyFour + sixtyFour + "x&gt;" + sixteen + "<br>"},
        PageTextCase{"pairSplitAtScanStep", std::string(15, 'x') + "\r\n>", std::string(15, 'x') + "<br>>",
                     std::string(15, 'x') + "<br>&gt;"},
        PageTextCase{"utf8Untouched", "caf\xC3\xA9 \xE4\xBD\xA0", "caf\xC3\xA9 \xE4\xBD\xA0", "caf\xC3\xA9 \xE4\xBD\xA0"}),
    test::caseName);

TEST(TitleAsHtml, EscapesThePlainTextTitleOnly)
{
    EXPECT_EQ(titleAsHtml("<i>A & B</i>", SourceKind::PlainText), "&lt;i&gt;A &amp; B&lt;/i&gt;");
    EXPECT_EQ(titleAsHtml("<i>A & B</i>", SourceKind::Html), "<i>A & B</i>");
    EXPECT_EQ(titleAsHtml("", SourceKind::PlainText), "");
}

TEST(RenderPage, DefaultsGiveTheBarePage)
{
    EXPECT_EQ(Bytes(renderPage(BookSettings(), "T", "Hello\r\nWorld", SourceKind::PlainText)),
              Bytes(test::example("defaults.page")));
}

TEST(RenderPage, PicturesAndBlocksGoWhereTheirPlacementsSay)
{
    EXPECT_EQ(Bytes(renderPage(settingsWithIncludes(), "<i>A & B</i>", "a\r\n\r\nb\nc\rd<b>x</b>\r", SourceKind::Html)),
              Bytes(test::example("includes.page")));
}

TEST(Render, WritesThePageFromTheNormalisedFileWithTheGivenTitle)
{
    // The same text as in the renderPage test above, so the file has to match the same example.
    TempDir dir;
    const std::string normalised = dir.write("TempText.txt", "a\r\n\r\nb\nc\rd<b>x</b>\r");

    const RenderResult result = render(settingsWithIncludes(), "<i>A & B</i>", SourceKind::Html, normalised, dir / "page.HTM");

    EXPECT_TRUE(result);
    EXPECT_EQ(Bytes(test::readBytes(dir / "page.HTM")), Bytes(test::example("includes.page")));
    EXPECT_EQ(test::readBytes(normalised), "a\r\n\r\nb\nc\rd<b>x</b>\r");
}

TEST(Render, EscapesThePlainTextOfTheSampleButNotThePageTitle)
{
    TempDir dir;
    const std::string normalised = dir.write("TempText.txt", "1 < 2\r\n<script>");

    // The title comes as normalise() gives it: already escaped.
    ASSERT_TRUE(render(BookSettings(), "&lt;title&gt;", SourceKind::PlainText, normalised, dir / "page.HTM"));

    const std::string page = test::readBytes(dir / "page.HTM");
    // Including the '>' before and the closing tag after ties the match to the whole content of
    // the font element. A second escaping would turn the leading "&lt;" into "&amp;lt;" and the
    // search would fail.
    EXPECT_NE(page.find(">&lt;title&gt;</font>"), std::string::npos);
    EXPECT_NE(page.find(">1 &lt; 2<br>&lt;script&gt;</font>"), std::string::npos);
    EXPECT_EQ(test::readBytes(normalised), "1 < 2\r\n<script>");
}

TEST(Render, KeepsPairsWholeAcrossItsSlices)
{
    TempDir dir;
    // Pairs at every offset around the 1 MiB slice boundary.
    std::string text;
    std::string expected;
    while (text.size() < (3u << 20)) {
        // The run lengths go round as 1, 4 and 3, so the pattern repeats after 14 bytes with a CR
        // at offsets 1, 7 and 12. Two MiB leave a remainder of 8 when divided by 14, so that
        // boundary falls between the CR at 7 and its LF at 8.
        const std::size_t run = 1 + text.size() % 7;
        text.append(run, 'x');
        expected.append(run, 'x');
        text += "\r\n";
        expected += "<br>";
    }
    const std::string normalised = dir.write("TempText.txt", text);

    ASSERT_TRUE(render(BookSettings(), "T", SourceKind::PlainText, normalised, dir / "p.HTM"));

    EXPECT_EQ(test::readBytes(dir / "p.HTM"), renderPage(BookSettings(), "T", text, SourceKind::PlainText));
    // The comparison above would also pass if both ways of rendering made the same mistake, so the
    // text is checked once more against one built by hand.
    EXPECT_NE(renderPage(BookSettings(), "T", text, SourceKind::PlainText).find(expected), std::string::npos);
}

TEST(PageWriter, TextAddedInStretchesIsThePageOfTheWholeText)
{
    TempDir dir;
    const std::string text = "a & b\r\n\r\rlone CR\nlone LF\r\n<end>\r";
    for (const SourceKind kind : {SourceKind::PlainText, SourceKind::Html}) {
        // The cut runs from 0 up to and including the size, so either stretch may be empty. A cut
        // at 6 parts the first CR from its LF, yet the page must show one break. The CR that ends
        // the text must reach the page too, although no LF follows it.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            PageWriter page;
            ASSERT_FALSE(page.open(BookSettings(), "T", dir / "p.HTM"));
            page.addText(std::string_view(text).substr(0, cut), kind);
            page.addText(std::string_view(text).substr(cut), kind);
            ASSERT_FALSE(page.close(BookSettings()));
            EXPECT_EQ(test::readBytes(dir / "p.HTM"), renderPage(BookSettings(), "T", text, kind)) << "cut at " << cut;
        }
    }
}

TEST(Render, MissingNormalisedTextLeavesTheTextEmptyAndSaysSo)
{
    TempDir dir;

    const RenderResult result = render(BookSettings(), "", SourceKind::PlainText, dir / "missing.txt", dir / "p.HTM");

    // The two errors are reported apart: a text that cannot be read does not stop the page from
    // being written, and the page is then checked for its empty title and text.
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
    // A folder of the same name stands where the page should go, so the file cannot be opened for
    // writing and the failure shows up in pageError.
    std::filesystem::create_directory(dir / "p.HTM");

    const RenderResult result = render(BookSettings(), "T", SourceKind::PlainText, normalised, dir / "p.HTM");

    EXPECT_EQ(result.pageError, std::errc::is_a_directory);
}

} // namespace
