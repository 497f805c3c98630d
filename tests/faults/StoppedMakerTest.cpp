// The input that once cost the user work, through scrivlet-make as a user runs it: each must end in
// a clear message and the exit status the help names, and every earlier file must be left whole.
#include "FolderSnapshot.h"
#include "Pictures.h"
#include "RunProcess.h"
#include "TempDir.h"
#include "TerminalMaker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace scrivlet;
using scrivlet::test::TempDir;
using testing::HasSubstr;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// The opening of an index page from an earlier make. With it at out/index.htm the maker asks first
// about an existing page, not about the index.
const std::string ourIndex = "<Html><Body bgcolor=\"#008000\">\r\n<div align=\"center\">an earlier make's index";

// Each test gets a fresh folder that is also the maker's working folder, so arguments can be
// relative while the expected messages spell out full paths through dir.
class StoppedMaker : public testing::Test {
protected:
    // The temporary folder has to exist before a run is pointed at it.
    StoppedMaker() { fs::create_directory(dir / "tmp"); }

    test::ProcessResult run(const std::vector<std::string>& arguments)
    {
        // No input is passed along, so a question can only be settled by options such as --no or
        // -y.
        return test::runProcess(SCRIVLET_MAKE_PATH, arguments, dir.path(), dir / "tmp");
    }

    // Everything below the test's folder but the maker's temporary folder.
    test::FolderSnapshot files() const
    {
        auto all = test::snapshot(dir.path());
        // This is a match on the start of the name, so it drops "tmp" and "tmp/x" but also
        // "tmpnotes"; a file a test wants watched must not begin with "tmp".
        std::erase_if(all, [](const auto& entry) { return entry.first.starts_with("tmp"); });
        return all;
    }

    TempDir dir;
};

// The save folder "link" is "book" under another name, so the index page link/index.htm would land
// on the source book/index.htm itself.
TEST_F(StoppedMaker, SaveFolderReachedThroughALinkHoldingASourceIsAskedAbout)
{
    dir.write("book/index.htm", "<html><body>The user's own page</body></html>");
    fs::create_directory_symlink(dir / "book", dir / "link");
    const auto before = files();

    const auto unanswered = run({"-o", "link", "book/index.htm"});
    const auto declined = run({"--no", "-o", "link", "book/index.htm"});

    EXPECT_EQ(unanswered.exitStatus, 3);
    // The / binds tighter than the +, so the literal after it holds both the end of the path and
    // the rest of the message.
    EXPECT_THAT(unanswered.err, HasSubstr("The location you selected:\n " + dir / "link/ \n is already Contained file(s)"));
    // The question names the source by its own path, not by the one through the link.
    EXPECT_THAT(unanswered.err, HasSubstr("stopped at this question about " + dir / "book/index.htm"));
    EXPECT_EQ(declined.exitStatus, 3);
    // One comparison after both runs covers the unanswered and the declined make.
    EXPECT_EQ(files(), before);
}

// The name "out" is taken, but by a link to a plain file, so neither the folder nor a page inside
// it can be made.
TEST_F(StoppedMaker, SaveFolderThatIsALinkToAFileMakesNothing)
{
    dir.write("a.txt", "A");
    // The path that write gives back becomes the link's target.
    fs::create_symlink(dir.write("notes.txt", "the user's notes"), dir / "out");
    const auto before = files();

    const auto result = run({"-o", "out", "a.txt"});

    EXPECT_EQ(result.exitStatus, 1);
    // The system's reason for the failed folder is left open here; only the page's reason below is
    // pinned.
    EXPECT_THAT(result.err, testing::StartsWith("scrivlet-make: No page was made:\n" + dir / "out/: cannot create the folder: "));
    EXPECT_THAT(result.err, HasSubstr(dir / "out/MyEBook0.HTM: cannot write the page: Not a directory\n"));
    EXPECT_EQ(files(), before);
}

TEST_F(StoppedMaker, NamesLeadingOutOfTheSaveFolderAreRefused)
{
    // Each row pairs an option with the whole complaint it must bring, for a name holding "/" and
    // for a name that is only dots.
    const std::pair<std::string, std::string> rows[] = {
        {"--lead-name=../x",
         "the lead name \"../x\" cannot be used: it holds \"/\", which would put files outside the save folder."},
        {"--lead-name=..", "the lead name \"..\" cannot be used: \".\" and \"..\" stand for folders, not files."},
        {"--index-file=../../x.htm",
         "the index file name \"../../x.htm\" cannot be used: it holds \"/\", which would put files outside the save folder."},
        {"--index-file=.", "the index file name \".\" cannot be used: \".\" and \"..\" stand for folders, not files."},
    };
    dir.write("a.txt", "A");
    const auto before = files();
    for (const auto& [option, message] : rows) {
        // With -y no question can be what stops the make, so the refusal must come from the name
        // alone.
        const auto result = run({"-y", "-o", "book/out", option, "a.txt"});
        EXPECT_EQ(result.exitStatus, 2) << option;
        // Comparing the whole of standard error also rules out any further message.
        EXPECT_EQ(result.err, "scrivlet-make: The eBook was not made: " + message + "\n");
        EXPECT_EQ(files(), before) << option << ": nothing written, the save folder not even created";
    }
}

TEST_F(StoppedMaker, StopAtTheFirstQuestionKeepsTheIndexThatWasThere)
{
    dir.write("a.txt", "A");
    // The only source would become MyEBook0.HTM, so this old page brings the question before any
    // page is written.
    dir.write("out/MyEBook0.HTM", "old page");
    dir.write("out/index.htm", ourIndex);
    const auto before = files();

    const auto result = run({"-o", "out", "a.txt"});

    EXPECT_EQ(result.exitStatus, 3);
    // The outcome goes to standard output, while the tests above find the questions on standard
    // error.
    EXPECT_EQ(result.out, "The make was cancelled. The index page " + dir / "out/index.htm was left as it was.\n");
    EXPECT_EQ(files(), before);
}

TEST_F(StoppedMaker, IndexPageMadeBySomeoneElseIsReplacedOnlyWhenTheUserSaysSo)
{
    dir.write("a.txt", "A");
    // No page exists in the save folder yet, so this foreign index is the only thing to ask about.
    dir.write("out/index.htm", "<!DOCTYPE html><title>My contents</title>");
    const auto before = files();

    const auto unanswered = run({"-o", "out", "a.txt"});
    const auto declined = run({"-n", "-o", "out", "a.txt"});

    EXPECT_EQ(unanswered.exitStatus, 3);
    EXPECT_THAT(unanswered.err, HasSubstr("The file " + dir / "out/index.htm is not an index page that Scrivlet made.\n"));
    EXPECT_EQ(declined.exitStatus, 3);
    EXPECT_EQ(files(), before);

    const auto accepted = run({"-y", "-q", "-o", "out", "a.txt"});
    EXPECT_EQ(accepted.exitStatus, 0) << accepted.err;
    // The link text "A" comes from the text of a.txt, which shows that the index was really
    // written anew.
    EXPECT_THAT(test::readBytes(dir / "out/index.htm"), HasSubstr(">A</Font>"));
}

TEST_F(StoppedMaker, PicturesThatAreNoneAreRefusedBeforeAnythingIsWritten)
{
    fs::create_directory(dir / "folder.png");
    dir.write("empty.png", "");
    dir.write("words.png", "These are words.\r\n");
    dir.write("a.txt", "A");
    // Each row is a picture name with its reason; missing.png is deliberately never created, and
    // the other three exist but hold no picture.
    const std::pair<std::string, std::string> rows[] = {
        {"folder.png", "Is a directory"},
        {"missing.png", "No such file or directory"},
        {"empty.png", "the file is empty"},
        {"words.png", "it is not a picture that can be read (unknown image type)"},
    };
    const auto before = files();
    for (const auto& [name, reason] : rows) {
        // The save folder does not exist beforehand, so creating it would already break the
        // comparison below.
        const auto result = run({"-o", "out", "--picture", name + ",TopLeft", "a.txt"});
        EXPECT_EQ(result.exitStatus, 2) << name;
        EXPECT_EQ(result.err,
                  "scrivlet-make: option '--picture': cannot read the picture " + dir / name + ": " + reason
                      + "\nTry 'scrivlet-make --help' for more information.\n");
        EXPECT_EQ(files(), before) << name;
    }
}

// At the terminal: Ctrl+C at the overwrite question cancels the make as c would, and the index is
// the earlier one, or a whole one listing the pages made before.
TEST_F(StoppedMaker, CtrlCAtTheTerminalCancelsAndLeavesAWholeIndex)
{
    for (const bool earlierIndex : {false, true}) {
        // Each pass needs its own folder, because the first leaves a new page and an index that
        // would change what the second finds.
        TempDir each;
        fs::create_directory(each / "tmp");
        each.write("a.txt", "Alpha");
        each.write("b.txt", "Beta");
        // Only the second page exists, so a.txt is made without a question and the interrupt
        // arrives at b.txt, with one page already done.
        each.write("out/MyEBook1.HTM", "old page");
        if (earlierIndex)
            each.write("out/index.htm", ourIndex);

        const test::TerminalRun run = test::runOnTerminal(SCRIVLET_MAKE_PATH, {"-o", "out", "a.txt", "b.txt"}, each.path(),
                                                          each / "tmp", {"already exist,overwrite it? [y/n/a/s/c] "}, {"\x03"});

        // A status of 3, not -1, means the maker exited by itself and was not killed by the
        // interrupt.
        EXPECT_EQ(run.exitStatus, 3) << run.output;
        EXPECT_EQ(test::readBytes(each / "out/MyEBook1.HTM"), "old page");
        EXPECT_THAT(test::readBytes(each / "out/MyEBook0.HTM"), HasSubstr(">Alpha</font>"));
        const std::string index = test::readBytes(each / "out/index.htm");
        if (earlierIndex) {
            EXPECT_EQ(index, ourIndex);
            EXPECT_THAT(run.output,
                        HasSubstr("The make was cancelled. The index page " + each / "out/index.htm was left as it was."));
        } else {
            // Alpha's entry is followed directly by the closing tags, so the index is complete and
            // does not list Beta.
            EXPECT_THAT(index, HasSubstr(">Alpha</Font></a><br><p></div></body></html>"));
            EXPECT_THAT(
                run.output,
                HasSubstr("The make was cancelled. The index page " + each / "out/index.htm lists the pages made before it."));
        }
    }
}

TEST_F(StoppedMaker, YesToAllAtTheTerminalIsAskedOnce)
{
    // Each source holds its own name as text, which lets the last check tell whose page it reads.
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        dir.write(name, name);
    for (const char* name : {"out/MyEBook0.HTM", "out/MyEBook1.HTM", "out/MyEBook2.HTM"})
        dir.write(name, "old page");

    // The answer "a" needs its line end to reach the program, unlike Ctrl+C. Only one answer is
    // supplied, so a second question would be left waiting until the deadline.
    const test::TerminalRun run = test::runOnTerminal(SCRIVLET_MAKE_PATH, {"-o", "out", "a.txt", "b.txt", "c.txt"}, dir.path(),
                                                      dir / "tmp", {"[y/n/a/s/c] "}, {"a\n"});

    EXPECT_EQ(run.exitStatus, 0) << run.output;
    // The first and the last place of the prompt are the same when it was shown once.
    EXPECT_EQ(run.output.find("[y/n/a/s/c]"), run.output.rfind("[y/n/a/s/c]")) << "one question only";
    // The terminal turns each line feed the maker writes into CR LF.
    EXPECT_THAT(run.output, HasSubstr("Finish made eBook.\r\nIts index page is " + dir / "out/index.htm"));
    // The third page is checked because it shows that the one answer held to the end.
    EXPECT_THAT(test::readBytes(dir / "out/MyEBook2.HTM"), HasSubstr(">c.txt</font>"));
}

} // namespace
