/*
 * These tests follow a text that is held in memory and written to one file, either at once by
 * write() or in the background by writeAside(). hold() replaces the text and hands back the former
 * one. write() brings the file up to date and gives any error still waiting, once. A text streamed
 * straight into the file takes the place of the held one, which changes what can be restored after
 * a broken write.
 */
#include "builder/NormalisedTextFile.h"

#include "engine/FileBytes.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace scrivlet;
using scrivlet::test::TempDir;

namespace {

TEST(NormalisedTextFileTest, WritesTheTextHeldOnceWhetherAsideOrNot)
{
    TempDir dir;
    const std::string path = dir / "TempText.txt";
    NormalisedTextFile file(path);
    EXPECT_EQ(file.hold("first"), "");
    EXPECT_FALSE(file.write());
    EXPECT_EQ(test::readBytes(path), "first");

    // A text of 1 MiB makes it likely that the background write is still running when the next
    // calls arrive.
    EXPECT_EQ(file.hold(std::string(1 << 20, 'x')), "first");
    file.writeAside();
    EXPECT_EQ(file.text().size(), std::size_t(1) << 20) << "the text stays held while it is written";
    EXPECT_FALSE(file.write());
    EXPECT_EQ(test::readBytes(path), std::string(1 << 20, 'x'));

    // A text held while another is written aside waits for that writer, and is the one the file ends with.
    file.hold(std::string(1 << 20, 'y'));
    file.writeAside();
    EXPECT_EQ(file.hold("last"), std::string(1 << 20, 'y'));
    EXPECT_FALSE(file.write());
    EXPECT_EQ(test::readBytes(path), "last");
}

TEST(NormalisedTextFileTest, GivesTheErrorOfAWriteAside)
{
    TempDir dir;
    NormalisedTextFile file(dir / "no such folder/TempText.txt");
    file.hold("text");
    file.writeAside();
    // The background write has nobody to return its error to, so it is kept until this call.
    EXPECT_EQ(file.write(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(file.write()) << "reported once";
}

TEST(NormalisedTextFileTest, TextStreamedIntoTheFileStandsForTheTextHeld)
{
    TempDir dir;
    NormalisedTextFile file(dir / "TempText.txt");
    file.hold("held");
    // The empty error code says that the streaming succeeded. Nothing is streamed in this test, so
    // the file must stay missing after write().
    EXPECT_EQ(file.holdStreamed({}), "held") << "the room of the text held is given back";
    EXPECT_FALSE(file.write());
    EXPECT_EQ(test::readBytes(dir / "TempText.txt"), "<missing>") << "the text held is not written over the streamed one";

    file.holdStreamed(std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(file.write(), std::errc::no_space_on_device);
    EXPECT_FALSE(file.write()) << "reported once";

    file.holdStreamed(std::make_error_code(std::errc::no_space_on_device));
    file.hold("later");
    EXPECT_FALSE(file.write()) << "a text made later replaces the one that could not be written";
    EXPECT_EQ(test::readBytes(dir / "TempText.txt"), "later");
}

TEST(NormalisedTextFileTest, FileWrittenOverPartWayGetsTheTextHeldBackOrSaysItIsLost)
{
    TempDir dir;
    const std::string path = dir / "TempText.txt";
    NormalisedTextFile file(path);
    file.hold("held");
    EXPECT_FALSE(file.write());
    // This stands for a stream that broke off after overwriting the file. writtenOverPartWay()
    // then makes write() put the held text back, although it had already been written once.
    dir.write("TempText.txt", "part of a broken stream");
    file.writtenOverPartWay();
    EXPECT_FALSE(file.write());
    EXPECT_EQ(test::readBytes(path), "held");

    file.holdStreamed({});
    file.writtenOverPartWay();
    EXPECT_EQ(file.write(), FileError::WrittenOverPartWay) << "a streamed text is not held to be written again";
}

} // namespace
