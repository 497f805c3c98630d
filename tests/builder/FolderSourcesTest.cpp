/*
 * These tests fill a temporary folder and check which of its entries pageSourcesIn() returns, in
 * what order, and how it reports a folder it cannot read.
 */
#include "builder/FolderSources.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace scrivlet;
using scrivlet::test::TempDir;

namespace {

TEST(FolderSources, GivesTheFilesThatMakePagesInNaturalOrder)
{
    TempDir dir;
    // Ending case is ignored, hidden files and files in subfolders are left out, and digit runs
    // compare as numbers, so chapter2 comes before chapter10.
    for (const char* name : {"chapter10.txt", "chapter2.TXT", "chapter1.htm", "notes.Html", "page.xhtml", "cover.jpg",
                             "block.htb", "README", ".hidden.txt", "book/MyEBook1.HTM"})
        dir.write(name, "x");
    std::filesystem::create_directory(dir / "folder.txt"); // a folder is never a source, whatever its name

    const FolderSources found = pageSourcesIn(dir.path());

    EXPECT_FALSE(found.error);
    const std::vector<std::string> expected
        = {dir / "chapter1.htm", dir / "chapter2.TXT", dir / "chapter10.txt", dir / "notes.Html", dir / "page.xhtml"};
    EXPECT_EQ(found.paths, expected);
}

TEST(FolderSources, FolderWithoutTrailingSeparatorGivesTheSamePaths)
{
    TempDir dir;
    dir.write("a.txt", "x");
    // The temporary folder's path ends with a separator. Cutting it off shows that paths are
    // joined with exactly one either way.
    const std::string folder = dir.path().substr(0, dir.path().size() - 1);

    EXPECT_EQ(pageSourcesIn(folder).paths, std::vector<std::string>{dir / "a.txt"});
}

TEST(FolderSources, UnreadableFolderGivesItsReasonAndNoPaths)
{
    TempDir dir;
    const FolderSources found = pageSourcesIn(dir / "gone");

    EXPECT_TRUE(found.error);
    EXPECT_TRUE(found.paths.empty());
}

} // namespace
