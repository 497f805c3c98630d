#include "builder/NormalisedTextFile.h"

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
    EXPECT_EQ(file.write(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(file.write()) << "reported once";
}

} // namespace
