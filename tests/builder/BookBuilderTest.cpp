#include "BookBuilder.h"

#include "IndexPageWriter.h"
#include "PageRenderer.h"
#include "ScriptedHost.h"
#include "StringTable.h"
#include "TempDir.h"
#include "TextNormaliser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace scrivlet;
using scrivlet::test::ScriptedHost;
using scrivlet::test::TempDir;
using testing::ElementsAre;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class BookBuilderTest : public testing::Test {
protected:
    BookBuilderTest() : host(dir / "tmp/") { fs::create_directory(dir / "tmp"); }

    MakeReport make() { return BookBuilder(host).make(settings); }

    std::string source(const std::string& name, const std::string& bytes) { return dir.write("src/" + name, bytes); }

    std::string saved(const std::string& name) const { return test::readBytes(dir / "out/" + name); }

    std::vector<std::string> savedFiles() const { return filesIn(dir / "out"); }

    // The page that a source whose normalised text is 'text' and title 'title' becomes.
    std::string page(std::string_view title, std::string_view text, SourceKind kind = SourceKind::PlainText) const
    {
        return renderPage(settings, title, text, kind);
    }

    TempDir dir;
    ScriptedHost host;
    BookSettings settings;
};

TEST_F(BookBuilderTest, NoSaveFolderIsRefusedBeforeAnythingElse)
{
    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Refused);
    EXPECT_THAT(host.calls(), ElementsAre("show 8004 Ok Error MainWindow -> Ok"));
    EXPECT_EQ(host.messages()[0].text, "you have not specify a location to save files.");
}

TEST_F(BookBuilderTest, NoSourcesAreRefusedWithNothingCreated)
{
    settings.saveFolder = dir / "out";

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Refused);
    EXPECT_THAT(host.calls(), ElementsAre("show 8005 Ok Error MainWindow -> Ok"));
    EXPECT_EQ(host.messages()[0].text, "There have no file(s) selected to make yet.");
    EXPECT_EQ(settings.saveFolder, dir / "out");
    EXPECT_FALSE(test::exists(dir / "out"));
}

TEST_F(BookBuilderTest, BlankSaveFolderIsNotEmpty)
{
    settings.sourceFiles = {source("a.txt", "x")};
    settings.saveFolder = dir / "  ";

    EXPECT_EQ(make().end, MakeEnd::Finished);
    EXPECT_TRUE(fs::is_directory(dir / "  "));
}

TEST_F(BookBuilderTest, SaveFolderGainsOneTrailingSeparator)
{
    settings.sourceFiles = {source("a.txt", "x")};
    for (const std::string& given : {dir / "out", dir / "out/"}) {
        settings.saveFolder = given;
        make();
        EXPECT_EQ(settings.saveFolder, dir / "out/");
    }
}

TEST_F(BookBuilderTest, DecliningTheFolderQuestionLeavesOnlyTheCreatedFolder)
{
    settings.saveFolder = dir / "a/b/c";
    const std::string inFolder = dir.write("a/b/c/x.txt", "x");
    settings.sourceFiles = {source("first.txt", "1"), inFolder, dir.write("a/b/c/y.txt", "y")};
    host.answer(StringKey::FolderHoldsSources, MessageAnswer::No);

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Declined);
    EXPECT_THAT(host.calls(), ElementsAre("temporaryFolder", "show 8010 YesNo Question MainWindow -> No"));
    EXPECT_EQ(host.messages()[0].text, "The location you selected:\n " + dir / "a/b/c/"
                                           + " \n is already Contained file(s) you selected.\n"
                                             "This may overwrite original file(s)!\nDo you want to continue?");
    EXPECT_EQ(host.messages()[0].subject, inFolder);
    EXPECT_EQ(settings.saveFolder, dir / "a/b/c/");
    EXPECT_THAT(filesIn(dir / "a/b/c"), ElementsAre("x.txt", "y.txt"));
}

TEST_F(BookBuilderTest, FolderQuestionComparesTheFolderByteForByte)
{
    settings.saveFolder = dir / "out";
    dir.write("Out/a.txt", "a");
    settings.sourceFiles = {dir / "Out/a.txt", dir / "out/sub/b.txt"};

    make();

    EXPECT_THAT(host.messageKeys(), testing::Not(testing::Contains(StringKey::FolderHoldsSources)));
}

TEST_F(BookBuilderTest, FinishedMakeWritesEveryFileAndReportsInOrder)
{
    settings.saveFolder = dir / "out";
    const std::string picture = dir.write("pics/cat.jpg", std::string("\xFF\xD8\0jpeg", 7));
    settings.pictureIncludes = {{picture, PicturePlacement::TopCenter, 10, 20}};
    const std::string first = source("one.txt", "One\r\nalpha beta\r\ngamma\r\n");
    const std::string second = source("two.htm", "<html><title>Two</title><body>\r\nbody text");
    settings.sourceFiles = {first, second};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Finished);
    EXPECT_EQ(report.pagesMade, 2);
    EXPECT_THAT(report.problems, IsEmpty());
    const std::string out = dir / "out/";
    EXPECT_THAT(host.calls(),
                ElementsAre("temporaryFolder", "start 5", "stage 8011", "detail Passing " + picture, "advance", "pump", "stage 8012",
                            "detail Passing...", "pump", "stage 8013", "detail Passing " + first, "advance", "pump", "stage 8014",
                            "detail Passing " + first + " to " + out + "MyEBook0.HTM", "advance", "pump", "stage 8013",
                            "detail Passing " + second, "advance", "pump", "stage 8014",
                            "detail Passing " + second + " to " + out + "MyEBook1.HTM", "advance", "pump", "stage 8015",
                            "detail Passing...", "pump", "close", "show 8016 Ok Information MainWindow -> Ok"));
    EXPECT_EQ(host.messages().back().text, "Finish made eBook.");
    EXPECT_THAT(savedFiles(), ElementsAre("MyEBook0.HTM", "MyEBook1.HTM", "cat.jpg", "index.htm"));
    EXPECT_EQ(saved("cat.jpg"), std::string("\xFF\xD8\0jpeg", 7));
    EXPECT_EQ(saved("MyEBook0.HTM"), page("One", "One alpha beta gamma\r\n"));
    EXPECT_EQ(saved("MyEBook1.HTM"), page("Two", "Two body text", SourceKind::Html));
    EXPECT_EQ(saved("index.htm"),
        indexHead(settings) + indexEntry(settings, 0, "One") + indexEntry(settings, 1, "Two") + "</div></body></html>");
    EXPECT_EQ(test::readBytes(dir / "tmp/TempText.txt"), "Two body text") << "the last source's text stays behind";
}

TEST_F(BookBuilderTest, PlainTextWithoutANameEndingShowsItsMarkupAndBinaryIsSkipped)
{
    settings.saveFolder = dir / "out";
    const std::string readme = source("README", "<me@example.org> & co\nRead me <script>\n");
    const std::string binary = source("program",
        std::string("\x7F"
                    "ELF\0\0\x01",
            7));
    settings.sourceFiles = {binary, readme};

    const MakeReport report = make();

    EXPECT_EQ(report.pagesMade, 1);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].path, binary);
    EXPECT_THAT(report.problems[0].what, testing::HasSubstr("not a text file"));
    const std::string title = "&lt;me@example.org&gt; &amp; co";
    EXPECT_EQ(saved("MyEBook0.HTM"), page(title, "<me@example.org> & co Read me <script>\r\n"));
    EXPECT_THAT(saved("MyEBook0.HTM"), testing::HasSubstr("&lt;me@example.org&gt; &amp; co Read me &lt;script&gt;<br></font>"));
    EXPECT_EQ(saved("index.htm"), indexHead(settings) + indexEntry(settings, 0, title) + "</div></body></html>");
    EXPECT_EQ(test::readBytes(dir / "tmp/TempText.txt"), "<me@example.org> & co Read me <script>\r\n");
}

TEST_F(BookBuilderTest, NoToAnOverwriteQuestionSkipsTheSourceAndAsksAgainForTheNext)
{
    settings.saveFolder = dir / "out";
    dir.write("out/MyEBook0.HTM", "old page");
    settings.sourceFiles = {source("a.txt", "A"), source("b.txt", "B")};
    host.answer(StringKey::PageExists, MessageAnswer::No);
    host.answer(StringKey::PageExists, MessageAnswer::Yes);

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Finished);
    const std::string pagePath = dir / "out/MyEBook0.HTM";
    ASSERT_THAT(host.messageKeys(), ElementsAre(StringKey::PageExists, StringKey::PageExists, StringKey::FinishedBook));
    EXPECT_EQ(host.messages()[0].text, "File " + pagePath + " already exist,overwrite it?");
    EXPECT_EQ(host.messages()[0].owner, MessageOwner::ProgressWindow);
    EXPECT_EQ(host.messages()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(host.messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(host.messages()[1].subject, pagePath);
    EXPECT_EQ(saved("MyEBook0.HTM"), page("B", "B"));
    EXPECT_EQ(saved("index.htm"), indexHead(settings) + indexEntry(settings, 0, "B") + "</div></body></html>");
    EXPECT_EQ(std::count(host.calls().begin(), host.calls().end(), "advance"), 2) << "the skipped source takes no step";
}

TEST_F(BookBuilderTest, SourceIsReadAsItIsOnceTheOverwriteQuestionIsAnswered)
{
    settings.saveFolder = dir / "out";
    dir.write("out/MyEBook1.HTM", "old page");
    settings.sourceFiles = {source("a.txt", "A"), source("b.txt", "before the question")};
    host.whileAsking([this](const Message&) { source("b.txt", "after the question"); });

    EXPECT_EQ(make().end, MakeEnd::Finished);

    EXPECT_EQ(saved("MyEBook1.HTM"), page("after the question", "after the question"));
}

// The next source is read while a page is written; one that an earlier page of the same make
// rewrites must wait for that page, or makes of the same list give different books.
TEST_F(BookBuilderTest, SourceThatAnEarlierPageRewritesIsReadOnceThatPageIsWritten)
{
    settings.saveFolder = dir / "out";
    // A long first page, so that its writing takes a while and a read ahead would see the old file.
    std::string longText = "First\r\n";
    while (longText.size() < (1u << 20))
        longText += "a line of the first source\r\n";
    settings.sourceFiles = {source("first.txt", longText), dir / "out/MyEBook0.HTM"};
    const PreparedSource first = prepareSourceBytes(settings, longText, "first.txt");
    const std::string firstPage = page(first.result.title, first.text);
    const PreparedSource second = prepareSourceBytes(settings, firstPage, "MyEBook0.HTM");
    ASSERT_EQ(second.result.kind, SourceKind::Html) << "the first page passes as HTML";
    const std::string secondPage = page(second.result.title, second.text, SourceKind::Html);

    for (int run = 0; run < 20; ++run) {
        fs::remove_all(dir / "out");
        dir.write("out/MyEBook0.HTM", "an old page without a body tag");
        ScriptedHost runHost(dir / "tmp/"); // Yes to both questions: the sources' folder, the overwrite

        const MakeReport report = BookBuilder(runHost).make(settings);

        ASSERT_EQ(report.end, MakeEnd::Finished) << "run " << run << ": " << describeProblems(report.problems);
        ASSERT_THAT(runHost.messageKeys(),
                    ElementsAre(StringKey::FolderHoldsSources, StringKey::PageExists, StringKey::FinishedBook))
            << "run " << run;
        ASSERT_EQ(saved("MyEBook0.HTM"), firstPage) << "run " << run;
        ASSERT_EQ(saved("MyEBook1.HTM"), secondPage) << "run " << run << ": the second page shows the first as rewritten";
        ASSERT_EQ(saved("index.htm"), indexHead(settings) + indexEntry(settings, 0, first.result.title)
                                          + indexEntry(settings, 1, second.result.title) + "</div></body></html>")
            << "run " << run;
    }
}

TEST_F(BookBuilderTest, CancelAtTheFirstOverwriteQuestionKeepsPicturesAndTheIndexHead)
{
    settings.saveFolder = dir / "out";
    dir.write("out/MyEBook0.HTM", "old page");
    settings.pictureIncludes = {{dir.write("p.gif", "GIF"), PicturePlacement::TopLeft, 0, 0}};
    settings.sourceFiles = {source("a.txt", "A")};
    host.answer(StringKey::PageExists, MessageAnswer::Cancel);

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Cancelled);
    EXPECT_EQ(host.calls().back(), "close");
    EXPECT_THAT(host.messageKeys(), ElementsAre(StringKey::PageExists));
    EXPECT_EQ(saved("p.gif"), "GIF");
    EXPECT_EQ(saved("index.htm"), indexHead(settings));
    EXPECT_EQ(saved("MyEBook0.HTM"), "old page");
}

TEST_F(BookBuilderTest, PicturesAreCopiedWholeAndTheLaterOfTwoNamesakesWins)
{
    settings.saveFolder = dir / "out";
    settings.pictureIncludes = {{dir.write("a/pic.jpg", "first"), PicturePlacement::TopLeft, 0, 0},
                                {dir.write("b/pic.jpg", "second"), PicturePlacement::BottomLeft, 0, 0},
                                {dir.write("out/own.png", "already here"), PicturePlacement::TopRight, 0, 0}};
    settings.sourceFiles = {source("a.txt", "A")};

    EXPECT_EQ(make().end, MakeEnd::Finished);

    EXPECT_EQ(saved("pic.jpg"), "second");
    EXPECT_EQ(saved("own.png"), "already here");
}

TEST_F(BookBuilderTest, ProblemsAreCollectedAndReportedInPlaceOfSuccess)
{
    settings.saveFolder = dir / "out";
    fs::create_directory(dir / "folder.jpg");
    settings.pictureIncludes = {{dir / "missing.jpg", PicturePlacement::TopLeft, 0, 0},
                                {dir / "folder.jpg", PicturePlacement::TopLeft, 0, 0},
                                {dir.write("ok.jpg", "ok"), PicturePlacement::TopLeft, 0, 0}};
    const std::string refused = source("refused.htm", "<p>no body here</p>");
    const std::string missing = dir / "src/missing.txt";
    settings.sourceFiles = {refused, source("a.txt", "A"), missing, source("b.txt", "B")};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::FinishedWithProblems);
    EXPECT_EQ(report.pagesMade, 2);
    ASSERT_EQ(report.problems.size(), 4u);
    EXPECT_EQ(report.problems[0].path, dir / "missing.jpg");
    EXPECT_EQ(report.problems[1].path, dir / "folder.jpg");
    EXPECT_EQ(report.problems[2].path, refused);
    EXPECT_EQ(report.problems[3].path, missing);
    EXPECT_THAT(report.problems[3].what, testing::HasSubstr("No such file or directory"));
    EXPECT_THAT(savedFiles(), ElementsAre("MyEBook0.HTM", "MyEBook1.HTM", "index.htm", "ok.jpg"))
        << "no copy for an unreadable picture, no page number for a skipped source";
    EXPECT_EQ(saved("MyEBook1.HTM"), page("B", "B"));
    EXPECT_EQ(saved("index.htm"), indexHead(settings) + indexEntry(settings, 0, "A") + indexEntry(settings, 1, "B")
                                      + "</div></body></html>");
    const Message& last = host.messages().back();
    EXPECT_EQ(last.key, StringKey::FinishedWithProblems);
    EXPECT_EQ(last.icon, MessageIcon::Warning);
    EXPECT_EQ(last.text, "The eBook was made, but not everything went into it:\n" + describeProblems(report.problems));
}

TEST_F(BookBuilderTest, UnwritableSaveFolderIsReportedFileByFile)
{
    dir.write("out", "a file where the folder should be");
    settings.saveFolder = dir / "out";
    settings.sourceFiles = {source("a.txt", "A")};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::FinishedWithProblems);
    std::vector<std::string> paths;
    for (const MakeProblem& problem : report.problems)
        paths.push_back(problem.path);
    EXPECT_THAT(paths, ElementsAre(dir / "out/", dir / "out/index.htm", dir / "out/MyEBook0.HTM"));
    EXPECT_EQ(test::readBytes(dir / "out"), "a file where the folder should be");
}

TEST_F(BookBuilderTest, UnusableTemporaryFolderChangesNothing)
{
    settings.saveFolder = dir / "out";
    settings.sourceFiles = {source("a.txt", "A")};
    host.refuseTemporaryFolder("/tmp/scrivlet-0: it belongs to another user");

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Failed);
    EXPECT_THAT(host.calls(), ElementsAre("temporaryFolder", "show 8022 Ok Error MainWindow -> Ok"));
    EXPECT_EQ(host.messages()[0].text,
              "The eBook was not made: the temporary folder cannot be used.\n/tmp/scrivlet-0: it belongs to another user");
    EXPECT_FALSE(test::exists(dir / "out"));
}

TEST_F(BookBuilderTest, EmptyLeadNameNumbersPagesAndUntitledEntriesAlone)
{
    settings.saveFolder = dir / "out";
    settings.leadName = "";
    settings.sourceFiles = {source("a.txt", ""), source("b.txt", "\r\n\r\n")};

    EXPECT_EQ(make().end, MakeEnd::Finished);

    EXPECT_THAT(savedFiles(), ElementsAre("0.HTM", "1.HTM", "index.htm"));
    EXPECT_EQ(saved("index.htm"), indexHead(settings) + indexEntry(settings, 0, "0") + indexEntry(settings, 1, "1")
                                      + "</div></body></html>");
    EXPECT_EQ(saved("0.HTM"), page("", "")) << "the page keeps its empty heading";
}

} // namespace
