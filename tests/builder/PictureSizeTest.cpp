#include "builder/PictureSize.h"

#include "Pictures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace scrivlet;
using scrivlet::test::TempDir;

namespace {

// The signature and header chunk of a PNG picture, as far as a reader of sizes looks.
std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    bytes += std::string("\0\0\0\x0DIHDR", 8);
    for (const std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((side >> shift) & 0xFF);
    }
    bytes += std::string("\x08\x02\0\0\0", 5); // 8 bits, RGB, no interlace
    bytes += std::string(4, '\0');             // the chunk's check sum, which a size reader does not test
    return bytes;
}

TEST(PictureSize, IsReadFromThePicturesHeader)
{
    struct Row {
        std::string name;
        std::string bytes;
        int width;
        int height;
    } rows[] = {
        {"gif", test::gifPicture(320, 200, "the rest of the picture"), 320, 200},
        {"png", pngHeader(1, 4000), 1, 4000},
    };
    for (const Row& row : rows) {
        const PictureSize size = pictureSizeOf(row.bytes);
        EXPECT_EQ(size.error, "") << row.name;
        EXPECT_EQ(size.width, row.width) << row.name;
        EXPECT_EQ(size.height, row.height) << row.name;
    }
}

TEST(PictureSize, WhatIsNoPictureSaysWhy)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.png");
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0); // opened, it would block the test
    struct Row {
        std::string name;
        std::string path;
        std::string error;
    } rows[] = {
        {"missing", dir / "missing.png", "No such file or directory"},
        {"folder", dir / "folder.png", "Is a directory"},
        {"fifo", dir / "fifo.png", "Not a regular file"},
        {"empty", dir.write("empty.png", ""), "the file is empty"},
        {"text", dir.write("text.png", "just some words\r\n"), "it is not a picture that can be read (unknown image type)"},
        {"cutShort", dir.write("short.gif", "GIF89a\x01"), "it is not a picture that can be read (its header gives no size)"},
        {"noSize", dir.write("none.gif", test::gifPicture(0, 5)),
         "it is not a picture that can be read (its header gives no size)"},
    };
    for (const Row& row : rows) {
        const PictureSize size = pictureSizeAt(row.path);
        EXPECT_EQ(size.error, row.error) << row.name;
        EXPECT_EQ(size.width, 0) << row.name;
        EXPECT_EQ(size.height, 0) << row.name;
    }
    EXPECT_EQ(pictureSizeAt(dir.write("good.gif", test::gifPicture(7, 9))).width, 7);
}

} // namespace
