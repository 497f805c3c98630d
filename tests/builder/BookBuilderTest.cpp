/*
 * Runs whole makes of a book on real files in a temporary folder, with a scripted host in place of
 * the user and the progress window. A test fills the settings, queues answers or a stop on the
 * host, runs the make, and then compares the report, the host's recorded calls and messages, and
 * the files left in the save folder. Expected pages come from renderPage and expected index pages
 * from indexHead and indexEntry, so what is checked is which title and text reach which file, not
 * the markup itself. A make also changes the settings it is given, and some tests look at that.
 */
#include "builder/BookBuilder.h"

#include "Pictures.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "builder/IndexPageWriter.h"
#include "builder/StreamedPage.h"
#include "builder/StringTable.h"
#include "engine/PageRenderer.h"
#include "engine/TextNormaliser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace scrivlet;
using scrivlet::test::ScriptedHost;
using scrivlet::test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// The order in which a folder is listed is unspecified, so the names are sorted to let ElementsAre
// compare them. The sort is by byte value, which puts capitals first: MyEBook0.HTM comes before
// cat.gif and index.htm.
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
    // The host is given the path before the folder exists, so the folder is created in the body,
    // ahead of any make.
    BookBuilderTest() : host(dir / "tmp/") { fs::create_directory(dir / "tmp"); }

    // Takes a new builder for each make but passes on the fixture's own settings: what a make
    // changes there, such as the ending of the save folder, is still in place for the next one.
    MakeReport make() { return BookBuilder(host).make(settings); }

    // Gives the path written, ready for sourceFiles. The same name written again replaces the
    // content, which one test uses to change a source in the middle of a make.
    std::string source(const std::string& name, const std::string& bytes) { return dir.write("src/" + name, bytes); }

    std::string saved(const std::string& name) const { return test::readBytes(dir / "out/" + name); }

    std::vector<std::string> savedFiles() const { return filesIn(dir / "out"); }

    // The page that a source whose normalised text is 'text' and title 'title' becomes.
    std::string page(std::string_view title, std::string_view text, SourceKind kind = SourceKind::PlainText) const
    {
        // The current settings go into the page, so they must be those of the make it is compared
        // with. An HTML source has to be named as such, since plain text is assumed.
        return renderPage(settings, title, text, kind);
    }

    // host is built from a path in dir, so dir must stay declared before it.
    TempDir dir;
    ScriptedHost host;
    BookSettings settings;
};

// Neither a save folder nor a source is set, so this also fixes the order of the two checks:
// message 8004 comes, not 8005, and the temporary folder is not asked for.
TEST_F(BookBuilderTest, NoSaveFolderIsRefusedBeforeAnythingElse)
{
    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Refused);
    EXPECT_THAT(host.calls(), ElementsAre("show 8004 Ok Error MainWindow -> Ok"));
    EXPECT_EQ(host.messages()[0].text, "you have not specify a location to save files.");
}

// The refusal comes before the save folder is touched in either sense: the setting has not yet
// gained its trailing separator, and no folder is created.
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

// The folder's name is two spaces and has to be kept as given: trimmed, the path would lead to dir
// itself, and the folder looked for below would not exist.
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
    // The first path gains a separator; the second, which has one, does not gain another. The
    // second make finds the page of the first in place, but its report is not looked at.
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
    // The question comes after the temporary folder is obtained and before the progress window
    // starts, so a No leaves no window to close.
    EXPECT_THAT(host.calls(), ElementsAre("temporaryFolder", "show 8010 YesNo Question MainWindow -> No"));
    EXPECT_EQ(host.messages()[0].text,
              "The location you selected:\n " + dir / "a/b/c/"
                  + " \n is already Contained file(s) you selected.\n"
                    "This may overwrite original file(s)!\nDo you want to continue?");
    // The subject is the first source that lies in the save folder: first.txt is earlier in the
    // list but lies in src, and y.txt comes later.
    EXPECT_EQ(host.messages()[0].subject, inFolder);
    EXPECT_EQ(settings.saveFolder, dir / "a/b/c/");
    EXPECT_THAT(filesIn(dir / "a/b/c"), ElementsAre("x.txt", "y.txt"));
}

// Only a source directly in the save folder raises the question, and letter case counts: Out is
// not out, and out/sub is another folder. The file b.txt is never written, so its path alone is
// there to be judged.
TEST_F(BookBuilderTest, FolderQuestionIsNotAskedForSourcesInOtherFolders)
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
    const std::string picture = dir.write("pics/cat.gif", test::gifPicture(10, 20));
    settings.pictureIncludes = {{picture, PicturePlacement::TopCenter, 10, 20}};
    const std::string first = source("one.txt", "One\r\nalpha beta\r\ngamma\r\n");
    const std::string second = source("two.htm", "<html><title>Two</title><body>\r\nbody text");
    settings.sourceFiles = {first, second};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Finished);
    EXPECT_EQ(report.pagesMade, 2);
    EXPECT_THAT(report.problems, IsEmpty());
    const std::string out = dir / "out/";
    // The 5 in the start call is one step for the picture and two for each of the two sources, and
    // five advances follow. The index head (8012) and the index end (8015) pump without taking a
    // step. The window is closed before the closing message is shown.
    EXPECT_THAT(host.calls(),
                ElementsAre("temporaryFolder", "start 5", "stage 8011", "detail Passing " + picture, "advance", "pump",
                            "stage 8012", "detail Passing...", "pump", "stage 8013", "detail Passing " + first, "advance", "pump",
                            "stage 8014", "detail Passing " + first + " to " + out + "MyEBook0.HTM", "advance", "pump",
                            "stage 8013", "detail Passing " + second, "advance", "pump", "stage 8014",
                            "detail Passing " + second + " to " + out + "MyEBook1.HTM", "advance", "pump", "stage 8015",
                            "detail Passing...", "pump", "close", "show 8016 Ok Information MainWindow -> Ok"));
    EXPECT_EQ(host.messages().back().text, "Finish made eBook.\nIts index page is " + out + "index.htm");
    EXPECT_EQ(host.messages().back().subject, out + "index.htm");
    EXPECT_EQ(report.indexPath, out + "index.htm");
    EXPECT_THAT(savedFiles(), ElementsAre("MyEBook0.HTM", "MyEBook1.HTM", "cat.gif", "index.htm"));
    EXPECT_EQ(saved("cat.gif"), test::gifPicture(10, 20));
    // The first line serves as the title and also stays at the start of the text; the line breaks
    // between the lines become spaces.
    EXPECT_EQ(saved("MyEBook0.HTM"), page("One", "One alpha beta gamma\r\n"));
    EXPECT_EQ(saved("MyEBook1.HTM"), page("Two", "Two body text", SourceKind::Html));
    EXPECT_EQ(saved("index.htm"),
              indexHead(settings) + indexEntry(settings, 0, "One") + indexEntry(settings, 1, "Two") + "</div></body></html>");
    EXPECT_EQ(test::readBytes(dir / "tmp/TempText.txt"), "Two body text") << "the last source's text stays behind";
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
    EXPECT_TRUE(host.messages()[0].offersToAll);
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
    // The source is rewritten while the question is open. A make that read b.txt before asking
    // would write the old text, so the reading has to come after the answer. Only b.txt raises the
    // question, as only MyEBook1.HTM exists beforehand.
    host.whileAsking([this](const Message&) { source("b.txt", "after the question"); });

    EXPECT_EQ(make().end, MakeEnd::Finished);

    EXPECT_EQ(saved("MyEBook1.HTM"), page("after the question", "after the question"));
}

// One answer for all the overwrite questions: asked once, then every existing page is written, or kept.
TEST_F(BookBuilderTest, AnswerForAllIsAskedOnceAndHoldsForEveryLaterPage)
{
    // Both answers run in a folder and with a host of their own, so pages and messages from the
    // first round cannot reach the second.
    for (const MessageAnswer forAll : {MessageAnswer::YesToAll, MessageAnswer::NoToAll}) {
        TempDir each;
        ScriptedHost eachHost(each / "");
        settings.saveFolder = each / "out";
        for (const char* name : {"out/MyEBook0.HTM", "out/MyEBook1.HTM", "out/MyEBook2.HTM"})
            each.write(name, "old page");
        settings.sourceFiles = {each.write("a.txt", "A"), each.write("b.txt", "B"), each.write("c.txt", "C")};
        eachHost.answer(StringKey::PageExists, forAll);

        const MakeReport report = BookBuilder(eachHost).make(settings);

        // Two messages are the single question and the closing one. This is an ASSERT because both
        // are indexed below.
        ASSERT_EQ(eachHost.messages().size(), 2u);
        EXPECT_EQ(eachHost.messages()[0].key, StringKey::PageExists);
        if (forAll == MessageAnswer::YesToAll) {
            EXPECT_EQ(report.end, MakeEnd::Finished);
            EXPECT_EQ(report.pagesMade, 3);
            EXPECT_EQ(test::readBytes(each / "out/MyEBook2.HTM"), page("C", "C"));
        } else {
            const std::string out = each / "out/";
            EXPECT_EQ(report.end, MakeEnd::NothingMade);
            // MyEBook0.HTM is named for all three sources because a skipped source uses up no
            // number: b.txt and c.txt are tried against page 0 again, and the other two old pages
            // are never reached.
            EXPECT_EQ(eachHost.messages()[1].text,
                      "No page was made:\n" + each / "a.txt: skipped: its page " + out
                          + "MyEBook0.HTM is there already and was kept\n" + each / "b.txt: skipped: its page " + out
                          + "MyEBook0.HTM is there already and was kept\n" + each / "c.txt: skipped: its page " + out
                          + "MyEBook0.HTM is there already and was kept");
            EXPECT_EQ(test::readBytes(out + "MyEBook0.HTM"), "old page");
            EXPECT_FALSE(test::exists(out + "index.htm")) << "an index of no page is not written";
        }
    }
}

// A stop asked for at a pump (the progress window's Cancel button) ends the make after the page in hand.
TEST_F(BookBuilderTest, StopAskedForWhileAPageIsMadeEndsAfterThatPage)
{
    settings.saveFolder = dir / "out";
    settings.sourceFiles = {source("a.txt", "A"), source("b.txt", "B"), source("c.txt", "C")};
    host.cancelAtPump(3); // the index head's pump, then page 0's two: the stop comes while page 0 is written

    const MakeReport report = make();

    const std::string out = dir / "out/";
    EXPECT_EQ(report.end, MakeEnd::Cancelled);
    EXPECT_EQ(report.pagesMade, 1);
    EXPECT_THAT(savedFiles(), ElementsAre("MyEBook0.HTM", "index.htm"));
    // The index is still finished after a stop: it lists the one page made and has its closing
    // tags, so it can be opened as it is.
    EXPECT_EQ(saved("index.htm"), indexHead(settings) + indexEntry(settings, 0, "A") + "</div></body></html>");
    // The last call is the showing of the message, so the one before it proves that the progress
    // window was closed first.
    EXPECT_EQ(host.calls().end()[-2], "close");
    ASSERT_THAT(host.messageKeys(), ElementsAre(StringKey::CancelledWithIndex));
    EXPECT_EQ(host.messages()[0].text,
              "The make was cancelled. The index page " + out + "index.htm lists the pages made before it.");
    EXPECT_EQ(host.messages()[0].subject, out + "index.htm");
    EXPECT_EQ(report.indexPath, out + "index.htm");
}

TEST_F(BookBuilderTest, NormalisedTextFileHoldsTheLastSourceMadeHoweverTheMakeEnds)
{
    settings.saveFolder = dir / "out";
    const std::string normalisedPath = dir / "tmp/TempText.txt";
    settings.sourceFiles = {source("a.txt", "Alpha"), source("b.txt", "Beta"), dir / "src/missing.txt"};
    make();
    EXPECT_EQ(test::readBytes(normalisedPath), "Beta") << "a source that cannot be read leaves the one made before";

    // Without the old pages no overwrite question comes up, so the pumps are counted as in a first
    // make: one for the index head, one for reading a.txt, one for writing its page. The temporary
    // folder is kept, so Alpha must replace the Beta left there by the make above.
    fs::remove_all(dir / "out");
    settings.sourceFiles = {source("a.txt", "Alpha"), source("b.txt", "Beta"), source("c.txt", "Gamma")};
    ScriptedHost stopping(dir / "tmp/");
    stopping.cancelAtPump(3); // while page 0 is written
    EXPECT_EQ(BookBuilder(stopping).make(settings).end, MakeEnd::Cancelled);
    EXPECT_EQ(test::readBytes(normalisedPath), "Alpha") << "a cancelled make leaves the last page it made";
}

// The second source does not exist when the make starts; it is the file the make itself writes
// after a.txt. It must therefore be read only when its turn comes. By then the two lines are
// joined, so the title, taken from the first line, is the whole "Alpha line" and not "Alpha".
TEST_F(BookBuilderTest, NormalisedTextFileGivenAsASourceHoldsTheTextMadeBeforeIt)
{
    settings.saveFolder = dir / "out";
    const std::string normalisedPath = dir / "tmp/TempText.txt";
    settings.sourceFiles = {source("a.txt", "Alpha\r\nline"), normalisedPath};

    const MakeReport report = make();

    EXPECT_EQ(report.pagesMade, 2);
    EXPECT_EQ(saved("MyEBook1.HTM"), page("Alpha line", "Alpha line")) << "the text of a.txt, realigned";
}

TEST_F(BookBuilderTest, LargeTextSourcesAreStreamedToTheSamePagesAndText)
{
    // Hard-wrapped lines just over the size from which plain text is streamed; one of them in
    // windows-1252, which streaming gives up at its first accent and reads whole.
    std::string large = "Large\r\n";
    while (large.size() <= streamedSourceSize)
        large += "a line of some length & <words>,\r\nshorter,\r\n\r\n";
    settings.saveFolder = dir / "out";
    const std::string normalisedPath = dir / "tmp/TempText.txt";
    // The accent is the very last byte, so streaming can have gone through all the text before it
    // gives up. Nothing written by then may show in the page. The missing file stands last so that
    // page numbers and positions in whole agree for the first three.
    settings.sourceFiles = {source("large.txt", large), source("small.txt", "Small\r\ntext"),
                            source("latin.txt", large + "caf\xE9"), dir / "src/missing.txt"};
    // What reading whole gives is worked out before the make, as the yardstick for the streamed
    // pages.
    std::vector<PreparedSource> whole;
    for (const std::string& path : settings.sourceFiles)
        whole.push_back(prepareSource(settings, path));

    const MakeReport report = make();

    EXPECT_EQ(report.pagesMade, 3);
    for (int at = 0; at < 3; ++at) {
        const std::string expected = page(whole[at].result.title, whole[at].text);
        // The texts are compared inside EXPECT_TRUE so that a difference does not print two very
        // large strings.
        EXPECT_TRUE(saved("MyEBook" + std::to_string(at) + ".HTM") == expected) << "page " << at << " differs";
    }
    EXPECT_TRUE(test::readBytes(normalisedPath) == whole[2].text) << "the text of the last source made";

    // A streamed source that is the last one made leaves its text in the file.
    fs::remove_all(dir / "out");
    // The new order is small, large, missing. The large source is now the last one made, so its
    // text, whole[0], is what the file must hold. The list is copied from the old elements before
    // it is assigned, so it may refer to them.
    settings.sourceFiles = {settings.sourceFiles[1], settings.sourceFiles[0], settings.sourceFiles[3]};
    EXPECT_EQ(make().pagesMade, 2);
    EXPECT_TRUE(test::readBytes(normalisedPath) == whole[0].text);
}

TEST_F(BookBuilderTest, SvgAndWebpPicturesAreCopiedAndShown)
{
    // An SVG that leaves its size to the page is a picture all the same.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\"><circle r=\"4\"/></svg>";
    settings.saveFolder = dir / "out";
    settings.pictureIncludes = {{dir.write("logo.svg", svg), PicturePlacement::TopLeft, 40, 40},
                                {dir.write("photo.webp", test::webpPicture()), PicturePlacement::BottomRight, 3, 2}};
    settings.sourceFiles = {source("a.txt", "A")};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Finished);
    EXPECT_THAT(report.problems, IsEmpty());
    EXPECT_EQ(saved("logo.svg"), svg);
    EXPECT_EQ(saved("photo.webp"), test::webpPicture());
    const std::string madePage = saved("MyEBook0.HTM");
    EXPECT_EQ(madePage, page("A", "A"));
    // The size shown comes from the include, 40 by 40, and not from the file, whose width is 100%.
    // The placement at the left or the right becomes the align value.
    EXPECT_THAT(madePage, HasSubstr("<img src=\"logo.svg\" width=\"40\" Height=\"40\" align=\"Left\">"));
    EXPECT_THAT(madePage, HasSubstr("<img src=\"photo.webp\" width=\"3\" Height=\"2\" align=\"Right\">"));
}

TEST_F(BookBuilderTest, StopAskedForWhilePicturesAreCopiedMakesNoPage)
{
    settings.saveFolder = dir / "out";
    settings.pictureIncludes = {{dir.write("one.gif", test::gifPicture(1, 1)), PicturePlacement::TopLeft, 0, 0},
                                {dir.write("two.gif", test::gifPicture(2, 2)), PicturePlacement::TopLeft, 0, 0}};
    settings.sourceFiles = {source("a.txt", "A")};
    // The first pump follows the first picture, so the stop is seen before two.gif is copied and
    // before the index head is written. With no index there is no path to report, and the closing
    // message names the folder.
    host.cancelAtPump(1);

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Cancelled);
    EXPECT_THAT(savedFiles(), ElementsAre("one.gif")) << "the picture in hand is copied, and nothing after it";
    ASSERT_THAT(host.messageKeys(), ElementsAre(StringKey::CancelledBeforeAnyPage));
    EXPECT_EQ(host.messages()[0].text, "The make was cancelled before any page was made in " + dir / "out/");
    EXPECT_EQ(report.indexPath, "");
}

// The text ends at a byte 0, and the make says so: once a source, wherever the source is read.
TEST_F(BookBuilderTest, TextCutAtAByteZeroIsReported)
{
    settings.saveFolder = dir / "out";
    // The length is given because a string made from the literal alone would end at its first byte
    // 0. Title, the line break and kept take 5 + 2 + 4 bytes, so the cut is at byte 11, counted
    // from 0.
    const std::string cut = source("cut.txt", std::string("Title\r\nkept\0left out\0and this", 30));
    // The two zeros follow 6 + 4 + 7 bytes, so the cut is at byte 17, and the second zero adds no
    // problem of its own.
    const std::string html = source("cut.htm", std::string("<body>kept</body>\0\0left out", 28));
    settings.sourceFiles = {cut, source("whole.txt", "W"), html};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::FinishedWithProblems);
    EXPECT_EQ(report.pagesMade, 3);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].path, cut);
    EXPECT_EQ(report.problems[0].what, "the text after a byte 0 at byte 11 was left out");
    EXPECT_EQ(report.problems[1].path, html);
    EXPECT_EQ(report.problems[1].what, "the text after a byte 0 at byte 17 was left out");
    EXPECT_EQ(saved("MyEBook0.HTM"), page("Title", "Title kept"));
}

// The first source has four bytes and no body tag, the second does not exist. With nothing to
// list, no index is left either, though the save folder has been created: savedFiles could not
// list a missing one.
TEST_F(BookBuilderTest, EveryPageFailingSaysNoPageWasMade)
{
    settings.saveFolder = dir / "out";
    const std::string refused = source("refused.htm", "<p>x");
    const std::string missing = dir / "src/missing.txt";
    settings.sourceFiles = {refused, missing};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::NothingMade);
    EXPECT_EQ(report.pagesMade, 0);
    const Message& last = host.messages().back();
    EXPECT_EQ(last.key, StringKey::NoPageMade);
    EXPECT_EQ(last.icon, MessageIcon::Error);
    EXPECT_EQ(last.text,
              "No page was made:\n" + refused
                  + ": skipped: six bytes or fewer and no <body> tag, so it is not read as HTML (a name ending in .txt makes it "
                    "plain text)\n"
                  + missing + ": skipped: cannot read it: No such file or directory");
    EXPECT_THAT(savedFiles(), IsEmpty());
}

// Two pictures with one name share one copy, and the later include is what it holds; that is not
// counted as a problem. The third picture already lies in the save folder, so source and copy are
// the same file, and its content must survive the copying.
TEST_F(BookBuilderTest, PicturesAreCopiedWholeAndTheLaterOfTwoNamesakesWins)
{
    settings.saveFolder = dir / "out";
    settings.pictureIncludes
        = {{dir.write("a/pic.gif", test::gifPicture(1, 1, "first")), PicturePlacement::TopLeft, 0, 0},
           {dir.write("b/pic.gif", test::gifPicture(1, 1, "second")), PicturePlacement::BottomLeft, 0, 0},
           {dir.write("out/own.gif", test::gifPicture(1, 1, "already here")), PicturePlacement::TopRight, 0, 0}};
    settings.sourceFiles = {source("a.txt", "A")};

    EXPECT_EQ(make().end, MakeEnd::Finished);

    EXPECT_EQ(saved("pic.gif"), test::gifPicture(1, 1, "second"));
    EXPECT_EQ(saved("own.gif"), test::gifPicture(1, 1, "already here"));
}

TEST_F(BookBuilderTest, ProblemsAreCollectedAndReportedInPlaceOfSuccess)
{
    settings.saveFolder = dir / "out";
    fs::create_directory(dir / "folder.jpg");
    settings.pictureIncludes = {{dir / "missing.jpg", PicturePlacement::TopLeft, 0, 0},
                                {dir / "folder.jpg", PicturePlacement::TopLeft, 0, 0},
                                {dir.write("ok.gif", test::gifPicture(2, 2)), PicturePlacement::TopLeft, 0, 0}};
    const std::string refused = source("refused.htm", "<p>x");
    const std::string missing = dir / "src/missing.txt";
    settings.sourceFiles = {refused, source("a.txt", "A"), missing, source("b.txt", "B")};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::FinishedWithProblems);
    EXPECT_EQ(report.pagesMade, 2);
    // Problems stand in the order in which the make meets them, pictures before sources. The
    // sources that fail leave no gap in the numbers: a.txt becomes page 0 and b.txt page 1, though
    // it is fourth in the list.
    ASSERT_EQ(report.problems.size(), 4u);
    EXPECT_EQ(report.problems[0].path, dir / "missing.jpg");
    EXPECT_EQ(report.problems[1].path, dir / "folder.jpg");
    EXPECT_EQ(report.problems[2].path, refused);
    EXPECT_EQ(report.problems[3].path, missing);
    EXPECT_THAT(report.problems[3].what, testing::HasSubstr("No such file or directory"));
    EXPECT_THAT(savedFiles(), ElementsAre("MyEBook0.HTM", "MyEBook1.HTM", "index.htm", "ok.gif"))
        << "no copy for an unreadable picture, no page number for a skipped source";
    EXPECT_EQ(saved("MyEBook1.HTM"), page("B", "B"));
    EXPECT_EQ(saved("index.htm"),
              indexHead(settings) + indexEntry(settings, 0, "A") + indexEntry(settings, 1, "B") + "</div></body></html>");
    const Message& last = host.messages().back();
    EXPECT_EQ(last.key, StringKey::FinishedWithProblems);
    EXPECT_EQ(last.icon, MessageIcon::Warning);
    EXPECT_EQ(last.text,
              "The eBook was made, but not everything went into it:\n" + describeProblems(report.problems)
                  + "\nIts index page is " + dir / "out/index.htm");
}

// A plain file has the save folder's name, so the folder cannot be created. The make still goes on
// to the index and the page and reports a problem for each of the three paths, in that order.
TEST_F(BookBuilderTest, UnwritableSaveFolderIsReportedFileByFile)
{
    dir.write("out", "a file where the folder should be");
    settings.saveFolder = dir / "out";
    settings.sourceFiles = {source("a.txt", "A")};

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::NothingMade);
    std::vector<std::string> paths;
    for (const MakeProblem& problem : report.problems)
        paths.push_back(problem.path);
    EXPECT_THAT(paths, ElementsAre(dir / "out/", dir / "out/index.htm", dir / "out/MyEBook0.HTM"));
    EXPECT_EQ(test::readBytes(dir / "out"), "a file where the folder should be");
}

// The temporary folder is asked for before the save folder is created, so a refusal leaves nothing
// behind. It ends as Failed, apart from the Refused that unusable settings give, and the host's
// reason is carried into the message.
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

// An empty source and one of blank lines both give an empty title. The index needs something to
// show, so it falls back on the lead name and number, here just 0 and 1, while the heading in the
// page stays empty.
TEST_F(BookBuilderTest, EmptyLeadNameNumbersPagesAndUntitledEntriesAlone)
{
    settings.saveFolder = dir / "out";
    settings.leadName = "";
    settings.sourceFiles = {source("a.txt", ""), source("b.txt", "\r\n\r\n")};

    EXPECT_EQ(make().end, MakeEnd::Finished);

    EXPECT_THAT(savedFiles(), ElementsAre("0.HTM", "1.HTM", "index.htm"));
    EXPECT_EQ(saved("index.htm"),
              indexHead(settings) + indexEntry(settings, 0, "0") + indexEntry(settings, 1, "1") + "</div></body></html>");
    EXPECT_EQ(saved("0.HTM"), page("", "")) << "the page keeps its empty heading";
}

} // namespace
