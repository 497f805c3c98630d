/*
 * Makes small EPUBs, reads them back with the test reader and compares entries, text and
 * references with what went in. Most books go through makeEpub(); the tests of refusal and
 * abandoning drive an EpubWriter directly, as they need to stop between begin() and finish().
 * Chapters are given as strings, so the source files named in the settings need not exist. Several
 * tests also look at the target folder afterwards, because a failed or abandoned book must leave
 * an earlier file as it was and nothing beside it.
 */
#include "epub/EpubWriter.h"

#include "EpubBooks.h"
#include "EpubReader.h"
#include "TempDir.h"
#include "epub/BookIdentity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {
namespace {

using test::BookPage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Only the eight signature bytes are real PNG; the rest is filler. That is enough as long as the
// writer knows a picture by its leading bytes and stores it unchanged.
const std::string pngBytes = std::string("\x89PNG\r\n\x1A\n", 8) + "rest of a png";
const std::string otherPngBytes = std::string("\x89PNG\r\n\x1A\n", 8) + "another png";
const std::string bmpBytes = "BM a bitmap";

// The title carries markup so that tests can see it removed from the book's visible title. The
// source paths are never created; they serve as input for the identifier.
BookSettings settingsIn(const test::TempDir& folder)
{
    BookSettings settings;
    settings.saveFolder = folder.path();
    settings.indexTitle = "The <b>Trip</b>";
    settings.sourceFiles = {folder / "day1.txt", folder / "day2.htm"};
    return settings;
}

TEST(EpubWriter, RoundTripKeepsEveryPageInOrder)
{
    const test::TempDir folder;
    const BookSettings settings = settingsIn(folder);
    EpubMetadata metadata;
    metadata.language = "de-CH";
    metadata.author = "A. & B. Writer";
    // Seconds since 1970, in UTC: 19,885 days and 34,200 seconds, which is 09:30:00 on 11 June
    // 2024, as the package file is expected to say.
    metadata.modified = 1718098200;
    const std::string path = folder / "trip.epub";
    // One page each for plain lines, for an empty title with HTML text, and for markup in the
    // title with a bare "<" in the text, which has to be escaped for the chapter to parse as XML.
    const auto made = test::makeEpub(settings, metadata,
                                     {{"Day One", "We left at dawn.\r\nThe lake."},
                                      {"", "<h1>Day Two</h1><p>Rain, then the <b>old bridge</b>.</p>"},
                                      {"<i>Three</i>", "x < y &amp; z"}},
                                     path);
    ASSERT_FALSE(made.error) << made.error.message();

    const test::EpubContents epub = test::readEpub(path);
    ASSERT_EQ(epub.error, "");
    ASSERT_FALSE(epub.entries.empty());
    // EPUB readers recognise the format by this entry at a fixed place near the start of the file,
    // so it must come first, uncompressed and without extra fields.
    EXPECT_EQ(epub.entries[0].name, "mimetype");
    EXPECT_TRUE(epub.entries[0].stored);
    EXPECT_EQ(epub.entries[0].extraFields, 0);
    EXPECT_EQ(epub.entries[0].bytes, "application/epub+zip");
    for (const test::ArchiveEntry& entry : epub.entries) {
        // Each of these kinds is XML and must parse without an error.
        if (entry.name.ends_with(".xhtml") || entry.name.ends_with(".opf") || entry.name.ends_with(".ncx")
            || entry.name.ends_with(".xml")) {
            EXPECT_EQ(test::xmlError(entry.bytes), "") << entry.name;
        }
        if (entry.name != "mimetype") {
            EXPECT_FALSE(entry.stored) << entry.name;
        }
    }

    const std::vector<std::string> texts = test::chapterTexts(epub);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_THAT(texts[0], HasSubstr("Day One"));
    EXPECT_THAT(texts[0], HasSubstr("We left at dawn.\nThe lake."));
    EXPECT_THAT(texts[1], HasSubstr("MyEBook1")); // an empty title is named as the index names it
    EXPECT_THAT(texts[1], HasSubstr("Rain, then the old bridge."));
    EXPECT_THAT(texts[2], HasSubstr("x < y & z"));

    const std::string nav = epub.bytes("OEBPS/nav.xhtml");
    // The EPUB 3 navigation page and the older NCX table below must both list the chapters in
    // reading order.
    EXPECT_THAT(test::attributeValues(nav, "a", "href"), ElementsAre("page1.xhtml", "page2.xhtml", "page3.xhtml"));
    EXPECT_THAT(test::xhtmlBodyText(nav), HasSubstr("The Trip"));
    const std::string ncx = epub.bytes("OEBPS/toc.ncx");
    EXPECT_THAT(test::attributeValues(ncx, "content", "src"), ElementsAre("page1.xhtml", "page2.xhtml", "page3.xhtml"));
    EXPECT_THAT(ncx, HasSubstr("<text>Three</text>"));

    const std::string opf = epub.bytes("OEBPS/content.opf");
    // Built from the title as set, with its tags, while dc:title holds the stripped form.
    EXPECT_THAT(opf,
                HasSubstr("<dc:identifier id=\"book-id\">" + bookIdentifier(settings.indexTitle, settings.sourceFiles) + "<"));
    EXPECT_THAT(opf, HasSubstr("<dc:title>The Trip</dc:title>"));
    EXPECT_THAT(opf, HasSubstr("<dc:language>de-CH</dc:language>"));
    EXPECT_THAT(opf, HasSubstr("<dc:creator>A. &amp; B. Writer</dc:creator>"));
    EXPECT_THAT(opf, HasSubstr("<meta property=\"dcterms:modified\">2024-06-11T09:30:00Z</meta>"));
}

TEST(EpubWriter, IdentifierFollowsTitleAndSources)
{
    const std::string first = bookIdentifier("Trip", {"a.txt", "b.txt"});
    EXPECT_EQ(first, bookIdentifier("Trip", {"a.txt", "b.txt"}));
    // Both lists join to the same characters, "a.txtb.txt", so the border between two names must
    // count in the identifier as well.
    EXPECT_NE(first, bookIdentifier("Trip", {"a.txtb.txt"}));
    EXPECT_NE(first, bookIdentifier("Trip", {"b.txt", "a.txt"}));
    EXPECT_NE(first, bookIdentifier("Trip 2", {"a.txt", "b.txt"}));
    // The 5 and the [89ab] are the version and variant digits of a name-based UUID, which is what
    // makes the identifier repeatable.
    EXPECT_THAT(first, ::testing::MatchesRegex("urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST(EpubWriter, PicturesAreStoredOnceByTheirBytes)
{
    const test::TempDir folder;
    BookSettings settings = settingsIn(folder);
    // The quote, space and accented letter could not stand as they are in an href, and two files
    // share one name. The stored names must therefore not be taken from the file names.
    const std::string first = folder.write("one/pic ture\"é.png", pngBytes);
    const std::string sameName = folder.write("two/pic ture\"é.png", otherPngBytes);
    const std::string copy = folder.write("copy.png", pngBytes);
    const std::string bitmap = folder.write("map.bmp", bmpBytes);
    // Six includes, but two different pictures to store: the first file is listed twice and copied
    // once, the bitmap has no converter here, and the last file does not exist.
    settings.pictureIncludes
        = {{first, PicturePlacement::TopCenter, 0, 0}, {sameName, PicturePlacement::BottomRight, 20, 0},
           {first, PicturePlacement::TopLeft, 0, 0},   {copy, PicturePlacement::TopLeft, 0, 0},
           {bitmap, PicturePlacement::TopLeft, 0, 0},  {folder / "missing.png", PicturePlacement::TopLeft, 0, 0}};
    EpubMetadata metadata;
    metadata.coverPath = folder.write("cover.txt", "not a picture");
    const std::string path = folder / "book.epub";
    const auto made = test::makeEpub(settings, metadata, {{"One", "text"}}, path);
    ASSERT_FALSE(made.error) << made.error.message();

    std::vector<std::string> problemPaths;
    for (const EpubProblem& problem : made.problems)
        problemPaths.push_back(problem.path);
    // The cover is reported first, then the pictures in the order they are listed. None of these
    // problems makes the book fail.
    EXPECT_THAT(problemPaths, ElementsAre(metadata.coverPath, bitmap, folder / "missing.png"));

    const test::EpubContents epub = test::readEpub(path);
    EXPECT_EQ(epub.bytes("OEBPS/images/picture1.png"), pngBytes);
    EXPECT_EQ(epub.bytes("OEBPS/images/picture2.png"), otherPngBytes);
    EXPECT_EQ(epub.bytes("OEBPS/images/picture3.png"), "<missing>");
    // Follows the placement, not the list: the three uses of the first picture stand at the top,
    // so the second include, at the bottom right, comes last.
    EXPECT_THAT(test::attributeValues(epub.bytes("OEBPS/page1.xhtml"), "img", "src"),
                ElementsAre("images/picture1.png", "images/picture1.png", "images/picture1.png", "images/picture2.png"));
    EXPECT_THAT(epub.bytes("OEBPS/content.opf"), ::testing::Not(HasSubstr("cover-image")));
}

TEST(EpubWriter, ConverterMakesOtherPicturesPng)
{
    const test::TempDir folder;
    BookSettings settings = settingsIn(folder);
    settings.pictureIncludes = {{folder.write("map.bmp", bmpBytes), PicturePlacement::TopLeft, 0, 0}};
    EpubMetadata metadata;
    // The same file serves as picture and cover, so the converted PNG must be stored once, as
    // picture1.png, and used by both.
    metadata.coverPath = settings.pictureIncludes[0].path;
    const std::string path = folder / "book.epub";
    const auto made
        = test::makeEpub(settings, metadata, {{"One", "text"}}, path, [](std::string_view bytes) -> std::optional<std::string> {
              // Gives nothing for bytes other than the bitmap's, so a converter called with the
              // wrong data would show up as a problem.
              return bytes == bmpBytes ? std::optional(pngBytes) : std::nullopt;
          });
    ASSERT_FALSE(made.error) << made.error.message();
    EXPECT_TRUE(made.problems.empty());
    const test::EpubContents epub = test::readEpub(path);
    EXPECT_EQ(epub.bytes("OEBPS/images/picture1.png"), pngBytes);
    EXPECT_THAT(epub.bytes("OEBPS/content.opf"),
                HasSubstr("href=\"images/picture1.png\" media-type=\"image/png\" properties=\"cover-image\""));
    EXPECT_THAT(test::attributeValues(epub.bytes("OEBPS/cover.xhtml"), "img", "src"), ElementsAre("images/picture1.png"));
}

TEST(EpubWriter, RefusesPathsItCannotWrite)
{
    const test::TempDir folder;
    const BookSettings settings = settingsIn(folder);
    // One writer takes all the refusals in turn, so a refused begin() must leave it fit for
    // another.
    EpubWriter writer;
    EXPECT_EQ(writer.begin(settings, {}, folder.path()), std::errc::is_a_directory);
    EXPECT_EQ(writer.begin(settings, {}, folder / "missing/book.epub"), std::errc::no_such_file_or_directory);
    EpubMetadata badLanguage;
    // Language tags join their parts with a hyphen; the underscore makes this one invalid.
    badLanguage.language = "en_GB";
    EXPECT_EQ(writer.begin(settings, badLanguage, folder / "book.epub"), EpubError::BadLanguage);
    EXPECT_FALSE(test::exists(folder / "book.epub"));

    if (geteuid() != 0) { // the superuser writes into any folder
        const std::string locked = folder / "locked";
        std::filesystem::create_directory(locked);
        ::chmod(locked.c_str(), 0555);
        EXPECT_EQ(writer.begin(settings, {}, locked + "/book.epub"), std::errc::permission_denied);
        ::chmod(locked.c_str(), 0755);
        // Not even a temporary file may be left behind. The folder's write permission is back by
        // now, so it can be removed with the rest.
        EXPECT_TRUE(std::filesystem::is_empty(locked));
    }
}

TEST(EpubWriter, LeavesNothingWhenAbandonedOrEmpty)
{
    const test::TempDir folder;
    const BookSettings settings = settingsIn(folder);
    const std::string path = folder.write("book.epub", "earlier book");
    // The same writer is used for both halves, which also shows that abandon() leaves it ready for
    // a new begin().
    EpubWriter writer;
    ASSERT_FALSE(writer.begin(settings, {}, path));
    writer.addChapter("One", "text");
    writer.abandon();
    EXPECT_EQ(test::readBytes(path), "earlier book");

    ASSERT_FALSE(writer.begin(settings, {}, path));
    EXPECT_EQ(writer.finish(), EpubError::NoChapters);
    EXPECT_EQ(test::readBytes(path), "earlier book");
    // Counts the entries of the folder: 1 means that only the earlier book is there and no
    // half-written file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(EpubWriter, ReplacesAnEarlierBookWhenWhole)
{
    const test::TempDir folder;
    const BookSettings settings = settingsIn(folder);
    const std::string path = folder.write("book.epub", "earlier book");
    ASSERT_FALSE(test::makeEpub(settings, {}, {{"One", "text"}}, path).error);
    EXPECT_EQ(test::readEpub(path).error, "");
    // Again a single entry: the new book took the place of the old one, with no temporary file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace scrivlet
