// Runs the built scrivlet-make as a user would, with no terminal on standard input.
#include "Pictures.h"
#include "RunProcess.h"
#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace scrivlet;
using scrivlet::test::TempDir;
using testing::HasSubstr;

namespace {

// Every test starts in a temporary folder of its own and judges a run by its exit status, its two
// streams and the files it left. The statuses seen below are 0 for a finished book, 1 for a make
// that had problems or made no page, 2 for a refused make or a usage error and 3 for one cancelled
// or declined.
class MakerRun : public testing::Test {
protected:
    // The temporary folder is also the working folder, so "out" or "a.txt" in the arguments is
    // found inside it, while the expected messages spell the full path with dir.
    test::ProcessResult run(const std::vector<std::string>& arguments)
    {
        return test::runProcess(SCRIVLET_MAKE_PATH, arguments, dir.path(), dir / "tmp");
    }

    // run() names this folder as TMPDIR, so it has to exist before the first run. The member dir
    // is already constructed when this body starts.
    MakerRun() { std::filesystem::create_directory(dir / "tmp"); }

    TempDir dir;
};

TEST_F(MakerRun, FinishedBookExitsZero)
{
    dir.write("a.txt", "Alpha\r\ntext");
    // The second source becomes MyEBook1.HTM, as page numbers start at 0. It has no closing tags,
    // and its text still reaches the index.
    dir.write("b.htm", "<body>Beta");

    const auto result = run({"-o", "out", "a.txt", "b.htm"});

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // The newline sits inside the quoted path because / binds tighter than +: the path is joined
    // first, then added to the text.
    EXPECT_EQ(result.out, "Finish made eBook.\nIts index page is " + dir / "out/index.htm\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(test::exists(dir / "out/MyEBook1.HTM"));
    EXPECT_THAT(test::readBytes(dir / "out/index.htm"), HasSubstr(">Beta</Font>"));
}

TEST_F(MakerRun, EpubAloneOrBesideThePages)
{
    dir.write("a.txt", "Alpha\r\ntext");
    // These 62 bytes open like a BMP and hold only zeros after that. The zeros are built with
    // std::string, since a plain literal would end at the first of them.
    dir.write("map.bmp", std::string("BM", 2) + std::string(60, '\0')); // no picture stb_image reads

    const auto alone = run({"--epub", "book.epub", "--author=Ana", "a.txt"});

    EXPECT_EQ(alone.exitStatus, 0) << alone.err;
    EXPECT_EQ(alone.out, "Finish made eBook.\nIts EPUB is " + dir / "book.epub\n");
    // An EPUB is a ZIP archive, and those begin with the letters PK.
    EXPECT_THAT(test::readBytes(dir / "book.epub"), testing::StartsWith("PK"));
    // Without -o no HTML page is made beside the EPUB.
    EXPECT_FALSE(test::exists(dir / "MyEBook0.HTM"));

    // A cover that cannot be used costs only the cover: both outputs are still made, so the status
    // is 1 and not 2, and their places follow the problem in the error text.
    const auto both = run({"-o", "out", "--epub=out/book.epub", "--cover", "map.bmp", "a.txt"});

    EXPECT_EQ(both.exitStatus, 1);
    EXPECT_EQ(both.err,
              "scrivlet-make: The eBook was made, but not everything went into it:\n" + dir / "map.bmp"
                  + ": no cover: left out of the EPUB: not a JPEG, PNG, GIF or SVG picture, nor one that can be made PNG\n"
                  + "Its index page is " + dir / "out/index.htm\nIts EPUB is " + dir / "out/book.epub\n");
    EXPECT_TRUE(test::exists(dir / "out/MyEBook0.HTM"));
    EXPECT_TRUE(test::exists(dir / "out/book.epub"));

    // The run before this one created "out", so here the EPUB's name is that of an existing
    // folder.
    const auto folder = run({"--epub", "out", "a.txt"});

    EXPECT_EQ(folder.exitStatus, 2);
    EXPECT_EQ(folder.err, "scrivlet-make: The eBook was not made: the EPUB " + dir / "out cannot be written: it is a folder.\n");
}

TEST_F(MakerRun, QuietSaysNothingOnSuccess)
{
    dir.write("a.txt", "A");
    const auto result = run({"--quiet", "--output=out", "a.txt"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out + result.err, "");
}

TEST_F(MakerRun, RefusedMakesExitTwoWithTheirMessages)
{
    // With neither folder nor sources given, the missing folder is the one reported; the missing
    // sources come up only once -o is there.
    const auto noFolder = run({});
    EXPECT_EQ(noFolder.exitStatus, 2);
    EXPECT_EQ(noFolder.err, "scrivlet-make: you have not specify a location to save files.\n");

    const auto noSources = run({"-o", "out"});
    EXPECT_EQ(noSources.exitStatus, 2);
    EXPECT_EQ(noSources.err, "scrivlet-make: There have no file(s) selected to make yet.\n");
    EXPECT_FALSE(test::exists(dir / "out"));
}

TEST_F(MakerRun, UsageErrorsExitTwoAndPointToHelp)
{
    const auto result = run({"--colour", "1", "a.txt"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "scrivlet-make: unrecognized option '--colour'\nTry 'scrivlet-make --help' for more information.\n");
}

TEST_F(MakerRun, OptionTextThatIsNotUtf8IsAUsageErrorNamingTheOption)
{
    dir.write("a.txt", "A");
    // Each text breaks UTF-8 in another way: E9 announces two more bytes but the text ends, FF
    // occurs nowhere in UTF-8, and C3 is followed by a comma instead of a continuation byte. The
    // option is named without its value, whether that came after = or as the next argument.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--index-title=Caf\xE9", "-o", "out", "a.txt"}, "option '--index-title'"},
        {{"--lead-name", "\xFFpage", "-o", "out", "a.txt"}, "option '--lead-name'"},
        {{"--text-font=Sans\xC3,3,0", "-o", "out", "a.txt"}, "option '--text-font'"},
    };
    for (const auto& [arguments, named] : cases) {
        const auto result = run(arguments);
        EXPECT_EQ(result.exitStatus, 2) << named;
        EXPECT_EQ(result.err,
                  "scrivlet-make: " + named
                      + ": the text is not valid UTF-8\nTry 'scrivlet-make --help' for more information.\n");
    }
    EXPECT_FALSE(test::exists(dir / "out"));
    // C3 A9 is a complete two-byte character, so the same option is accepted.
    const auto utf8 = run({"-q", "--index-title=Caf\xC3\xA9", "-o", "out", "a.txt"});
    EXPECT_EQ(utf8.exitStatus, 0) << utf8.err;
}

TEST_F(MakerRun, ProblemsExitOneAndAreListed)
{
    dir.write("a.txt", "A");
    dir.write("no-body.htm", "<p>x");

    // The skipped source comes first but uses up no number: a.txt still becomes MyEBook0.HTM. -q
    // does not silence the problems.
    const auto result = run({"-q", "-o", "out", "no-body.htm", "a.txt"});

    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_THAT(result.err, HasSubstr("The eBook was made, but not everything went into it:\n"));
    EXPECT_THAT(result.err, HasSubstr(dir / "no-body.htm: skipped: six bytes or fewer and no <body> tag"));
    EXPECT_THAT(result.err, HasSubstr("\nIts index page is " + dir / "out/index.htm\n"));
    EXPECT_TRUE(test::exists(dir / "out/MyEBook0.HTM"));
}

TEST_F(MakerRun, NoPageMadeExitsOneAndSaysWhy)
{
    // Four bytes and no body tag: short enough to be skipped, and as the only source it leaves
    // nothing to index.
    dir.write("no-body.htm", "<p>x");

    const auto result = run({"-o", "out", "no-body.htm"});

    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    // The name is added to dir.path() without a separator, so that path has to end in a slash.
    EXPECT_EQ(result.err,
              "scrivlet-make: No page was made:\n" + dir.path()
                  + "no-body.htm: skipped: six bytes or fewer and no <body> tag, so it is not read as HTML (a name ending in "
                    ".txt makes it plain text)\n");
    EXPECT_FALSE(test::exists(dir / "out/index.htm"));
}

TEST_F(MakerRun, PictureWithoutASizeTakesItsOwn)
{
    dir.write("a.txt", "A");
    dir.write("map.gif", test::gifPicture(320, 200));

    // The option gives only a name and a position, so the 320 and 200 in the page can come only
    // from the GIF itself.
    const auto result = run({"-q", "-o", "out", "--picture", "map.gif,TopCenter", "a.txt"});

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(test::readBytes(dir / "out/MyEBook0.HTM"), HasSubstr("<img src=\"map.gif\" width=\"320\" Height=\"200\""));
}

TEST_F(MakerRun, QuestionWithoutATerminalStopsTheMake)
{
    dir.write("a.txt", "A");
    // This takes the name the first page would get, which brings up the overwrite question. With
    // /dev/null as input nobody can answer it.
    dir.write("out/MyEBook0.HTM", "kept");

    const auto result = run({"-o", "out", "a.txt"});

    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_THAT(result.err, HasSubstr("File " + dir / "out/MyEBook0.HTM already exist,overwrite it?\n"));
    EXPECT_THAT(result.err, HasSubstr("--yes or --no"));
    EXPECT_EQ(result.out, "The make was cancelled before any page was made in " + dir / "out/\n");
    EXPECT_EQ(test::readBytes(dir / "out/MyEBook0.HTM"), "kept");
    EXPECT_FALSE(test::exists(dir / "out/index.htm")) << "cancelled before any page: no index of no page";
}

TEST_F(MakerRun, AnswerFlagsDecide)
{
    // The source lies in the save folder and the page's name is taken, so the flags meet both
    // conditions in one run.
    dir.write("out/a.txt", "A");
    dir.write("out/MyEBook0.HTM", "kept");

    const auto declined = run({"--no", "-o", "out", "out/a.txt"});
    EXPECT_EQ(declined.exitStatus, 3);
    // A make declined by --no is told by its status alone, even without --quiet.
    EXPECT_EQ(declined.out + declined.err, "");

    const auto accepted = run({"--yes", "-o", "out", "out/a.txt"});
    EXPECT_EQ(accepted.exitStatus, 0) << accepted.err;
    EXPECT_THAT(test::readBytes(dir / "out/MyEBook0.HTM"), HasSubstr(">A</font>"));
}

TEST_F(MakerRun, HelpAndVersion)
{
    const auto help = run({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_THAT(help.out, testing::StartsWith("Usage: scrivlet-make [OPTION]... SOURCE...\n"));
    EXPECT_THAT(help.out, HasSubstr("Exit status:"));
    // The line breaks are part of the expected text, so wrapping the help differently fails this
    // test.
    EXPECT_THAT(
        help.out,
        HasSubstr("y for Yes, n for\nNo, c for Cancel. The question whether to overwrite a page also takes a for Yes\nto all"));
    EXPECT_THAT(help.out, HasSubstr("s for No to all"));

    const auto version = run({"-V"});
    EXPECT_EQ(version.exitStatus, 0);
    // SCRIVLET_VERSION has to be a string literal, as it is joined to its neighbours by the
    // compiler.
    EXPECT_EQ(version.out, "scrivlet-make (Scrivlet) " SCRIVLET_VERSION "\n");
}

} // namespace
