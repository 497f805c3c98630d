/*
 * These tests cover two checks that can refuse a make before it starts: whether the lead name and
 * index file name stay inside the save folder, and whether a source lies in that folder. The name
 * checks work on text alone and return a full message, or an empty string if the name is accepted.
 * The source check looks at the real files, so links and other spellings of the folder do not hide
 * a source.
 */
#include "builder/OutputNames.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace scrivlet;
using scrivlet::test::TempDir;

namespace fs = std::filesystem;

namespace {

TEST(OutputNames, NamesThatLeaveTheSaveFolderAreRefusedWithTheNameAndTheReason)
{
    // Two dots are refused only as the whole name, so my..book.htm passes, while ../x is refused
    // for its slash. An empty lead name is accepted because a page's number and ending still make
    // a file name, but an empty index name would leave only the folder.
    struct Row {
        std::string name;
        std::string given;
        std::string leadRefusal;
        std::string indexRefusal;
    } rows[] = {
        {"plain", "MyEBook", "", ""},
        {"dotsInside", "my..book.htm", "", ""},
        {"parent", "../x",
         "The eBook was not made: the lead name \"../x\" cannot be used: it holds \"/\", which would put files outside the save "
         "folder.",
         "The eBook was not made: the index file name \"../x\" cannot be used: it holds \"/\", which would put files outside the "
         "save folder."},
        {"subfolder", "sub/index.htm",
         "The eBook was not made: the lead name \"sub/index.htm\" cannot be used: it holds \"/\", which would put files outside "
         "the save folder.",
         "The eBook was not made: the index file name \"sub/index.htm\" cannot be used: it holds \"/\", which would put files "
         "outside the save folder."},
        {"dot", ".", "The eBook was not made: the lead name \".\" cannot be used: \".\" and \"..\" stand for folders, not files.",
         "The eBook was not made: the index file name \".\" cannot be used: \".\" and \"..\" stand for folders, not files."},
        {"dotDot", "..",
         "The eBook was not made: the lead name \"..\" cannot be used: \".\" and \"..\" stand for folders, not files.",
         "The eBook was not made: the index file name \"..\" cannot be used: \".\" and \"..\" stand for folders, not files."},
        {"empty", "", "",
         "The eBook was not made: the index file name \"\" cannot be used: an empty name stands for the save folder itself."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(leadNameRefusal(row.given), row.leadRefusal) << row.name;
        EXPECT_EQ(indexFileNameRefusal(row.given), row.indexRefusal) << row.name;
    }
}

TEST(OutputNames, SourceInTheSaveFolderIsFoundByIdentityNotByText)
{
    TempDir dir;
    fs::create_directory(dir / "book");
    fs::create_directory_symlink(dir / "book", dir / "link");
    fs::create_directory(dir / "Book2");
    const std::string inBook = dir.write("book/index.htm", "the user's page");
    const std::string elsewhere = dir.write("notes/a.txt", "a");
    // This source lies in notes by its path, but its content is the page in book, so writing there
    // would still reach it.
    fs::create_symlink(inBook, dir / "notes/linked.htm");
    BookSettings settings;

    struct Row {
        std::string name;
        std::string saveFolder;
        std::vector<std::string> sources;
        // A source found is given back as the list spells it, so the row that names it through the
        // link expects the link's path. An empty string means that no source lies in the folder.
        std::string found;
    } rows[] = {
        {"sameText", dir / "book/", {elsewhere, inBook}, inBook},
        {"throughALinkedFolder", dir / "link/", {inBook}, inBook},
        {"sourceNamedThroughTheLink", dir / "book", {dir / "link/index.htm"}, dir / "link/index.htm"},
        {"withDotDot", dir / "notes/../book/", {inBook}, inBook},
        {"linkToAFileInIt", dir / "book/", {dir / "notes/linked.htm"}, dir / "notes/linked.htm"},
        {"linkBesideAFileOfItsFolder", dir / "book/", {elsewhere, dir / "notes/linked.htm"}, dir / "notes/linked.htm"},
        {"otherFolder", dir / "Book2/", {inBook, elsewhere}, ""},
        {"missingFolder", dir / "none/", {inBook}, ""},
    };
    for (const Row& row : rows) {
        settings.saveFolder = row.saveFolder;
        settings.sourceFiles = row.sources;
        EXPECT_EQ(sourceInSaveFolder(settings), row.found) << row.name;
    }
}

} // namespace
