/*
 * These tests cover foretelling which files a make will write, and finding out whether a given
 * path is one of them. bookFilePaths() derives the list from the settings alone.
 * sourcesAmongOutputs() and sameFileAmong() then compare paths with such a list by the file they
 * lead to, so links and other spellings are seen through.
 */
#include "builder/MakeOutputs.h"

#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace scrivlet;
using scrivlet::test::TempDir;
using testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

TEST(BookFilePaths, NamesThePictureCopiesTheIndexAndAPageForEverySource)
{
    BookSettings settings;
    settings.saveFolder = "/books/out/";
    settings.leadName = "Part";
    settings.indexFileName = "contents.htm";
    settings.pictureIncludes
        = {{"/pics/cat.jpg", PicturePlacement::TopLeft, 0, 0}, {"dog.png", PicturePlacement::BottomLeft, 0, 0}};
    settings.sourceFiles = {"/a.txt", "/b.txt", "/c.htm"};

    // The order is pictures, index, pages. A picture keeps just its file name, so /pics/cat.jpg
    // becomes /books/out/cat.jpg, while pages take their names from the lead name and the source's
    // position, counted from 0.
    EXPECT_THAT(bookFilePaths(settings),
                ElementsAre("/books/out/cat.jpg", "/books/out/dog.png", "/books/out/contents.htm", "/books/out/Part0.HTM",
                            "/books/out/Part1.HTM", "/books/out/Part2.HTM"));
}

TEST(SourcesAmongOutputs, MatchesFilesByIdentityNotByTheirPathsText)
{
    TempDir dir;
    const std::string page = dir.write("out/MyEBook0.HTM", "page");
    const std::string index = dir.write("out/index.htm", "index");
    // A hard link has a path of its own that resolves to nothing else, so it can be matched only
    // by the identity of the file. The symbolic links below could also be found by resolving their
    // paths.
    fs::create_hard_link(page, dir / "hardLinkToPage.htm");
    fs::create_symlink(index, dir / "linkToIndex.htm");
    fs::create_directory_symlink(dir / "out", dir / "alias");
    // MyEBook1.HTM is listed but not created, so it has no identity to compare and must be matched
    // by its place.
    const std::vector<std::string> outputs = {page, index, dir / "out/MyEBook1.HTM"};

    const struct {
        std::string source;
        bool among;
    } cases[] = {
        {dir.write("src/a.txt", "a"), false},
        {dir.write("out/notes.txt", "lies beside the pages, but no page is written there"), false},
        {page, true},
        {dir / "out/../out/./MyEBook0.HTM", true},
        {dir / "alias/MyEBook0.HTM", true},
        {dir / "hardLinkToPage.htm", true},
        {dir / "linkToIndex.htm", true},
        {dir / "out/MyEBook1.HTM", true}, // not there yet: the make creates it
        {dir / "src/missing.txt", true},  // not there now, so it may be created meanwhile
    };
    std::vector<std::string> sources;
    for (const auto& c : cases)
        sources.push_back(c.source);

    const std::vector<bool> among = sourcesAmongOutputs(sources, outputs);

    // The answers come one per source in the same order. The loop below indexes both lists, so a
    // difference in length must stop the test here.
    ASSERT_EQ(among.size(), sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(among[i], cases[i].among) << cases[i].source;
}

} // namespace

namespace {

// The same file by identity when it is there, by its resolved place when it is not yet.
TEST(SameFileAmong, FindsTheFileUnderAnyPathNowOrOnceWritten)
{
    TempDir dir;
    fs::create_directory(dir / "out");
    const std::string index = dir.write("out/index.htm", "index");
    fs::create_symlink(index, dir / "linkToIndex.htm");
    fs::create_directory_symlink(dir / "out", dir / "alias");
    // Only the index exists, the two pages being names of files still to be written.
    const std::vector<std::string> book = {index, dir / "out/Page0.HTM", dir / "out/Page1.HTM"};

    // A match is returned as the list spells it, not as it was asked for, and an empty string
    // means no match.
    EXPECT_EQ(sameFileAmong(dir / "linkToIndex.htm", book), index) << "a link to a file there";
    EXPECT_EQ(sameFileAmong(dir / "alias/Page1.HTM", book), dir / "out/Page1.HTM") << "a folder through a link";
    EXPECT_EQ(sameFileAmong(dir / "out/../out/Page0.HTM", book), dir / "out/Page0.HTM") << "another spelling";
    // Unlike sourcesAmongOutputs(), which counts a missing source as among the outputs, this gives
    // no match for a missing file that is not listed.
    EXPECT_EQ(sameFileAmong(dir / "out/Page2.HTM", book), "");
    EXPECT_EQ(sameFileAmong(dir / "book.epub", book), "");
    EXPECT_EQ(sameFileAmong(dir.write("elsewhere.htm", "other"), book), "") << "another file that is there";
}

} // namespace
