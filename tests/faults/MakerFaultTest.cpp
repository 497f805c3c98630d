// Faults met by scrivlet-make, run as a user would run it: each must end in a message on standard
// error naming the file and the reason, and nothing on disk may be lost.
#include "FolderSnapshot.h"
#include "Pictures.h"
#include "RunProcess.h"
#include "TempDir.h"
#include "UnprivilegedMaker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

using namespace scrivlet;
using scrivlet::test::TempDir;
using testing::HasSubstr;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// A fault that only file permissions make: the tests run as root too, who is not bound by them,
// so the maker runs as an unprivileged user.
struct PermissionFault {
    std::string name;
    // Sets up the fault. It runs after the test has written its sources and picture, so it can
    // take rights away from them, and before the snapshot, so what it adds is watched for loss
    // too.
    std::function<void(const TempDir&)> arrange;
    std::string saveFolder; // relative to the test's folder
    int exitStatus;
    std::string heading;      // what the message begins with
    std::string reportedPath; // relative to the test's folder
    std::string reason;
};

class PermissionFaults : public testing::TestWithParam<PermissionFault> {
protected:
    // googletest builds a new fixture object for each row, so a folder locked by one row does not
    // reach the next.
    TempDir dir;
};

TEST_P(PermissionFaults, AreReportedWithTheFileAndNothingIsLost)
{
    const PermissionFault& row = GetParam();
    dir.write("a.txt", "Alpha");
    dir.write("b.txt", "Beta");
    dir.write("pic.png", test::gifPicture(3, 3));
    row.arrange(dir);
    const auto before = test::snapshot(dir.path());

    const test::ProcessResult result = test::UnprivilegedMaker(dir).run(
        {"-y", "-q", "-o", dir / row.saveFolder, "--picture", dir / "pic.png", dir / "a.txt", dir / "b.txt"});

    // This status tells that the user could not be switched and says nothing about the maker, so
    // it has to be looked at before the expectations; otherwise such a machine would show a
    // failure.
    if (result.exitStatus == test::cannotSwitchUser)
        GTEST_SKIP() << "this machine does not let root run the maker as the user nobody";
    EXPECT_EQ(result.exitStatus, row.exitStatus) << result.err;
    EXPECT_THAT(result.err, HasSubstr(row.heading));
    // The path and its reason must stand side by side. For the first row the text sought is the
    // test folder's path followed by "/out/MyEBook0.HTM: cannot write the page: Permission denied"
    // and the rest of the reason.
    EXPECT_THAT(result.err, HasSubstr(dir / row.reportedPath + ": " + row.reason));
    // The comparison looks one way: files the make adds are allowed, since the first row still
    // makes the rest of the eBook, but a file from before that is gone or differs fails the test.
    EXPECT_THAT(test::lostOrChanged(before, test::snapshot(dir.path())), IsEmpty());
}

void makeReadOnly(const std::string& path)
{
    // fs::permissions replaces the whole mode unless told otherwise, so this leaves 0444 and takes
    // the write right from the owner as well.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

INSTANTIATE_TEST_SUITE_P(
    MakerFaults, PermissionFaults,
    testing::Values(
        PermissionFault{"readOnlyExistingPage",
                        [](const TempDir& dir) { makeReadOnly(dir.write("out/MyEBook0.HTM", "old page")); }, "out", 1,
                        "The eBook was made, but not everything went into it:\n", "out/MyEBook0.HTM",
                        "cannot write the page: Permission denied (the file that was there is left as it was)"},
        PermissionFault{"saveFolderThatCannotBeWritten",
                        [](const TempDir& dir) {
                            // The file has to be written first: it brings the folder into being,
                            // and after the next line a test not run as root could not add to it.
                            dir.write("out/notes.txt", "the user's own file");
                            // Mode 0500 lets the owner list and enter the folder but not create,
                            // rename or remove entries in it, so the index page cannot be put
                            // there.
                            fs::permissions(dir / "out", fs::perms::owner_read | fs::perms::owner_exec);
                        },
                        "out", 1, "No page was made:\n", "out/index.htm", "cannot write the index page: Permission denied"},
        PermissionFault{"saveFolderThatCannotBeCreated",
                        [](const TempDir& dir) {
                            fs::create_directory(dir / "locked");
                            fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                        },
                        "locked/out", 1, "No page was made:\n", "locked/out/", "cannot create the folder: Permission denied"},
        PermissionFault{"unreadablePicture",
                        [](const TempDir& dir) {
                            // A copy under the same name stands where the new one would go; the
                            // snapshot comparison shows that the refused option did not touch it.
                            dir.write("out/pic.png", "copy from an earlier make");
                            fs::permissions(dir / "pic.png", fs::perms::none);
                        },
                        "out", 2, "scrivlet-make: option '--picture': cannot read the picture ", "pic.png", "Permission denied"}),
    [](const testing::TestParamInfo<PermissionFault>& row) { return row.param.name; });

// Files are written aside and put in place when whole; a folder that takes no new file still has
// its existing files written over in place, as before.
TEST(MakerInAClosedFolder, WritesItsExistingPageAndIndexInPlace)
{
    TempDir dir;
    dir.write("a.txt", "Alpha");
    dir.write("out/MyEBook0.HTM", "old page");
    dir.write("out/index.htm", "old index");
    // The folder loses its write right but the two files keep theirs, so no new file can be made
    // beside them while they can still be opened for writing.
    fs::permissions(dir / "out", fs::perms::owner_read | fs::perms::owner_exec);

    const test::ProcessResult result = test::UnprivilegedMaker(dir).run({"-y", "-q", "-o", dir / "out", dir / "a.txt"});

    if (result.exitStatus == test::cannotSwitchUser)
        GTEST_SKIP() << "this machine does not let root run the maker as the user nobody";
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_THAT(test::readBytes(dir / "out/MyEBook0.HTM"), HasSubstr(">Alpha</font>"));
    EXPECT_THAT(test::readBytes(dir / "out/index.htm"), HasSubstr(">Alpha</Font>"));
}

// The temporary folder is refused when another user could have planted it; the make then writes nothing.
struct PlantedFolder {
    std::string name;
    std::function<void(const std::string& folder, const TempDir&)> plant;
    std::string reason;
    // Set for the row that calls chown, which would fail for an ordinary user and leave the folder
    // owned by the caller, with no fault to find.
    bool needsRoot;
};

class PlantedTemporaryFolder : public testing::TestWithParam<PlantedFolder> {
protected:
    TempDir dir;
};

TEST_P(PlantedTemporaryFolder, StopsTheMakeBeforeAnythingIsWritten)
{
    const PlantedFolder& row = GetParam();
    if (row.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    fs::create_directories(dir / "tmp");
    // The name ends in the effective user id, for id 1000 "tmp/scrivlet-1000", and must equal the
    // one the maker uses for itself, or the plant would go unnoticed.
    const std::string folder = dir / ("tmp/scrivlet-" + std::to_string(::geteuid()));
    row.plant(folder, dir);
    dir.write("a.txt", "A");
    const auto before = test::snapshot(dir.path());

    const test::ProcessResult result = test::runProcess(SCRIVLET_MAKE_PATH, {"-o", "out", "a.txt"}, dir.path(), dir / "tmp");

    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err,
              "scrivlet-make: The eBook was not made: the temporary folder cannot be used.\n" + folder + ": " + row.reason
                  + "\n");
    EXPECT_EQ(test::snapshot(dir.path()), before) << "nothing written, the save folder not even created";
}

INSTANTIATE_TEST_SUITE_P(MakerFaults, PlantedTemporaryFolder,
                         testing::Values(PlantedFolder{"link",
                                                       [](const std::string& folder, const TempDir& dir) {
                                                           // The link leads to a real folder made by the same
                                                           // user, so a check that follows links would find
                                                           // nothing amiss; the link itself must be noticed.
                                                           fs::create_directory(dir / "elsewhere");
                                                           fs::create_directory_symlink(dir / "elsewhere", folder);
                                                       },
                                                       "it is a symbolic link, which another user may have planted", false},
                                         PlantedFolder{"ownedByAnotherUser",
                                                       [](const std::string& folder, const TempDir&) {
                                                           fs::create_directory(folder);
                                                           ::chown(folder.c_str(), 65534, 65534);
                                                       },
                                                       "it belongs to another user", true}),
                         [](const testing::TestParamInfo<PlantedFolder>& row) { return row.param.name; });

class MakerFaults : public testing::Test {
protected:
    test::ProcessResult run(const std::vector<std::string>& arguments)
    {
        fs::create_directories(dir / "tmp");
        return test::runProcess(SCRIVLET_MAKE_PATH, arguments, dir.path(), dir / "tmp");
    }

    TempDir dir;
};

TEST_F(MakerFaults, NamesWithBlanksQuotesOddBytesAndLeadingDashesAreTakenAsTheyAre)
{
    const std::string odd = "-a \"double\" 'single' \xFF\xFE\x80";
    dir.write(odd + ".txt", "Odd title");
    dir.write(odd + ".png", test::gifPicture(4, 4, "odd"));

    // The source's name begins with a dash, so it comes after "--"; the save folder and the
    // picture are given with the test folder's path in front.
    const auto result = run({"-q", "-o", dir / ("-book " + odd), "--picture", dir / (odd + ".png"), "--", odd + ".txt"});

    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string out = dir / ("-book " + odd + "/");
    EXPECT_EQ(test::readBytes(out + odd + ".png"), test::gifPicture(4, 4, "odd"));
    EXPECT_THAT(test::readBytes(out + "MyEBook0.HTM"), HasSubstr("<img src=\"" + odd + ".png\""));
    EXPECT_THAT(test::readBytes(out + "index.htm"), HasSubstr(">Odd title</Font>"));
}

TEST_F(MakerFaults, ASourceWithALeadingDashBeforeDoubleDashIsAnOptionAndNothingIsMade)
{
    dir.write("-y.txt", "a file that reads as an option");

    const auto result = run({"-o", "out", "-y.txt"});

    EXPECT_EQ(result.exitStatus, 2);
    // The word is read as a run of short options: "y" is accepted, then "." is not one, which is
    // why the message names the dot.
    EXPECT_EQ(result.err, "scrivlet-make: invalid option -- '.'\nTry 'scrivlet-make --help' for more information.\n");
    EXPECT_FALSE(test::exists(dir / "out"));
}

} // namespace
