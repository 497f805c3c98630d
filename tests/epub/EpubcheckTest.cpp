// Each case makes an EPUB and has epubcheck check it; a case passes only with no error and no warning.
#include "CaseName.h"
#include "EpubBooks.h"
#include "EpubReader.h"
#include "RunProcess.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "builder/BookBuilder.h"
#include "epub/StbPictureConverter.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace scrivlet {
namespace {

using test::BookPage;

/** A book to check: its settings and metadata are filled in by 'prepare', which gives the pages. */
struct CheckCase {
    const char* name;
    // Gets the folder to write pictures and sources into. The pages it returns go straight to the
    // writer, so a case may hand over text that normalising would have changed.
    std::function<std::vector<BookPage>(const test::TempDir&, BookSettings&, EpubMetadata&)> prepare;
};

// stb_image_write may call this several times for one picture, so it appends; 'context' is the
// string being filled.
void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A small picture of four coloured pixels, so that every reader can show it.
const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};

std::string pngPicture()
{
    std::string bytes;
    // The picture is 2 by 2 pixels of 3 bytes, so a row, the last argument, is 2 * 3 = 6 bytes
    // long.
    stbi_write_png_to_func(&appendBytes, &bytes, 2, 2, 3, pixels, 6);
    return bytes;
}

std::string jpegPicture()
{
    std::string bytes;
    stbi_write_jpg_to_func(&appendBytes, &bytes, 2, 2, 3, pixels, 90);
    return bytes;
}

std::string bmpPicture()
{
    std::string bytes;
    stbi_write_bmp_to_func(&appendBytes, &bytes, 2, 2, 3, pixels);
    return bytes;
}

// The length is given because the data holds zero bytes, at which a string made from the bare
// literal would end.
const std::string gifPicture("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                             "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                             43);

const std::string svgPicture = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" viewBox=\"0 0 20 20\">"
                               "<circle cx=\"10\" cy=\"10\" r=\"8\" fill=\"navy\"/></svg>\n";

std::vector<std::string> writtenCorpus(const test::TempDir& folder)
{
    const std::string script = "import sys; sys.path.insert(0, sys.argv[1]); import corpus\n"
                               "for path in corpus.write_corpus(sys.argv[2]): sys.stdout.buffer.write(path + b'\\n')\n";
    // Python writes the corpus into the folder and prints one path per line. They go out as raw
    // bytes, so names that are not valid text in the current locale survive.
    const test::ProcessResult run
        = test::runProcess(SCRIVLET_PYTHON, {"-c", script, SCRIVLET_CORPUS_DIR, folder / "corpus"}, folder.path(), folder.path());
    std::vector<std::string> paths;
    // Takes the text before each LF: "a\nb\n" gives "a" and "b". Anything after the last LF is not
    // taken as a path.
    for (std::size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        paths.push_back(run.out.substr(start, end - start));
    return paths;
}

std::vector<BookPage> tutorialBook(const test::TempDir& folder, BookSettings& settings, EpubMetadata&)
{
    settings.sourceFiles
        = {folder.write("day1.txt", "Day One\r\nWe left at dawn and walked to the lake.\r\n"),
           folder.write("day2.htm",
                        "<html><body>\r\n<h1>Day Two</h1>\r\n<p>Rain, then the <b>old bridge</b>.</p>\r\n</body></html>")};
    settings.pictureIncludes = {{folder.write("map.png", pngPicture()), PicturePlacement::TopCenter, 128, 128}};
    settings.htmlIncludes = {{"Footer", "<hr>\r\n<p>Our trip, summer 2026</p>", HtmlPlacement::Bottom}};
    // The pages come from the files just written, so this book passes through the normaliser like
    // a real one, but not through the make.
    return test::pagesOf(settings, settings.sourceFiles);
}

std::vector<BookPage> differentialCorpus(const test::TempDir& folder, BookSettings& settings, EpubMetadata&)
{
    settings.sourceFiles = writtenCorpus(folder);
    settings.indexTitle = "Corpus <i>book</i> & co";
    settings.textFont = {"Courier New, monospace", 2, 0x000000};
    settings.titleFont = {"'Comic Neue'", 7, 0x0000FF};
    return test::pagesOf(settings, settings.sourceFiles);
}

// Leaves every element open: 4,000 levels mean 8,000 elements that the writer has to close, which
// puts recursion over the nesting to the test.
std::string deeplyNested(int levels)
{
    std::string html;
    for (int level = 0; level < levels; ++level)
        html += "<div><b>";
    return html + "bottom";
}

std::vector<BookPage> faultCorpus(const test::TempDir&, BookSettings& settings, EpubMetadata&)
{
    // Unclosed elements at the top of a page could swallow the chapter text that follows, so the
    // writer has to close them itself.
    settings.htmlIncludes
        = {{"Broken", "<table><tr><td>cell<div>unclosed <font size=9 color=nonsense>\x01\xFF", HtmlPlacement::Top},
           {"Script", "<script>document.write('<p>')</script><p onclick=x()>after", HtmlPlacement::Bottom}};
    settings.indexTitle = std::string("Faults \0 and \x07 bells", 18);
    // These pages skip the normaliser, so bytes 0 and other control characters reach the writer as
    // they are. The "Invalid" page mixes broken UTF-8, an encoded surrogate and U+FFFE, which is
    // well-encoded but not allowed in XML.
    return {
        {"NUL", std::string("before\0after\r\n\0\0", 16)},
        {"Controls \x01\x1B", "\x01\x02\x03\x08\x0B\x0C\x0E\x1F\x7F text\r\n"},
        {"Invalid \xC3", "\xC3\x28 \xA0\xA1 \xF0\x28\x8C\x28 \xED\xA0\x80 \xEF\xBF\xBE end"},
        {"<b>Broken", "<p>unclosed <b>bold <i>italic</b> <table><tr><td>a<td>b<tr><li>item</table> <a href=\"x y\">link"},
        {"Unclosed style", "text before<style>p { color: red }\r\n<p>never shown"},
        {"Tables everywhere", "<ul>text<li>a<p>b</ul><dl><dd>x<dt>y</dl><h1><div>in heading</div></h1><p><table><td>q</table>"},
        {"Deep", deeplyNested(4000)}};
}

std::vector<BookPage> largeSource(const test::TempDir&, BookSettings&, EpubMetadata&)
{
    std::string text;
    const std::string line = "A line of a very large source, with &amp; and &lt; and &gt; in it, as escaped plain text.\r\n";
    // The loop stops at the first size of 100,000,000 or more, so the text can run over by less
    // than one line. Reserving that line as well avoids a costly reallocation at the end.
    text.reserve(100 * 1000 * 1000 + line.size());
    while (text.size() < 100 * 1000 * 1000)
        text += line;
    return {{"Large", std::move(text)}};
}

std::vector<BookPage> everyPictureKind(const test::TempDir& folder, BookSettings& settings, EpubMetadata& metadata)
{
    // The second file holds JPEG data under a .png name, so its declared media type has to follow
    // the bytes. The last include repeats the first file, and the bitmap depends on the converter
    // given to makeEpub().
    settings.pictureIncludes = {{folder.write("a/picture.png", pngPicture()), PicturePlacement::TopLeft, 0, 0},
                                {folder.write("b/picture.png", jpegPicture()), PicturePlacement::TopRight, 40, 0},
                                {folder.write("c d/pi\"c'ture é.gif", gifPicture), PicturePlacement::TopCenter, 0, 30},
                                {folder.write("shape.svg", svgPicture), PicturePlacement::BottomLeft, 20, 20},
                                {folder.write("map.bmp", bmpPicture()), PicturePlacement::BottomRight, 0, 0},
                                {folder / "a/picture.png", PicturePlacement::BottomCenter, 10, 10}};
    metadata.coverPath = folder / "b/picture.png";
    metadata.author = "Pic <Tures>";
    // These images are referred to by the text alone and no such entries need exist in the EPUB.
    // epubcheck reports a reference to a missing entry, so the writer must not pass them on as
    // they are.
    return {{"Pictures", "<p><img src=\"picture.png\" alt=\"in the text\"> and <img src=\"elsewhere.png\"></p>"}};
}

std::vector<BookPage> emptyLeadName(const test::TempDir&, BookSettings& settings, EpubMetadata&)
{
    // With neither lead name nor book title, and with page titles that are empty or just an image,
    // the writer still has to find text for headings and navigation, where EPUB does not allow
    // empty entries.
    settings.leadName.clear();
    settings.indexTitle.clear();
    return {{"", "first"}, {"<img src=x.png>", "second"}, {"", ""}};
}

std::vector<BookPage> onePage(const test::TempDir&, BookSettings&, EpubMetadata&)
{
    return {{"Only", "The one page."}};
}

std::vector<BookPage> thousandPages(const test::TempDir&, BookSettings&, EpubMetadata&)
{
    std::vector<BookPage> pages;
    for (int page = 0; page < 1000; ++page)
        pages.push_back({"Page " + std::to_string(page), "Text of page " + std::to_string(page) + ".\r\nMore text."});
    return pages;
}

bool epubcheckMissing()
{
    // Both paths are fixed when the tests are built, so the files may be gone by the time they
    // run.
    return !std::filesystem::exists(SCRIVLET_JAVA) || !std::filesystem::exists(SCRIVLET_EPUBCHECK);
}

// Has epubcheck check the EPUB at 'path'; fails the test on any error or warning.
void expectEpubcheckPasses(const std::string& path, const test::TempDir& folder)
{
    // Without --failonwarnings a book with nothing but warnings would exit with 0 and pass. The
    // output is shown only on failure.
    const test::ProcessResult check = test::runProcess(
        SCRIVLET_JAVA, {"-jar", SCRIVLET_EPUBCHECK, "--failonwarnings", "-w", path}, folder.path(), folder.path());
    EXPECT_EQ(check.exitStatus, 0) << check.out << check.err;
}

class Epubcheck : public ::testing::TestWithParam<CheckCase> { };

TEST_P(Epubcheck, FindsNoErrorAndNoWarning)
{
    if (epubcheckMissing())
        GTEST_SKIP() << "java or epubcheck is missing (scripts/setup installs both)";
    const test::TempDir folder;
    BookSettings settings;
    settings.saveFolder = folder.path();
    EpubMetadata metadata;
    metadata.language = "en";
    // Runs after the defaults above are set, so a case can replace the folder or the language.
    const std::vector<BookPage> pages = GetParam().prepare(folder, settings, metadata);
    ASSERT_FALSE(pages.empty());
    const std::string path = folder / "book.epub";
    const auto made = test::makeEpub(settings, metadata, pages, path, pngFromStbImage);
    ASSERT_FALSE(made.error) << made.error.message();
    // The book may have been written all the same, but every input here is meant to be taken, so
    // any problem fails the case.
    for (const EpubProblem& problem : made.problems)
        ADD_FAILURE() << problem.path << ": " << problem.what;

    expectEpubcheckPasses(path, folder);
}

const CheckCase checkCases[] = {
    {"tutorial_book", tutorialBook}, {"differential_corpus", differentialCorpus}, {"fault_corpus", faultCorpus},
    {"large_source", largeSource},   {"every_picture_kind", everyPictureKind},    {"empty_lead_name", emptyLeadName},
    {"one_page", onePage},           {"thousand_pages", thousandPages},
};

INSTANTIATE_TEST_SUITE_P(Books, Epubcheck, ::testing::ValuesIn(checkCases), test::CaseName());

// The same cases through the whole make, several to a book, as each epubcheck run starts a Java machine.

/** A book for the make: 'prepare' fills in its settings and writes its sources. */
struct MadeCase {
    const char* name;
    // Returns no pages, unlike CheckCase: the make reads the files listed in sourceFiles itself,
    // so each source must be written to disk first.
    std::function<void(const test::TempDir&, BookSettings&)> prepare;
};

// The README's tutorial book, its pages beside, with a picture of each kind the pages take: one listed
// twice, two of one file name from different folders, one that must be made PNG, names no href may
// hold; a cover.
void tutorialWithEveryPicture(const test::TempDir& folder, BookSettings& settings)
{
    settings.outputs = BookOutputs::PagesAndEpub;
    settings.saveFolder = folder / "book";
    settings.sourceFiles = {
        folder.write("day1.txt",
                     "Day One\n\nWe left at dawn and walked to the lake,\nwhere the ferry waited with its lights on.\n"),
        folder.write("day2.htm", "<html><body>\n<h1>Day Two</h1>\n<p>Rain, then the <b>old bridge</b>.</p>\n</body></html>\n")};
    settings.pictureIncludes = {{folder.write("map.png", pngPicture()), PicturePlacement::TopCenter, 128, 128},
                                {folder.write("b/map.png", jpegPicture()), PicturePlacement::TopRight, 40, 0},
                                {folder.write("c d/pi\"c'ture \xC3\xA9.gif", gifPicture), PicturePlacement::TopLeft, 0, 30},
                                {folder.write("old.bmp", bmpPicture()), PicturePlacement::BottomRight, 0, 0},
                                {folder / "map.png", PicturePlacement::BottomCenter, 10, 10}};
    // The second include links to files of the HTML book. They exist beside the pages but not
    // under these names in the EPUB, where a link left as it is would count as broken.
    settings.htmlIncludes
        = {{"Footer", "<hr>\r\n<p>Our trip, summer 2026</p>\r\n", HtmlPlacement::Bottom},
           {"Contents", "<a href=\"index.htm\">Contents</a> <a href=\"MyEBook1.HTM\">Day two</a>", HtmlPlacement::Top}};
    settings.epub.author = "Ana <Lima>";
    settings.epub.coverPath = folder / "b/map.png";
}

// The fault corpus, the differential test's corpus and an empty lead name and title in a book of 1,000
// pages, with an SVG picture, which only an EPUB takes.
void faultsInAThousandPages(const test::TempDir& folder, BookSettings& settings)
{
    // Only the EPUB is made here, as the SVG picture is not taken by the HTML pages.
    settings.outputs = BookOutputs::Epub;
    settings.epub.filePath = folder / "faults.epub";
    settings.leadName.clear();
    settings.indexTitle.clear();
    settings.htmlIncludes
        = {{"Broken", "<table><tr><td>cell<div>unclosed <font size=9 color=nonsense>\x01\xFF", HtmlPlacement::Top},
           {"Script", "<script>document.write('<p>')</script><p onclick=x()>after", HtmlPlacement::Bottom}};
    settings.pictureIncludes = {{folder.write("shape.svg", svgPicture), PicturePlacement::BottomLeft, 20, 20}};
    // The same sorts of damage as in faultCorpus(), but as files, so they pass through reading,
    // decoding and normalising before they reach the writer.
    settings.sourceFiles = {
        folder.write("nul.txt", std::string("before\0after\r\n\0\0", 16)),
        folder.write("controls.txt", "\x01\x02\x03\x08\x0B\x0C\x0E\x1F\x7F text\r\n"),
        folder.write("invalid.txt", "\xC3\x28 \xA0\xA1 \xF0\x28\x8C\x28 \xED\xA0\x80 \xEF\xBF\xBE end"),
        folder.write("broken.htm", "<body><p>unclosed <b>bold <i>italic</b> <table><tr><td>a<td>b<tr><li>item</table> <a href"),
        folder.write("style.htm", "<body>text before<style>p { color: red }\r\n<p>never shown"),
        folder.write("markup.txt", "<b>not bold</b> & <script>not run</script>"),
        folder.write("untitled.txt", "")};
    for (const std::string& source : writtenCorpus(folder))
        settings.sourceFiles.push_back(source);
    // Starts at the number of sources already listed, so the total comes to 1,000 however many
    // files the corpus adds: with 7 own sources and 20 from the corpus, it would write pages 27 to
    // 999.
    for (int page = static_cast<int>(settings.sourceFiles.size()); page < 1000; ++page)
        settings.sourceFiles.push_back(
            folder.write("pages/" + std::to_string(page) + ".txt", "Page " + std::to_string(page) + "\r\nIts text."));
}

void onePageMade(const test::TempDir& folder, BookSettings& settings)
{
    settings.outputs = BookOutputs::Epub;
    // No EPUB path is set, so the make picks the name itself and the test has to take it from the
    // report.
    settings.saveFolder = folder.path();
    settings.sourceFiles = {folder.write("only.txt", "Only\r\nThe one page.")};
}

// A source of 100 MB, its text escaped as a plain text's is.
void largeSourceMade(const test::TempDir& folder, BookSettings& settings)
{
    settings.outputs = BookOutputs::Epub;
    settings.saveFolder = folder.path();
    // Holds the bare characters, unlike largeSource(), because here the make does the escaping.
    // The two bytes of the accented letter can fall on either side of a border between pieces as
    // the file is read.
    const std::string line = "A line of a very large source, with & and < and > in it, and \xC3\xA9 too.\r\n";
    std::string text;
    text.reserve(100 * 1000 * 1000 + line.size());
    while (text.size() < 100 * 1000 * 1000)
        text += line;
    settings.sourceFiles = {folder.write("large.txt", text)};
}

class MadeEpubcheck : public ::testing::TestWithParam<MadeCase> { };

TEST_P(MadeEpubcheck, FindsNoErrorAndNoWarning)
{
    if (epubcheckMissing())
        GTEST_SKIP() << "java or epubcheck is missing (scripts/setup installs both)";
    const test::TempDir folder;
    // The host's folder for temporary files has to exist before the make starts.
    std::filesystem::create_directory(folder / "tmp");
    BookSettings settings;
    settings.epub.language = "en";
    GetParam().prepare(folder, settings);
    test::ScriptedHost host(folder / "tmp/");

    const MakeReport report = BookBuilder(host, pngFromStbImage).make(settings);

    // An empty path means that no EPUB was made; the problems then tell why, and there is nothing
    // to check.
    ASSERT_FALSE(report.epubPath.empty()) << describeProblems(report.problems);
    // find() gives 0 only when the text starts with the phrase, so the test lets problems with
    // these two openings pass and fails on others. Rewording those messages in the make would
    // break this check.
    for (const MakeProblem& problem : report.problems) {
        // Sources the make skips, or whose text a byte 0 cut, are no fault of the EPUB.
        if (problem.what.find("skipped") != 0 && problem.what.find("the text after a byte 0") != 0)
            ADD_FAILURE() << problem.path << ": " << problem.what;
    }
    expectEpubcheckPasses(report.epubPath, folder);
}

const MadeCase madeCases[] = {
    {"tutorial_with_every_picture", tutorialWithEveryPicture},
    {"faults_in_a_thousand_pages", faultsInAThousandPages},
    {"one_page", onePageMade},
    {"large_source", largeSourceMade},
};

INSTANTIATE_TEST_SUITE_P(MadeBooks, MadeEpubcheck, ::testing::ValuesIn(madeCases), test::CaseName());

} // namespace
} // namespace scrivlet
