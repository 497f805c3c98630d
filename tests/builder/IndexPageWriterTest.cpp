/*
 * These tests drive an index page through its order of calls: begin() opens it with the book's
 * settings, addEntry() adds a line for a page, and finish() or discard() ends it. Results are
 * compared byte for byte with stored examples or with text built from indexHead() and
 * indexEntry(). The remaining tests check what stands in the save folder while the index is being
 * made, after it is dropped, and when it cannot be created.
 */
#include "builder/IndexPageWriter.h"

#include "Bytes.h"
#include "Examples.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;

namespace {

TEST(IndexPageWriter, WritesHeadEntriesAndTail)
{
    TempDir dir;
    BookSettings settings;
    settings.saveFolder = dir.path();
    IndexPageWriter index;

    ASSERT_FALSE(index.begin(settings));
    // The empty title in the middle makes the writer choose a label itself, and the third carries
    // markup, so the example file also fixes how tags in a title are written.
    const char* titles[] = {"First", "", "<b>Third</b>"};
    for (int page = 0; page < 3; ++page)
        index.addEntry(page, titles[page]);
    EXPECT_FALSE(index.finish());

    EXPECT_EQ(index.path(), dir / "index.htm");
    EXPECT_EQ(Bytes(test::readBytes(dir / "index.htm")), Bytes(test::example("three-pages.index")));
}

TEST(IndexPageWriter, LabelsAnUntitledPageWithLeadNameAndNumber)
{
    TempDir dir;
    BookSettings settings;
    settings.saveFolder = dir.path();
    IndexPageWriter index;
    ASSERT_FALSE(index.begin(settings));

    // The label joins the lead name, by default MyEBook, to the page number given, not to a count
    // of entries: the first entry here is page 7 and reads MyEBook7.
    index.addEntry(7, "");
    ASSERT_FALSE(index.finish());

    EXPECT_EQ(Bytes(test::readBytes(dir / "index.htm")),
              Bytes(indexHead(settings) + indexEntry(settings, 7, "MyEBook7") + "</div></body></html>"));
}

TEST(IndexPageWriter, EverySettingReachesItsPlace)
{
    TempDir dir;
    BookSettings settings;
    settings.saveFolder = dir.path();
    settings.indexFileName = "contents.html";
    settings.leadName = "My Book";
    settings.backColor = 0x800000;
    settings.indexTitle = "";
    // The two fonts differ in face, size and colour, so a value that lands in the other font's
    // place changes the bytes and shows up.
    settings.titleFont = {"Courier New", 1, 0x0000FF};
    settings.textFont = {"Sans", 7, 0xFF0000};
    IndexPageWriter index;
    ASSERT_FALSE(index.begin(settings));

    // These are single-byte accented letters, not valid UTF-8, so the comparison also shows what
    // becomes of title bytes outside ASCII.
    index.addEntry(0, "\xE9t\xE9");
    EXPECT_FALSE(index.finish());

    EXPECT_EQ(Bytes(test::readBytes(dir / "contents.html")), Bytes(test::example("own-settings.index")));
}

// A make that stops drops its index: the earlier one stays as it was, and where there was none, none is left.
TEST(IndexPageWriter, DiscardKeepsTheEarlierIndexOrLeavesNone)
{
    for (const bool earlierIndex : {false, true}) {
        TempDir dir;
        BookSettings settings;
        settings.saveFolder = dir.path();
        if (earlierIndex)
            dir.write("index.htm", "earlier index");
        IndexPageWriter index;
        ASSERT_FALSE(index.begin(settings));
        index.addEntry(0, "Zero");

        index.discard();

        EXPECT_EQ(test::readBytes(dir / "index.htm"), earlierIndex ? "earlier index" : "<missing>") << earlierIndex;
        // Counting the folder's entries catches leftovers under any name: one entry if an earlier
        // index was there, otherwise none, so the file that begin() puts in place must go too.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), earlierIndex ? 1 : 0)
            << "nothing written aside is left";
    }
}

// The index is written aside and put in place at the end, so that a failure keeps an earlier one;
// but a file of its name stands from begin() on, so a page of that name is asked about as before.
TEST(IndexPageWriter, FileOfItsNameStandsFromBeginAndTheIndexTakesItsPlaceAtTheEnd)
{
    for (const bool earlierIndex : {false, true}) {
        TempDir dir;
        BookSettings settings;
        settings.saveFolder = dir.path();
        if (earlierIndex)
            dir.write("index.htm", "earlier index");
        IndexPageWriter index;
        ASSERT_FALSE(index.begin(settings));
        index.addEntry(0, "Zero");

        // readBytes() gives "<missing>" for a file that is not there, so the empty text expected
        // here proves that an empty file exists.
        EXPECT_EQ(test::readBytes(dir / "index.htm"), earlierIndex ? "earlier index" : "") << earlierIndex;
        EXPECT_FALSE(index.finish());
        EXPECT_EQ(test::readBytes(dir / "index.htm"),
                  indexHead(settings) + indexEntry(settings, 0, "Zero") + "</div></body></html>");
    }
}

TEST(IndexPageWriter, IndexThatCannotBeCreatedIsReported)
{
    TempDir dir;
    BookSettings settings;
    settings.saveFolder = dir.path();
    // With an empty file name the index path is the save folder itself, hence the error
    // is_a_directory.
    settings.indexFileName = "";
    IndexPageWriter index;

    EXPECT_EQ(index.begin(settings), std::errc::is_a_directory);
    // Adding an entry after a failed begin() must do no harm, and finish() must still report
    // failure, so a caller that only looks at the end learns of it.
    index.addEntry(0, "Zero");
    EXPECT_TRUE(index.finish());
}

} // namespace
