/*
 * Checks that a written file takes the place of an earlier one only when it is closed, and that
 * reading gives exactly the file's bytes. A writer is opened, given its pieces and closed;
 * writeFileBytes does all of that in one call. Results are error codes that test as false on
 * success, hence the many checks for false. Listing the folder afterwards shows whether anything
 * was left beside the file.
 */
#include "engine/FileBytes.h"

#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>

using namespace scrivlet;
using scrivlet::test::TempDir;
using testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

// Directory entries come in no fixed order, so they are sorted before ElementsAre compares them
// one by one. Names with a leading dot are listed too, so a leftover cannot hide.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileWriter, EarlierFileStaysWholeUntilTheNewOneIsClosed)
{
    TempDir dir;
    const std::string path = dir.write("page.HTM", "earlier page");
    FileWriter writer;
    ASSERT_FALSE(writer.open(path));
    writer.write("new page, ");
    writer.write("written in parts");

    EXPECT_EQ(test::readBytes(path), "earlier page") << "a failure now would leave the earlier page";
    // This call puts the new bytes under the old name; up to here they were kept elsewhere.
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(test::readBytes(path), "new page, written in parts");
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("page.HTM")) << "nothing is left beside it";
}

TEST(FileWriter, SmallAndLargePiecesArriveWholeAndInOrder)
{
    TempDir dir;
    const std::string large(300 * 1024, 'L'); // beyond what is gathered before writing
    std::string expected;
    FileWriter writer;
    ASSERT_FALSE(writer.open(dir / "page.HTM"));
    // Small pieces stand before and after large ones, so bytes still gathered have to go out
    // before a large piece does, or the order breaks. Three rounds of each make 2058273 bytes in
    // all.
    for (const std::string& piece :
         {std::string("head "), large, std::string(70 * 1024, 's'), std::string("x"), large, std::string(" tail")}) {
        for (int i = 0; i < 3; ++i) {
            writer.write(piece);
            expected += piece;
        }
    }
    ASSERT_FALSE(writer.close());

    EXPECT_EQ(test::readBytes(dir / "page.HTM"), expected);
}

TEST(ReadRegularFile, GivesTheFilesBytesWhateverTheBufferHeld)
{
    TempDir dir;
    // 204803 bytes; the different ending would show a lost or repeated tail.
    const std::string bytes = std::string(200 * 1024, 'a') + "end";
    const std::string path = dir.write("source.txt", bytes);
    const std::string empty = dir.write("empty.txt", "");
    // The three buffers are empty, shorter than the file and longer than it. The longest has to
    // shrink to the file's size, and after the empty file nothing of the earlier content may
    // remain.
    for (std::string buffer : {std::string(), std::string("short"), std::string(1 << 20, 'x')}) {
        const std::size_t held = buffer.size();
        EXPECT_FALSE(readRegularFile(path, buffer));
        EXPECT_EQ(buffer, bytes) << "a buffer of " << held << " bytes";
        EXPECT_FALSE(readRegularFile(empty, buffer));
        EXPECT_EQ(buffer, "");
    }
}

TEST(FileWriter, ReplacementThatIsNotClosedIsDroppedAndTheEarlierFileKept)
{
    TempDir dir;
    const std::string path = dir.write("index.htm", "earlier index");
    {
        // The inner block ends the writer's life without close(), so its destructor has to remove
        // the unfinished replacement.
        FileWriter writer;
        ASSERT_FALSE(writer.open(path));
        writer.write("half an index");
    }
    EXPECT_EQ(test::readBytes(path), "earlier index");
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("index.htm"));
}

TEST(FileWriter, ReplacementKeepsTheEarlierFilesPermissions)
{
    TempDir dir;
    const std::string path = dir.write("page.HTM", "earlier");
    // This is mode 0644. The replacement is a new file and would otherwise keep the mode it was
    // created with.
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(path, shared);

    ASSERT_FALSE(writeFileBytes(path, "new"));

    EXPECT_EQ(fs::status(path).permissions(), shared);
}

TEST(FileWriter, LinkIsWrittenThroughAndStaysALink)
{
    TempDir dir;
    const std::string target = dir.write("real/page.HTM", "earlier");
    fs::create_directory(dir / "book");
    fs::create_symlink(target, dir / "book/page.HTM");

    // Replacing the link's own name would turn it into a plain file and leave the target with its
    // earlier bytes, so the replacement has to happen where the link points.
    ASSERT_FALSE(writeFileBytes(dir / "book/page.HTM", "new"));

    EXPECT_TRUE(fs::is_symlink(dir / "book/page.HTM"));
    EXPECT_EQ(test::readBytes(target), "new");
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
// GCC defines the macro above, while Clang answers through __has_feature. The call stands in a
// branch of its own because compilers without it could not parse it.
constexpr bool addressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool addressSanitizer = false;
#endif

// Reads 'path' with the address space held to 1 GiB, so that a larger file fails at any setting of
// overcommit; gives 0 when it was refused as too large. Runs in a child, which the limit would cripple.
int readInOneGiB(const std::string& path)
{
    // Both the soft and the hard limit are set, and a process without privileges cannot raise the
    // hard one again.
    const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
    ::setrlimit(RLIMIT_AS, &limit);
    std::string bytes;
    return readRegularFile(path, bytes) == make_error_code(FileError::TooLargeForMemory) ? 0 : 1;
}

TEST(ReadRegularFile, FileTooLargeToHoldIsAnErrorNotACrash)
{
    if (addressSanitizer)
        GTEST_SKIP()
            << "AddressSanitizer needs more address space than this test leaves, and ends the program at a failed allocation";
    TempDir dir;
    const std::string path = dir / "huge.png";
    dir.write("huge.png", "");
    // 2 GiB, twice the limit set in the child. The cast comes before the shift because 2 << 30
    // does not fit a 32-bit int.
    fs::resize_file(path, std::uintmax_t(2) << 30); // sparse: takes no room on the disk

    // The child ends with the function's result as its status: 0 only for the expected error, 1
    // for success or another error. The empty pattern accepts any error output.
    EXPECT_EXIT(std::exit(readInOneGiB(path)), testing::ExitedWithCode(0), "");
    EXPECT_EQ(make_error_code(FileError::TooLargeForMemory).message(), "Too large to hold in memory");
}

} // namespace
