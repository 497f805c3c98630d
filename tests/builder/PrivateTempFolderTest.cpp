/*
 * Checks where privateTemporaryFolder puts its per-user folder and which things already standing
 * at that path it takes or refuses. The tests call it with TMPDIR pointing at an empty folder,
 * some after planting something at the expected path. They then look at the returned path and
 * error and at the mode bits on disk.
 */
#include "builder/PrivateTempFolder.h"

#include "ScopedTmpDir.h"
#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace scrivlet;
using scrivlet::test::TempDir;
using testing::HasSubstr;

namespace fs = std::filesystem;

namespace {

// Points TMPDIR at a fresh folder for the length of one test.
class PrivateTempFolderTest : public testing::Test {
protected:
    // For user id 1000 this ends in "scrivlet-1000", without a slash at the end. A slash would
    // make lstat follow a link of that name.
    std::string folder() const { return dir / ("scrivlet-" + std::to_string(::getuid())); }

    TempDir dir;
    // Declared after dir because it is built from dir's path; it is also destroyed first, while
    // that folder still exists.
    test::ScopedTmpDir pointedAt{dir.path()};
};

mode_t modeOf(const std::string& path)
{
    struct stat status { };
    ::lstat(path.c_str(), &status);
    // The mask drops the file type: a folder's 040700 gives 0700.
    return status.st_mode & 07777;
}

TEST_F(PrivateTempFolderTest, CreatesAFolderOnlyItsOwnerMayEnter)
{
    const TemporaryFolder temporary = privateTemporaryFolder();

    EXPECT_EQ(temporary.error, "");
    EXPECT_EQ(temporary.path, folder() + "/");
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(privateTemporaryFolder().path, temporary.path) << "the same folder serves again";
}

TEST_F(PrivateTempFolderTest, ClosesAnOpenFolderOfOurOwn)
{
    // The umask trims the mode a new folder gets, so chmod sets 0777 exactly.
    fs::create_directory(folder());
    ::chmod(folder().c_str(), 0777);

    EXPECT_EQ(privateTemporaryFolder().error, "");
    EXPECT_EQ(modeOf(folder()), 0700u);
}

TEST_F(PrivateTempFolderTest, RefusesALink)
{
    // The link leads to a real folder, so a check that followed it would find nothing wrong.
    fs::create_directory(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", folder());

    const TemporaryFolder temporary = privateTemporaryFolder();

    EXPECT_EQ(temporary.path, "");
    EXPECT_THAT(temporary.error, HasSubstr("symbolic link"));
    EXPECT_THAT(temporary.error, HasSubstr(folder()));
}

TEST_F(PrivateTempFolderTest, RefusesSomethingThatIsNoFolder)
{
    dir.write("scrivlet-" + std::to_string(::getuid()), "planted");

    EXPECT_THAT(privateTemporaryFolder().error, HasSubstr("not a folder"));
}

TEST_F(PrivateTempFolderTest, RefusesAFolderOfAnotherUser)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    fs::create_directory(folder());
    // The process stays user 0 while the folder goes to 65534. Without that change the folder
    // would be its own, so the test stops here.
    ASSERT_EQ(::chown(folder().c_str(), 65534, 65534), 0);

    const TemporaryFolder temporary = privateTemporaryFolder();

    EXPECT_EQ(temporary.path, "");
    EXPECT_THAT(temporary.error, HasSubstr("another user"));
}

} // namespace
