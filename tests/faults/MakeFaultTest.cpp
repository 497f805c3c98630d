// Faults met by a make, run in-process through a scripted host: each must reach the user as a
// problem naming the file and the reason, and nothing that was on disk may be lost or cut short.
#include "builder/BookBuilder.h"

#include "FifoWatch.h"
#include "FolderSnapshot.h"
#include "Pictures.h"
#include "ScriptedHost.h"
#include "SmallDisk.h"
#include "TempDir.h"
#include "builder/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace scrivlet;
using scrivlet::test::ScriptedHost;
using scrivlet::test::TempDir;
using testing::HasSubstr;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// Common ground for the fault tests: each one prepares files below a temporary folder, adjusts the
// settings, runs a make and then checks both the report and the disk. The save folder is named
// here but not created, so a test can put a file, a folder or a small disk in its place first.
class MakeFaults : public testing::Test {
protected:
    MakeFaults() : host(dir / "tmp/")
    {
        fs::create_directory(dir / "tmp");
        settings.saveFolder = dir / "out";
    }

    // Uses a new builder for each call but the same host and settings, so a test may change an
    // answer and make the book again.
    MakeReport make() { return BookBuilder(host).make(settings); }

    // Keeps sources in a folder apart from the save folder, so that comparing the output folder is
    // not disturbed by them. The returned path is what goes into the settings and what a problem
    // must name.
    std::string source(const std::string& name, const std::string& bytes) { return dir.write("src/" + name, bytes); }

    // Passes when the make reported 'path' with a reason holding 'reason', both among its problems
    // and in the closing message the user sees ("The eBook was made, but ..." or "No page was made").
    testing::AssertionResult told(const MakeReport& report, const std::string& path, const std::string& reason) const
    {
        // The path has to match exactly, trailing separator included, and the first problem with
        // that path is the one examined.
        const auto problem
            = std::find_if(report.problems.begin(), report.problems.end(), [&](const MakeProblem& p) { return p.path == path; });
        if (problem == report.problems.end())
            return testing::AssertionFailure() << "no problem names " << path << "; problems:\n"
                                               << describeProblems(report.problems);
        if (problem->what.find(reason) == std::string::npos)
            return testing::AssertionFailure() << path << ": '" << problem->what << "' does not say '" << reason << "'";
        // The emptiness test must come first, since back() on an empty list is undefined.
        if (host.messages().empty()
            || (host.messages().back().key != StringKey::FinishedWithProblems
                && host.messages().back().key != StringKey::NoPageMade))
            return testing::AssertionFailure() << "the make did not close with its list of problems";
        // Looks for the problem's whole text, not just the part the test asked for, so a shortened
        // reason in the message fails too.
        if (host.messages().back().text.find(path + ": " + problem->what) == std::string::npos)
            return testing::AssertionFailure() << "the closing message leaves out " << path;
        return testing::AssertionSuccess();
    }

    // Must stay declared before the host: members are built in this order, and the host's
    // constructor argument is made from dir. They are destroyed in reverse, so the folder outlives
    // the host.
    TempDir dir;
    ScriptedHost host;
    BookSettings settings;
};

TEST_F(MakeFaults, SaveFolderThatCannotBeCreatedIsReportedAndTheFileInItsWayKept)
{
    dir.write("file", "a file where a folder is wanted");
    // Asks for a folder below a regular file, which the system refuses with "Not a directory". The
    // make still goes on to the page, so the same cause is reported twice: for the folder and for
    // MyEBook0.HTM.
    settings.saveFolder = dir / "file/out";
    settings.sourceFiles = {source("a.txt", "A")};
    const auto before = test::snapshot(dir.path());

    const MakeReport report = make();

    EXPECT_EQ(report.end, MakeEnd::NothingMade);
    EXPECT_TRUE(told(report, dir / "file/out/", "cannot create the folder: Not a directory"));
    EXPECT_TRUE(told(report, dir / "file/out/MyEBook0.HTM", "cannot write the page: Not a directory"));
    EXPECT_THAT(test::lostOrChanged(before, test::snapshot(dir.path())), IsEmpty());
}

// A folder stands where the make writes a file: the file is refused, the folder and all in it stay.
struct FolderInTheWay {
    // Becomes the last part of the test's name, so it must be unique among the rows and consist of
    // letters, digits and underscores, as GoogleTest demands.
    std::string name;
    std::string fileName;
    std::string reason;
    // Depends on which file is blocked. Without its one page the make ends as NothingMade; without
    // the index or a picture's copy the page still stands, and it ends as FinishedWithProblems.
    MakeEnd end;
};

// Takes the parameter through WithParamInterface because MakeFaults already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class FolderWhereAFileGoes : public MakeFaults, public testing::WithParamInterface<FolderInTheWay> { };

TEST_P(FolderWhereAFileGoes, IsReportedAndKeptWithItsContent)
{
    const FolderInTheWay& row = GetParam();
    // Writing a file below the name turns the name itself into a folder, and one with content, so
    // that clearing it out of the way would show in the snapshot.
    dir.write("out/" + row.fileName + "/inside.txt", "kept");
    // Included in all rows, though just one blocks its copy, so that the rows differ in nothing
    // but the blocked name.
    settings.pictureIncludes = {{dir.write("pics/pic.png", test::gifPicture(1, 1)), PicturePlacement::TopLeft, 0, 0}};
    settings.sourceFiles = {source("a.txt", "A")};
    const auto before = test::snapshot(dir / "out");

    const MakeReport report = make();

    EXPECT_EQ(report.end, row.end);
    EXPECT_TRUE(told(report, dir / "out/" + row.fileName, row.reason));
    // One blocked file must give one problem; a second entry would mean that the fault had spread
    // to files that could be written.
    EXPECT_EQ(report.problems.size(), 1u) << describeProblems(report.problems);
    EXPECT_THAT(test::lostOrChanged(before, test::snapshot(dir / "out")), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    MakeFaults, FolderWhereAFileGoes,
    testing::Values(FolderInTheWay{"page", "MyEBook0.HTM", "cannot write the page: Is a directory", MakeEnd::NothingMade},
                    FolderInTheWay{"index", "index.htm", "cannot write the index page: Is a directory",
                                   MakeEnd::FinishedWithProblems},
                    FolderInTheWay{"pictureCopy", "pic.png", "cannot write the picture's copy: Is a directory",
                                   MakeEnd::FinishedWithProblems}),
    [](const testing::TestParamInfo<FolderInTheWay>& row) { return row.param.name; });

// A source or picture that is no regular file is refused before it is opened: opening a FIFO
// blocks until someone writes to it, and a device such as /dev/zero never ends.
enum class Kind { Folder, Fifo, Device };
// A path of the wrong kind, used either as a source or as a picture. Both uses must give the same
// system reason, but a source's begins with "skipped:" because the make leaves it out and goes on.
struct NoRegularFile {
    std::string name;
    bool isSource;
    Kind kind;
    std::string reason;
};

class NotARegularFile : public MakeFaults, public testing::WithParamInterface<NoRegularFile> { };

TEST_P(NotARegularFile, IsRefusedUpFront)
{
    const NoRegularFile& row = GetParam();
    // Optional because building a FifoWatch creates the FIFO and starts its thread, which just the
    // Fifo rows need. It lives until the end of the test, so it watches during the whole make.
    std::optional<test::FifoWatch> fifo;
    // Stands for the Device rows; the other two kinds replace it below.
    std::string path = "/dev/zero";
    if (row.kind == Kind::Folder) {
        path = dir / (row.isSource ? "folder.txt" : "folder.png");
        fs::create_directory(path);
    } else if (row.kind == Kind::Fifo) {
        // Built in place, as a FifoWatch cannot be copied.
        fifo.emplace(dir / (row.isSource ? "fifo.txt" : "fifo.png"));
        path = fifo->path();
    }
    if (row.isSource)
        settings.sourceFiles = {path, source("b.txt", "B")};
    else
        settings.pictureIncludes = {{path, PicturePlacement::TopLeft, 0, 0}};
    // A good source comes last in all rows. Source rows thus list the bad path, b.txt and c.txt
    // and must make 2 pages; picture rows list c.txt alone and must make 1.
    settings.sourceFiles.push_back(source("c.txt", "C"));

    const MakeReport report = make();

    EXPECT_TRUE(told(report, path, row.reason));
    EXPECT_EQ(report.pagesMade, row.isSource ? 2 : 1) << "the other sources are made";
    if (!row.isSource) {
        // The copy would bear the picture's own file name, for example out/zero for /dev/zero.
        EXPECT_FALSE(test::exists(dir / "out/" + fs::path(path).filename().string())) << "no copy for a picture that is no file";
    }
    if (fifo) {
        // Should the make open the FIFO and block, the watcher opens the other end and lets it go
        // on, so the mistake ends in this failure and not in a test that hangs.
        EXPECT_FALSE(fifo->wasOpened()) << "the FIFO was opened";
    }
}

INSTANTIATE_TEST_SUITE_P(
    MakeFaults, NotARegularFile,
    testing::Values(NoRegularFile{"sourceFolder", true, Kind::Folder, "skipped: cannot read it: Is a directory"},
                    NoRegularFile{"sourceFifo", true, Kind::Fifo, "skipped: cannot read it: Not a regular file"},
                    NoRegularFile{"sourceDevice", true, Kind::Device, "skipped: cannot read it: Not a regular file"},
                    NoRegularFile{"pictureFolder", false, Kind::Folder, "cannot read the picture: Is a directory"},
                    NoRegularFile{"pictureFifo", false, Kind::Fifo, "cannot read the picture: Not a regular file"},
                    NoRegularFile{"pictureDevice", false, Kind::Device, "cannot read the picture: Not a regular file"}),
    [](const testing::TestParamInfo<NoRegularFile>& row) { return row.param.name; });

TEST_F(MakeFaults, SourceThatDisappearsBeforeItIsReadIsReportedAndTheRestMade)
{
    // The old page is there to provoke the overwrite question, which is the moment at which the
    // source can be removed between listing and reading.
    dir.write("out/MyEBook0.HTM", "old page");
    const std::string vanishing = source("b.txt", "B");
    settings.sourceFiles = {source("a.txt", "A"), vanishing, source("c.txt", "C")};
    // The sources are listed; while the first question is open, one of them goes.
    host.whileAsking([&](const Message&) { fs::remove(vanishing); });
    host.answer(StringKey::PageExists, MessageAnswer::Yes);

    const MakeReport report = make();

    EXPECT_TRUE(told(report, vanishing, "skipped: cannot read it: No such file or directory"));
    EXPECT_EQ(report.pagesMade, 2);
    // The skipped source uses up no page number: a.txt becomes page 0 and c.txt page 1, not page
    // 2.
    EXPECT_THAT(test::readBytes(dir / "out/MyEBook1.HTM"), HasSubstr(">C</font>"));
}

// A folder path of exactly 'length' bytes, ending in a separator: 'base' and components of at most 200 bytes.
std::string folderOfLength(const std::string& base, std::size_t length)
{
    std::string folder = base;
    // Each round adds up to 200 equal letters and a separator, the last round just as many as are
    // missing. The subtraction cannot wrap, as the loop runs only while at least one byte is
    // missing. From a base of 20 bytes to a length of 300, it adds 200 + 1 and then 78 + 1. A base
    // that is already long enough comes back unchanged.
    for (char letter = 'a'; folder.size() < length; ++letter)
        folder += std::string(std::min<std::size_t>(200, length - folder.size() - 1), letter) + "/";
    return folder;
}

TEST_F(MakeFaults, PathsLongerThan4000BytesAreUsedAndShownWhole)
{
    const std::string sourceFolder = folderOfLength(dir / "src/", 4000);
    fs::create_directories(sourceFolder);
    // Leaves room for the page's name: 3,900 bytes and the 12 of MyEBook0.HTM stay below the
    // system's limit, so this path must work and not be refused.
    settings.saveFolder = folderOfLength(dir / "out/", 3900);
    const std::string pagePath = settings.saveFolder + "MyEBook0.HTM";
    // The write helper takes names relative to the temporary folder, so that folder's own path is
    // cut off the front.
    dir.write(pagePath.substr(dir.path().size()), "old page");
    settings.sourceFiles = {dir.write(sourceFolder.substr(dir.path().size()) + "s.txt", "Long way")};
    host.answer(StringKey::PageExists, MessageAnswer::No);

    const MakeReport report = make();

    ASSERT_GT(settings.sourceFiles[0].size(), 4000u);
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.messages()[0].text, "File " + pagePath + " already exist,overwrite it?");
    EXPECT_EQ(test::readBytes(pagePath), "old page");
    EXPECT_EQ(report.end, MakeEnd::NothingMade) << "its only source was skipped";

    // Second run with the same files, now allowed to overwrite. It shows that the long paths can
    // be read and written, where the first run showed just that they are displayed whole and the
    // old page is kept.
    host.answer(StringKey::PageExists, MessageAnswer::Yes);
    EXPECT_EQ(make().pagesMade, 1);
    EXPECT_THAT(host.calls(), testing::Contains("detail Passing " + settings.sourceFiles[0]));
    EXPECT_THAT(test::readBytes(pagePath), HasSubstr(">Long way</font>"));
}

TEST_F(MakeFaults, PathsBeyondTheSystemsLimitAreReportedAsTooLong)
{
    // A folder the system still takes (a path holds at most 4,095 bytes), whose files' paths it does not.
    settings.saveFolder = folderOfLength(dir / "out/", 4090);
    // This file is never created; the reason must still be the length of its path, not that it is
    // missing.
    const std::string tooLong = folderOfLength(dir / "src/", 5000) + "s.txt";
    settings.sourceFiles = {tooLong, source("a.txt", "A")};

    const MakeReport report = make();

    EXPECT_TRUE(told(report, tooLong, "skipped: cannot read it: File name too long"));
    // The folder's 4,090 bytes and the 9 of index.htm make 4,099, just over the limit; the page's
    // path comes to 4,102.
    EXPECT_TRUE(told(report, settings.saveFolder + "index.htm", "cannot write the index page: File name too long"));
    EXPECT_TRUE(told(report, settings.saveFolder + "MyEBook0.HTM", "cannot write the page: File name too long"));
}

TEST_F(MakeFaults, FullDiskKeepsEveryEarlierFileWholeAndSaysWhichWereNotWritten)
{
    // Has to come before the files below disk/ are written, so that they land on the small disk
    // and not in the folder under it. Where it cannot be mounted, the test is skipped with the
    // reason.
    const test::SmallDisk disk(dir / "disk", 256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    settings.saveFolder = dir / "disk/out";
    dir.write("disk/out/MyEBook0.HTM", "old page");
    dir.write("disk/out/index.htm", "old index");
    dir.write("disk/out/pic.png", "old picture");
    // A picture that lies in the save folder is copied onto itself: its only copy is at stake.
    const std::string ownPicture = dir.write("disk/out/own.png", test::gifPicture(1, 1, std::string(8 * 1024, 'o')));
    // Comes after the old files, which need room themselves, and before the make, whose writes are
    // to fail.
    disk.fill("filler");
    // The new picture and the source lie outside the small disk, so preparing them works although
    // it is full.
    settings.pictureIncludes
        = {{dir.write("pics/pic.png", test::gifPicture(1, 1, std::string(64 * 1024, 'p'))), PicturePlacement::TopLeft, 0, 0},
           {ownPicture, PicturePlacement::TopRight, 0, 0}};
    settings.sourceFiles = {source("a.txt", "Title\r\n" + std::string(64 * 1024, 't'))};
    const auto before = test::snapshot(dir / "disk/out");

    const MakeReport report = make(); // Yes to overwriting the page

    const std::string out = dir / "disk/out/";
    // All three failures must end alike: the system's reason, then the assurance that the earlier
    // file was left alone, which the snapshots below confirm.
    const std::string kept = "No space left on device (the file that was there is left as it was)";
    EXPECT_TRUE(told(report, out + "pic.png", "cannot write the picture's copy: " + kept));
    EXPECT_TRUE(told(report, ownPicture, "cannot write the picture's copy: " + kept));
    EXPECT_TRUE(told(report, out + "MyEBook0.HTM", "cannot write the page: " + kept));
    EXPECT_EQ(report.end, MakeEnd::NothingMade) << "with no page made the earlier index is not even written over";
    const auto after = test::snapshot(dir / "disk/out");
    EXPECT_THAT(test::lostOrChanged(before, after), IsEmpty());
    EXPECT_THAT(test::namesStartingWith(after, ".scrivlet-"), IsEmpty()) << "half-written files are cleared away";
}

} // namespace
