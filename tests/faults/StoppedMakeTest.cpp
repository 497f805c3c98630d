// Input that once cost the user work, run in-process through a scripted host: a save folder that is
// reached through a link, names that lead out of the save folder, an index page made by someone
// else, a make cancelled or stopped part way, and pictures that are none. Each must end in a clear
// message, and every file that was there before must be left whole.
#include "builder/BookBuilder.h"

#include "FolderSnapshot.h"
#include "Pictures.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "builder/IndexPageWriter.h"
#include "builder/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace scrivlet;
using scrivlet::test::ScriptedHost;
using scrivlet::test::TempDir;
using testing::ElementsAre;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

const std::string tail = "</div></body></html>";

void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes have been handed
    // to the file when the function returns; binary mode keeps "\r\n" as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

class StoppedMake : public testing::Test {
protected:
    // The host is handed the path of the temporary folder before the folder is there; the body
    // creates it, ahead of any make. The save folder is named but not created, so tests can put a
    // folder, a link or nothing in its place.
    StoppedMake() : host(dir / "tmp/")
    {
        fs::create_directory(dir / "tmp");
        settings.saveFolder = dir / "out";
    }

    MakeReport make() { return BookBuilder(host).make(settings); }

    // Sources go under src/, outside the save folder, because a source inside the save folder
    // raises the FolderHoldsSources question and would change the messages a test expects.
    std::string source(const std::string& name, const std::string& bytes) { return dir.write("src/" + name, bytes); }

    // An index page as this program writes them, with one entry, to stand for an earlier make's.
    std::string earlierIndex() const { return indexHead(settings) + indexEntry(settings, 0, "Earlier") + tail; }

    // Has to stay above host: members are built in the order of declaration, and the constructor
    // uses dir to build host's path.
    TempDir dir;
    ScriptedHost host;
    BookSettings settings;
};

// A save folder reached through a link is the folder it leads to: the source in it is asked about,
// and then the page at its index's place, which this program did not make, is asked about too.
TEST_F(StoppedMake, SaveFolderReachedThroughALinkHoldingASourceIsAskedAbout)
{
    // Answering No to the first question ends the make after one message. Answering Yes leads on
    // to the index question, which is answered No, so both rounds end in Declined but with one and
    // two messages.
    for (const bool yesToTheFolder : {false, true}) {
        // These take the place of the fixture's folder and host, so each round starts with an
        // empty message list; settings is still the fixture's and is set anew below.
        TempDir each;
        ScriptedHost eachHost(each / "");
        const std::string ownPage = each.write("book/index.htm", "<html><body>The user's own page</body></html>");
        fs::create_directory_symlink(each / "book", each / "link");
        settings.saveFolder = each / "link";
        // The source is given by its real path and the save folder through the link, so comparing
        // the two texts would not show that one lies in the other; the link has to be resolved.
        settings.sourceFiles = {ownPage};
        eachHost.answer(StringKey::FolderHoldsSources, yesToTheFolder ? MessageAnswer::Yes : MessageAnswer::No);
        eachHost.answer(StringKey::IndexNotMadeHere, MessageAnswer::No);
        const auto before = test::snapshot(each.path());

        const MakeReport report = BookBuilder(eachHost).make(settings);

        EXPECT_EQ(report.end, MakeEnd::Declined);
        EXPECT_EQ(test::snapshot(each.path()), before) << "nothing written";
        ASSERT_EQ(eachHost.messages().size(), yesToTheFolder ? 2u : 1u);
        EXPECT_EQ(eachHost.messages()[0].key, StringKey::FolderHoldsSources);
        EXPECT_EQ(eachHost.messages()[0].subject, ownPage);
        EXPECT_THAT(eachHost.messages()[0].text, testing::StartsWith("The location you selected:\n " + each / "link/"));
        if (yesToTheFolder) {
            const Message& question = eachHost.messages()[1];
            EXPECT_EQ(question.text,
                      "The file " + each / "link/index.htm"
                          + " is not an index page that Scrivlet made.\nReplace it with this eBook's index page?");
            EXPECT_EQ(question.buttons, MessageButtons::YesNo);
            EXPECT_EQ(question.icon, MessageIcon::Question);
            EXPECT_EQ(question.subject, each / "link/index.htm");
        }
    }
}

TEST_F(StoppedMake, SaveFolderThatIsALinkToAFileMakesNothingAndKeepsTheFile)
{
    const std::string file = dir.write("notes.txt", "the user's notes");
    // The link's target is a plain file, so the save folder can be neither created nor entered;
    // the page's path then fails with "Not a directory".
    fs::create_symlink(file, dir / "out");
    settings.sourceFiles = {source("a.txt", "A")};
    const auto before = test::snapshot(dir.path());

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::NothingMade);
    EXPECT_THAT(test::lostOrChanged(before, test::snapshot(dir.path())), IsEmpty());
    const Message& closing = host.messages().back();
    EXPECT_EQ(closing.key, StringKey::NoPageMade);
    EXPECT_THAT(closing.text, testing::StartsWith("No page was made:\n" + dir / "out/: cannot create the folder: "));
    EXPECT_THAT(closing.text, testing::HasSubstr(dir / "out/MyEBook0.HTM: cannot write the page: Not a directory"));
}

// A name with a separator in it, or "." or "..", would write outside the save folder or onto it.
struct NameCase {
    std::string name;
    std::string leadName;
    std::string indexFileName;
    std::string message;
};

// StoppedMake already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in Test a second time.
class NameLeadingOut : public StoppedMake, public testing::WithParamInterface<NameCase> { };

TEST_P(NameLeadingOut, IsRefusedBeforeAnythingIsWritten)
{
    const NameCase& row = GetParam();
    settings.leadName = row.leadName;
    settings.indexFileName = row.indexFileName;
    settings.sourceFiles = {source("a.txt", "A")};
    const auto before = test::snapshot(dir.path());

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Refused);
    // calls() counts more than messages, but the refusal is itself one of the calls, so a size of
    // one leaves room for nothing else.
    ASSERT_EQ(host.calls().size(), 1u) << "no question, no progress, no temporary folder";
    EXPECT_EQ(host.messages()[0].text, row.message);
    EXPECT_EQ(host.messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(test::snapshot(dir.path()), before);
}

const std::string outside = "it holds \"/\", which would put files outside the save folder.";
const std::string dots = "\".\" and \"..\" stand for folders, not files.";

// Each row spoils one name and leaves the other usable, so the refusal can be traced to it.
// "pages/p" would stay below the save folder, yet is refused as well: the rule looks for the
// separator, not for where the path ends up.
INSTANTIATE_TEST_SUITE_P(
    StoppedMake, NameLeadingOut,
    testing::Values(
        NameCase{"leadParent", "../x", "index.htm", "The eBook was not made: the lead name \"../x\" cannot be used: " + outside},
        NameCase{"leadSubfolder", "pages/p", "index.htm",
                 "The eBook was not made: the lead name \"pages/p\" cannot be used: " + outside},
        NameCase{"leadDot", ".", "index.htm", "The eBook was not made: the lead name \".\" cannot be used: " + dots},
        NameCase{"leadDotDot", "..", "index.htm", "The eBook was not made: the lead name \"..\" cannot be used: " + dots},
        NameCase{"indexGrandparent", "MyEBook", "../../x.htm",
                 "The eBook was not made: the index file name \"../../x.htm\" cannot be used: " + outside},
        NameCase{"indexAbsolute", "MyEBook", "/tmp/x.htm",
                 "The eBook was not made: the index file name \"/tmp/x.htm\" cannot be used: " + outside},
        NameCase{"indexDot", "MyEBook", ".", "The eBook was not made: the index file name \".\" cannot be used: " + dots},
        NameCase{"indexDotDot", "MyEBook", "..", "The eBook was not made: the index file name \"..\" cannot be used: " + dots},
        NameCase{
            "indexEmpty", "MyEBook", "",
            "The eBook was not made: the index file name \"\" cannot be used: an empty name stands for the save folder itself."}),
    [](const testing::TestParamInfo<NameCase>& row) { return row.param.name; });

TEST_F(StoppedMake, IndexPageMadeBySomeoneElseIsReplacedOnlyOnYes)
{
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        TempDir each;
        ScriptedHost eachHost(each / "");
        settings.saveFolder = each / "out";
        // An HTML page not built with indexHead, to show that being HTML is not enough to be taken
        // for an earlier make's index.
        each.write("out/index.htm", "<!DOCTYPE html><html><title>My own contents</title>");
        // The source lies beside the save folder, not in it, so the index question is the first
        // message.
        settings.sourceFiles = {each.write("a.txt", "A")};
        eachHost.answer(StringKey::IndexNotMadeHere, answer);
        const auto before = test::snapshot(each.path());

        const MakeReport report = BookBuilder(eachHost).make(settings);

        ASSERT_FALSE(eachHost.messages().empty());
        EXPECT_EQ(eachHost.messages()[0].key, StringKey::IndexNotMadeHere);
        EXPECT_EQ(eachHost.messages()[0].text,
                  "The file "
                      + each
                          / "out/index.htm is not an index page that Scrivlet made.\nReplace it with this eBook's index page?");
        if (answer == MessageAnswer::No) {
            EXPECT_EQ(report.end, MakeEnd::Declined);
            EXPECT_EQ(test::snapshot(each.path()), before) << "nothing written";
        } else {
            EXPECT_EQ(report.end, MakeEnd::Finished);
            EXPECT_THAT(test::readBytes(each / "out/index.htm"), testing::EndsWith(">A</Font></a><br><p>" + tail));
        }
    }
}

// Cancel at an overwrite question: an index page that was there stays as it was; where there was
// none, the new one lists the pages made before the Cancel and is whole.
struct CancelCase {
    std::string name;
    bool atALaterQuestion;
    bool earlierIndex;
    StringKey expectedKey;
};

class CancelAtAQuestion : public StoppedMake, public testing::WithParamInterface<CancelCase> { };

TEST_P(CancelAtAQuestion, LeavesEveryEarlierFileAndAWholeIndex)
{
    const CancelCase& row = GetParam();
    const std::string out = dir / "out/";
    // Three sources give MyEBook0.HTM to MyEBook2.HTM. An old MyEBook1.HTM lets page 0 be made
    // before the question, so pagesMade is 1; an old MyEBook0.HTM stops the make with pagesMade at
    // 0.
    dir.write(row.atALaterQuestion ? "out/MyEBook1.HTM" : "out/MyEBook0.HTM", "old page");
    if (row.earlierIndex)
        dir.write("out/index.htm", earlierIndex());
    dir.write("out/notes.txt", "the user's notes");
    settings.pictureIncludes = {{dir.write("p.gif", test::gifPicture(1, 1)), PicturePlacement::TopLeft, 0, 0}};
    settings.sourceFiles = {source("a.txt", "A"), source("b.txt", "B"), source("c.txt", "C")};
    host.answer(StringKey::PageExists, MessageAnswer::Cancel);
    const auto before = test::snapshot(out);

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::Cancelled);
    const auto after = test::snapshot(out);
    EXPECT_THAT(test::lostOrChanged(before, after), IsEmpty());
    // Files being written aside carry this prefix in the save folder; one left behind would mean
    // that the Cancel did not clear up after itself.
    EXPECT_THAT(test::namesStartingWith(after, ".scrivlet-"), IsEmpty());
    EXPECT_EQ(report.pagesMade, row.atALaterQuestion ? 1 : 0);
    // An earlier index wins over the pages made: in the row laterQuestionEarlierIndex page 0 is
    // made before the Cancel, yet the index stays byte for byte the old one, with its entry
    // "Earlier".
    if (row.earlierIndex)
        EXPECT_EQ(test::readBytes(out + "index.htm"), earlierIndex());
    else if (row.atALaterQuestion)
        EXPECT_EQ(test::readBytes(out + "index.htm"), indexHead(settings) + indexEntry(settings, 0, "A") + tail);
    else
        EXPECT_FALSE(test::exists(out + "index.htm")) << "no index of no page";

    // Exactly two messages: the overwrite question, then the closing one. No index question comes
    // up, because an index built with indexHead is known as the program's own.
    ASSERT_THAT(host.messageKeys(), ElementsAre(StringKey::PageExists, row.expectedKey));
    const Message& closing = host.messages().back();
    EXPECT_EQ(closing.icon, MessageIcon::Information);
    switch (row.expectedKey) {
    case StringKey::CancelledIndexKept:
        EXPECT_EQ(closing.text, "The make was cancelled. The index page " + out + "index.htm was left as it was.");
        break;
    case StringKey::CancelledWithIndex:
        EXPECT_EQ(closing.text, "The make was cancelled. The index page " + out + "index.htm lists the pages made before it.");
        break;
    // Reached by CancelledBeforeAnyPage, the one remaining key in the rows; the text names the
    // folder because there is no index page to name.
    default:
        EXPECT_EQ(closing.text, "The make was cancelled before any page was made in " + out);
    }
}

INSTANTIATE_TEST_SUITE_P(StoppedMake, CancelAtAQuestion,
                         testing::Values(CancelCase{"firstQuestionEarlierIndex", false, true, StringKey::CancelledIndexKept},
                                         CancelCase{"firstQuestionNoIndex", false, false, StringKey::CancelledBeforeAnyPage},
                                         CancelCase{"laterQuestionEarlierIndex", true, true, StringKey::CancelledIndexKept},
                                         CancelCase{"laterQuestionNoIndex", true, false, StringKey::CancelledWithIndex}),
                         [](const testing::TestParamInfo<CancelCase>& row) { return row.param.name; });

// A stop asked for at any pump of the make: what was there stays whole, every page made is whole,
// and the index is the earlier one or a whole one listing the pages made.
TEST_F(StoppedMake, StopAtAnyPointLeavesEveryFileWhole)
{
    const int pumps = 2 + 1 + 3 * 2; // two pictures, the index head, two for each of three sources
    for (const bool withEarlierIndex : {true, false}) {
        // There are 9 pumps and the loop goes to 10, so the last round asks for a stop that never
        // comes and shows an undisturbed make.
        for (int stopAt = 1; stopAt <= pumps + 1; ++stopAt) {
            SCOPED_TRACE("stop at pump " + std::to_string(stopAt) + (withEarlierIndex ? ", earlier index" : ", no index"));
            TempDir each;
            ScriptedHost eachHost(each / "");
            settings.saveFolder = each / "out";
            each.write("out/notes.txt", "the user's notes");
            if (withEarlierIndex)
                each.write("out/index.htm", earlierIndex());
            settings.pictureIncludes = {{each.write("one.gif", test::gifPicture(1, 1)), PicturePlacement::TopLeft, 0, 0},
                                        {each.write("two.gif", test::gifPicture(2, 2)), PicturePlacement::BottomLeft, 0, 0}};
            settings.sourceFiles = {each.write("a.txt", "A"), each.write("b.txt", "B"), each.write("c.txt", "C")};
            eachHost.cancelAtPump(stopAt);

            auto before = test::snapshot(each / "out");

            const MakeReport report = BookBuilder(eachHost).make(settings);

            // The last page's pumps come when nothing is left to stop; a finished make replaces the index.
            const bool stopped = stopAt <= pumps - 2;
            // With 9 pumps, stops at 1 to 7 end in Cancelled, while 8, 9 and 10 end in Finished. A
            // finished make may replace the earlier index, so the index is taken out of the
            // comparison or it would be reported as changed.
            if (!stopped)
                before.erase("index.htm");
            const auto after = test::snapshot(each / "out");
            EXPECT_THAT(test::lostOrChanged(before, after), IsEmpty());
            EXPECT_THAT(test::namesStartingWith(after, ".scrivlet-"), IsEmpty());
            EXPECT_EQ(report.end, stopped ? MakeEnd::Cancelled : MakeEnd::Finished);
            std::string entries;
            // Goes by the count the make reports: each page it claims must run to its closing
            // tags, and the expected index is built up along the way, with page 0 titled "A" and
            // page 2 titled "C" after the sources' text.
            for (int page = 0; page < report.pagesMade; ++page) {
                EXPECT_THAT(test::readBytes(each / ("out/MyEBook" + std::to_string(page) + ".HTM")),
                            testing::EndsWith("</Body>\r\n</Html>"));
                entries += indexEntry(settings, page, std::string(1, char('A' + page)));
            }
            // Pages count from 0, so this is the name after the last one made; a page begun and
            // then stopped must not be left there.
            EXPECT_FALSE(test::exists(each / ("out/MyEBook" + std::to_string(report.pagesMade) + ".HTM")));
            // Three outcomes: a stopped make keeps an earlier index; a finished make, or a stopped
            // one with no earlier index, leaves a whole index of the pages made; with neither an
            // earlier index nor a page made there is no index.
            if (stopped && withEarlierIndex)
                EXPECT_EQ(test::readBytes(each / "out/index.htm"), earlierIndex());
            else if (report.pagesMade > 0)
                EXPECT_EQ(test::readBytes(each / "out/index.htm"), indexHead(settings) + entries + tail);
            else
                EXPECT_FALSE(test::exists(each / "out/index.htm"));
        }
    }
}

// A picture that cannot be read as one is reported with its reason; no copy is made of it, and a
// copy an earlier make left stays.
struct NoPicture {
    std::string name;
    std::string fileName;
    std::function<void(const TempDir&, const std::string&)> arrange;
    std::string reason;
};

class NotAPicture : public StoppedMake, public testing::WithParamInterface<NoPicture> { };

TEST_P(NotAPicture, IsReportedAndNotCopied)
{
    const NoPicture& row = GetParam();
    const std::string path = dir / ("pics/" + row.fileName);
    // Has to come before arrange, since neither create_directory nor an output stream makes a
    // missing parent folder.
    fs::create_directory(dir / "pics");
    row.arrange(dir, path);
    // Stands at the very path a copy of the picture would get, so a make that copied first and
    // checked later would show as a changed file.
    dir.write("out/" + row.fileName, "an earlier make's copy");
    settings.pictureIncludes = {{path, PicturePlacement::TopLeft, 10, 10}};
    settings.sourceFiles = {source("a.txt", "A")};
    const auto before = test::snapshot(dir / "out");

    const MakeReport report = make();

    // A bad picture does not end the make: it is recorded as a problem and the make goes on to its
    // end.
    EXPECT_EQ(report.end, MakeEnd::FinishedWithProblems);
    ASSERT_EQ(report.problems.size(), 1u) << describeProblems(report.problems);
    EXPECT_EQ(report.problems[0].path, path);
    EXPECT_EQ(report.problems[0].what, "cannot read the picture: " + row.reason);
    EXPECT_THAT(host.messages().back().text, testing::HasSubstr(path + ": cannot read the picture: " + row.reason));
    EXPECT_THAT(test::lostOrChanged(before, test::snapshot(dir / "out")), IsEmpty());
}

// The first two reasons are the system's own error texts; in the other two rows the file can be
// opened and its content is at fault. "words.png" shows that the content decides and not the
// ending of the name.
INSTANTIATE_TEST_SUITE_P(
    StoppedMake, NotAPicture,
    testing::Values(NoPicture{"folder", "folder.png", [](const TempDir&, const std::string& path) { fs::create_directory(path); },
                              "Is a directory"},
                    NoPicture{"missing", "missing.png", [](const TempDir&, const std::string&) {}, "No such file or directory"},
                    NoPicture{"empty", "empty.png", [](const TempDir&, const std::string& path) { writeFile(path, ""); },
                              "the file is empty"},
                    NoPicture{
                        "textNamedPng", "words.png",
                        [](const TempDir&, const std::string& path) { writeFile(path, "These are words, not pixels.\r\n"); },
                        "it is not a picture that can be read (unknown image type)"}),
    [](const testing::TestParamInfo<NoPicture>& row) { return row.param.name; });

} // namespace
