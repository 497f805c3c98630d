/*
 * Checks how an index page of an earlier make is told from other files, first by opening bytes
 * alone and then by path on real files, where the kind of file counts too. Genuine heads come from
 * indexHead, so a change there that the recogniser does not follow fails here.
 */
#include "builder/EarlierIndex.h"

#include "TempDir.h"
#include "builder/IndexPageWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace scrivlet;
using scrivlet::test::TempDir;

namespace {

TEST(EarlierIndex, OnlyWhatBeginsAsOurIndexPagesIsTakenForOne)
{
    // A utf-8 charset and upper-case tags are accepted; another charset, or a head that stops
    // before its bgcolor, is not.
    struct Row {
        std::string name;
        std::string bytes;
        bool isIndexPage;
    } rows[] = {
        {"ourHead", indexHead(BookSettings()), true},
        {"withCharset", "<Html><meta charset=\"utf-8\"><Body bgcolor=\"#008000\">", true},
        {"withCharsetOnItsOwnLine", "<Html><meta charset=\"utf-8\">\r\n<Body bgcolor=\"#008000\">", true},
        {"otherLetterCase", "<HTML><BODY BGCOLOR=\"#000000\">", true},
        {"someoneElsesPage", "<!DOCTYPE html>\n<html><head><title>My notes</title>", false},
        {"headCutShort", "<Html><Body", false},
        {"otherCharset", "<Html><meta charset=\"latin1\"><Body bgcolor=\"#008000\">", false},
        {"empty", "", false},
        {"text", "Chapter one\r\n", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(beginsAsIndexPage(row.bytes), row.isIndexPage) << row.name;
}

TEST(EarlierIndex, OnlyARegularFileThatIsNoIndexPageIsToBeAskedAbout)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.htm");
    // The link is judged by the file it leads to, so both names give true below.
    std::filesystem::create_symlink(dir.write("notes.htm", "<p>my notes</p>"), dir / "link.htm");
    EXPECT_FALSE(holdsOtherThanAnIndexPage(dir / "missing.htm"));
    EXPECT_FALSE(holdsOtherThanAnIndexPage(dir / "folder.htm"));
    EXPECT_FALSE(holdsOtherThanAnIndexPage(dir.write("index.htm", indexHead(BookSettings()) + "</div></body></html>")));
    EXPECT_TRUE(holdsOtherThanAnIndexPage(dir / "notes.htm"));
    EXPECT_TRUE(holdsOtherThanAnIndexPage(dir / "link.htm"));
    EXPECT_TRUE(holdsOtherThanAnIndexPage(dir.write("empty.htm", "")));
}

} // namespace
