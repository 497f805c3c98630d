// The make that writes an EPUB beside the pages or alone, read back as a reader would.
#include "builder/BookBuilder.h"

#include "EpubReader.h"
#include "Pictures.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "builder/BookEpub.h"
#include "builder/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace scrivlet;
using scrivlet::test::ScriptedHost;
using scrivlet::test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

// The eight bytes are the PNG signature; what follows is no picture data, so the tests need no
// more than the signature for it to count as a PNG.
const std::string pngBytes = std::string("\x89PNG\r\n\x1A\n", 8) + "made from another type";

// Sets up four sources of which the third does not exist, so a make gives three chapters and one
// problem unless a test removes that entry. The save folder is set but not created.
class EpubMakeTest : public testing::Test {
protected:
    EpubMakeTest() : host(dir / "tmp/")
    {
        fs::create_directory(dir / "tmp");
        settings.saveFolder = dir / "out";
        settings.epub.language = "en";
        settings.sourceFiles
            = {dir.write("src/one.txt", "Plain <b>one</b> & more\r\nSecond line"),
               dir.write("src/two.htm", "<html><body><h1>Two</h1>\r\n<p>Rain &amp; <b>bridge</b></p></body></html>"),
               dir / "src/missing.txt", dir.write("src/three.txt", "\r\nThree\r\ntext")};
    }

    // Without a converter the make gets an empty one, which is the case where pictures of other
    // types cannot go in.
    MakeReport make(PictureConverter converter = {}) { return BookBuilder(host, std::move(converter)).make(settings); }

    long count(const std::string& call) const { return std::count(host.calls().begin(), host.calls().end(), call); }

    TempDir dir;
    ScriptedHost host;
    BookSettings settings;
};

TEST_F(EpubMakeTest, BothOutputsGiveTheIndexPagesAsChapters)
{
    settings.outputs = BookOutputs::PagesAndEpub;
    settings.htmlIncludes
        = {{"Links", "<a href=\"index.htm#top\">Contents</a><a href=\"MyEBook1.HTM\">Two</a>", HtmlPlacement::Bottom}};

    const MakeReport report = make();

    const std::string epubPath = dir / "out/My First Ebook.epub";
    EXPECT_EQ(report.end, MakeEnd::FinishedWithProblems); // the missing source
    EXPECT_EQ(report.pagesMade, 3);
    EXPECT_EQ(report.epubPath, epubPath);
    // The missing source takes no number, so three.txt, fourth in the list, is page 2. Chapters
    // count from 1, so its chapter is page3.xhtml.
    EXPECT_TRUE(fs::exists(dir / "out/MyEBook2.HTM"));
    const test::EpubContents epub = test::readEpub(epubPath);
    ASSERT_EQ(epub.error, "");
    // The chapters show what the pages show: a plain text's markup as written, an HTML source's as markup.
    EXPECT_THAT(test::chapterTexts(epub),
                ElementsAre("\nPlain <b>one</b> & more\nPlain <b>one</b> & more Second line\n\nContentsTwo\n\n",
                            "\nTwo\nTwo Rain & bridge\n\nContentsTwo\n\n", "\nThree\nThree text\n\nContentsTwo\n\n"));
    EXPECT_THAT(test::readBytes(dir / "out/MyEBook0.HTM"), HasSubstr("Plain &lt;b&gt;one&lt;/b&gt; &amp; more Second line"));
    EXPECT_THAT(test::attributeValues(epub.bytes("OEBPS/nav.xhtml"), "a", "href"),
                ElementsAre("page1.xhtml", "page2.xhtml", "page3.xhtml"));
    // A link to the index leads to the contents; one to another page, which may yet be left out, leads nowhere.
    EXPECT_THAT(test::attributeValues(epub.bytes("OEBPS/page3.xhtml"), "a", "href"), ElementsAre("nav.xhtml"));

    // Every step is the bar's: two a source for the pages, one a chapter, one to finish the EPUB.
    EXPECT_EQ(host.calls()[1], "start 13");
    EXPECT_EQ(count("advance"), 3 * 2 + 1 + 3 + 1);
    EXPECT_EQ(count("stage 8042"), 3);
    EXPECT_EQ(count("stage 8043"), 1);
    const Message& closing = host.messages().back();
    EXPECT_EQ(closing.key, StringKey::FinishedWithProblems);
    EXPECT_THAT(closing.text, HasSubstr("missing.txt: skipped: cannot read it"));
    EXPECT_THAT(closing.text, HasSubstr("Its index page is " + (dir / "out/index.htm") + "\nIts EPUB is " + epubPath));
}

TEST_F(EpubMakeTest, EpubAloneWritesNoPageAndNeedsNoSaveFolder)
{
    settings.outputs = BookOutputs::Epub;
    settings.saveFolder.clear();
    settings.epub.filePath = dir / "book.epub";
    // Drops the missing source, so that the make can end without a problem.
    settings.sourceFiles.erase(settings.sourceFiles.begin() + 2);

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Finished);
    // Counts HTML pages alone, so it stays 0 although the EPUB has three chapters and the make is
    // Finished.
    EXPECT_EQ(report.pagesMade, 0);
    EXPECT_EQ(report.indexPath, "");
    EXPECT_EQ(test::chapterTexts(test::readEpub(dir / "book.epub")).size(), 3u);
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "no normalised text file is written for an EPUB alone";
    // Three sources at one step for reading and one for the chapter, and one step to finish the
    // EPUB, make 7.
    EXPECT_EQ(host.calls()[0], "start 7");
    EXPECT_EQ(count("temporaryFolder"), 0);
    EXPECT_EQ(host.messages().back().text, "Finish made eBook.\nIts EPUB is " + (dir / "book.epub"));
}

TEST_F(EpubMakeTest, UnusableEpubPathsAreRefusedBeforeAnyFile)
{
    settings.outputs = BookOutputs::PagesAndEpub;
    const std::string folder = dir / "folder";
    fs::create_directories(folder);
    // The last two paths are files the make would write itself. The one with out/../out shows that
    // paths are compared by where they lead and not as text, and the message gives the shorter
    // form. The tag en_GB is refused for its underscore, where a language tag takes a hyphen.
    const struct {
        std::string path;
        std::string language;
        std::string why;
    } cases[] = {
        {folder, "en", "it is a folder"},
        {dir / "no such folder/book.epub", "en", "no file can be created in its folder: No such file or directory"},
        {dir / "book.epub", "en_GB", "the language is not a language tag"},
        {dir / "out/MyEBook1.HTM", "en", "the make writes " + (dir / "out/MyEBook1.HTM") + " of the book's pages there"},
        {dir / "out/../out/index.htm", "en", "the make writes " + (dir / "out/index.htm") + " of the book's pages there"},
    };
    for (const auto& refused : cases) {
        settings.epub.filePath = refused.path;
        settings.epub.language = refused.language;
        // A new host for each case keeps the message count at one.
        ScriptedHost caseHost(dir / "tmp/");

        const MakeReport report = BookBuilder(caseHost).make(settings);

        EXPECT_EQ(report.end, MakeEnd::Refused) << refused.path;
        ASSERT_EQ(caseHost.messages().size(), 1u);
        EXPECT_THAT(
            caseHost.messages()[0].text,
            HasSubstr("The eBook was not made: the EPUB " + settings.epub.filePath + " cannot be written: " + refused.why));
        // is_empty throws for a missing path, so this also shows that the save folder has been
        // created by the time of the refusal.
        EXPECT_TRUE(fs::is_empty(dir / "out")) << "no page, no index";
        EXPECT_FALSE(fs::exists(dir / "book.epub"));
    }
}

TEST_F(EpubMakeTest, CancelLeavesAnEarlierEpubAsItWas)
{
    settings.outputs = BookOutputs::Epub;
    // The file has the name a make gives the EPUB by default from the index title, so it is the
    // one a finished make would replace.
    const std::string epubPath = dir.write("out/My First Ebook.epub", "earlier book");
    host.cancelAtPump(2); // during the first source

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Cancelled);
    EXPECT_EQ(test::readBytes(epubPath), "earlier book");
    // Counts everything in the folder, so a partly written EPUB under another name would show as a
    // second entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), {}), 1) << "nothing of the new EPUB is left";
    EXPECT_EQ(host.messages().back().text, "The make was cancelled. No EPUB was written to " + epubPath);
}

TEST_F(EpubMakeTest, PicturesOfOtherTypesGoInThroughTheConverterOrAreNamed)
{
    settings.outputs = BookOutputs::Epub;
    settings.sourceFiles.resize(1);
    const std::string bitmap = dir.write("pictures/map.bmp", "BM a bitmap");
    settings.pictureIncludes = {{bitmap, PicturePlacement::TopLeft, 0, 0}};
    settings.epub.coverPath = dir.write("pictures/cover.txt", "not a picture");
    settings.epub.author = "A. Writer";

    // With no converter the bitmap is left out, and the text file cannot serve as the cover. Both
    // are reported as problems, but the EPUB is still written, with its author.
    MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::FinishedWithProblems);
    EXPECT_THAT(describeProblems(report.problems), HasSubstr(bitmap + ": left out of the EPUB"));
    EXPECT_THAT(describeProblems(report.problems), HasSubstr(settings.epub.coverPath + ": no cover"));
    EXPECT_THAT(test::readEpub(report.epubPath).bytes("OEBPS/content.opf"), HasSubstr("<dc:creator>A. Writer</dc:creator>"));

    settings.epub.coverPath.clear();
    // The converter ignores the bytes it is given and answers with the PNG. The book must hold
    // that answer unchanged, under a name ending in .png, and with the cover path cleared no
    // problem is left.
    report = make([](std::string_view) { return std::optional<std::string>(pngBytes); });

    EXPECT_EQ(report.end, MakeEnd::Finished) << describeProblems(report.problems);
    EXPECT_EQ(test::readEpub(report.epubPath).bytes("OEBPS/images/picture1.png"), pngBytes);
}

TEST(EpubPath, DefaultIsTheIndexTitleAsAFileName)
{
    BookSettings settings;
    settings.saveFolder = "/books/";
    // Tags are dropped, entities decoded and runs of spaces joined; a slash becomes an underscore
    // and a tab a space. A title that leaves no usable name, such as two dots or a lone image,
    // gives book.epub. The last title has 201 bytes, the final two being one accented letter in
    // UTF-8: it is dropped whole, not cut in half, which leaves 199.
    const std::pair<std::string, std::string> cases[] = {
        {"My  First Ebook", "/books/My First Ebook.epub"},
        {"<i>Tales</i> &amp; more", "/books/Tales & more.epub"},
        {"a/b\tc", "/books/a_b c.epub"},
        {"..", "/books/book.epub"},
        {"<img src=x.png>", "/books/book.epub"},
        {std::string(199, 'x') + "\xC3\xA9", "/books/" + std::string(199, 'x') + ".epub"},
    };
    for (const auto& [title, path] : cases) {
        settings.indexTitle = title;
        EXPECT_EQ(epubPathOf(settings), path) << title;
    }
    // A path given in the settings wins over the title and the save folder, which are both still
    // set here.
    settings.epub.filePath = "/elsewhere/mine.epub";
    EXPECT_EQ(epubPathOf(settings), "/elsewhere/mine.epub");
}

} // namespace
