/*
 * These tests build small pictures in memory and check the size read from their headers.
 * pictureSizeOf() works on bytes and pictureSizeAt() on a file, and where both are given the same
 * bytes they must agree. A result has three forms: a width and height, both zero with no error for
 * a picture of unknown size, or both zero with the reason why it is no readable picture.
 */
#include "builder/PictureSize.h"

#include "Pictures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace scrivlet;
using scrivlet::test::TempDir;

namespace {

// The signature and header chunk of a PNG picture, as far as a reader of sizes looks.
std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    // The lengths are given explicitly here and below because a string built from a plain literal
    // ends at its first zero byte, and the next line starts with three of them.
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    bytes += std::string("\0\0\0\x0DIHDR", 8);
    // PNG numbers are stored with the highest byte first, so a height of 4000, or 0x0FA0, is
    // written as 00 00 0F A0.
    for (const std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((side >> shift) & 0xFF);
    }
    bytes += std::string("\x08\x02\0\0\0", 5); // 8 bits, RGB, no interlace
    bytes += std::string(4, '\0');             // the chunk's check sum, which a size reader does not test
    return bytes;
}

// An icon's directory with one entry per image of the given sides (256 is written as 0), followed by
// the 'dataLength' bytes that every entry names as its image.
std::string iconPicture(const std::vector<std::pair<int, int>>& sides, std::uint32_t dataLength = 4)
{
    // Icon numbers are stored with the lowest byte first, the reverse of PNG: word(1, 2) gives 01
    // 00.
    const auto word = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    const auto count = static_cast<std::uint32_t>(sides.size());
    // The six bytes of the icon header are a reserved zero, the type 1 for an icon, and the number
    // of entries.
    std::string bytes = word(0, 2) + word(1, 2) + word(count, 2);
    // Each entry takes 16 bytes and claims 4 bytes of image data, whatever dataLength is, so a
    // smaller dataLength makes a file cut short. The data starts after the directory, at 6 + 16 *
    // count, which is 22 for one entry, and all entries share it.
    for (const auto& [width, height] : sides)
        bytes += word(width & 0xFF, 1) + word(height & 0xFF, 1) + word(0, 2) + word(1, 2) + word(32, 2) + word(4, 4)
            + word(6 + 16 * count, 4);
    return bytes + std::string(dataLength, '\0');
}

const std::string svgStart = "<svg xmlns=\"http://www.w3.org/2000/svg\"";

TEST(PictureSize, IsReadFromThePicturesHeader)
{
    // SVG sizes may be plain numbers or px, in either kind of quotes, and are rounded to the
    // nearest whole: 80.4 gives 80 and 200.5 gives 201. Percentages, em, zero, huge values or a
    // missing side make both sides 0, even if the other is usable. The svg tag inside the comment
    // and the quoted > inside the doctype must not mislead the search for the root.
    struct Row {
        std::string name;
        std::string bytes;
        int width;
        int height;
    } rows[] = {
        {"gif", test::gifPicture(320, 200, "the rest of the picture"), 320, 200},
        {"png", pngHeader(1, 4000), 1, 4000},
        {"webp", test::webpPicture(), 3, 2},
        {"icoOne", iconPicture({{16, 32}}), 16, 32},
        {"icoLargestOfTwo, 0 read as 256", iconPicture({{48, 48}, {256, 256}}), 256, 256},
        {"svgPx", svgStart + " width=\"120px\" height=' 80.4px '/>", 120, 80},
        {"svgPlain", svgStart + "\r\n  height = \"60\" width=\"200.5\"><rect/></svg>", 201, 60},
        {"svgAfterBomDeclarationCommentDoctype",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
         "<!DOCTYPE svg [ <!ENTITY a \"b>\"> ]>\n<svg width=\"7\" height=\"9\">",
         7, 9},
        // Pictures of unknown size: their page decides how large they show.
        {"svgPercent", svgStart + " width=\"100%\" height=\"50%\">", 0, 0},
        {"svgInEm", svgStart + " width=\"10em\" height=\"10\">", 0, 0},
        {"svgNoSize", svgStart + " viewBox=\"0 0 10 10\">", 0, 0},
        {"svgHalfSized", svgStart + " width=\"10\">", 0, 0},
        {"svgZero", svgStart + " width=\"0\" height=\"5\">", 0, 0},
        {"svgHuge", svgStart + " width=\"1e9\" height=\"99999999999\">", 0, 0},
        {"svgWidthOfAnotherElement", svgStart + "><rect width=\"5\" height=\"5\"/></svg>", 0, 0},
        {"svgRootTagCutShort", "<svg width=\"5\" height=\"5", 0, 0},
    };
    for (const Row& row : rows) {
        const PictureSize size = pictureSizeOf(row.bytes);
        // An unknown size is not an error: the rows that expect 0 by 0 must still come back with
        // an empty reason.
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
    // For a path that cannot be read as a file the reason describes the file, and for one that can
    // it describes the content. The GIF cut short ends after seven bytes, within the width, and a
    // GIF with a width of 0 is treated as having no size.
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

TEST(PictureSize, CutShortOrFalseHeadersSayWhy)
{
    const std::string unknownType = "it is not a picture that can be read (unknown image type)";
    std::string bigIcon = iconPicture({{16, 16}});
    // Byte 4 is the low byte of the entry count. Sixteen entries would need 6 + 16 * 16 = 262
    // bytes, but the icon has only 26.
    bigIcon[4] = '\x10'; // sixteen entries named, one there
    struct Row {
        std::string name;
        std::string bytes;
        std::string error;
    } rows[] = {
        {"webpCutShort", test::webpPicture().substr(0, 24),
         "it is not a picture that can be read (its WebP header cannot be read)"},
        {"webpBare", std::string("RIFF\x04\0\0\0WEBP", 12),
         "it is not a picture that can be read (its WebP header cannot be read)"},
        {"icoNoImage", iconPicture({}), "it is not a picture that can be read (the icon holds no image)"},
        {"icoDirectoryCutShort", bigIcon, "it is not a picture that can be read (the icon's directory is cut short)"},
        {"icoImageCutShort", iconPicture({{16, 16}}, 3),
         "it is not a picture that can be read (an image of the icon lies beyond its end)"},
        {"textNamedSvg", "This is not a picture <svg width=\"5\" height=\"5\">", unknownType},
        {"otherXml", "<?xml version=\"1.0\"?><html><svg width=\"5\" height=\"5\"></svg></html>", unknownType},
        {"svgLikeName", "<svgfoo width=\"5\" height=\"5\">", unknownType},
        {"commentNeverClosed", "<!-- <svg width=\"5\" height=\"5\">", unknownType},
    };
    TempDir dir;
    for (const Row& row : rows) {
        // The files are named after the rows, without an ending, so the type can come only from
        // the bytes.
        for (const PictureSize& size : {pictureSizeOf(row.bytes), pictureSizeAt(dir.write(row.name, row.bytes))}) {
            EXPECT_EQ(size.error, row.error) << row.name;
            EXPECT_EQ(size.width, 0) << row.name;
            EXPECT_EQ(size.height, 0) << row.name;
        }
    }
}

TEST(PictureSize, FilesAreReadAsTheirBytesAre)
{
    // A file is read from its first bytes only: an icon's whole directory and an SVG root
    // past a long comment are found all the same, and a root beyond the first few KiB is not looked for.
    TempDir dir;
    // The directory takes 6 + 16 * 300 = 4806 bytes, and the largest image is named in its last
    // entry, so a reader that stops at 4 KiB would answer 16 by 16 instead of 64 by 32.
    std::vector<std::pair<int, int>> manySides(300, {16, 16}); // a directory longer than an SVG's head
    manySides.back() = {64, 32};
    struct Row {
        std::string name;
        std::string bytes;
        int width;
        int height;
        std::string error;
    } rows[] = {
        {"webp", test::webpPicture(), 3, 2, ""},
        {"longIconDirectory", iconPicture(manySides), 64, 32, ""},
        {"svgAfterLongComment", "<!--" + std::string(3000, '-') + "-->" + svgStart + " width=\"4\" height=\"3\">", 4, 3, ""},
        {"svgBeyondTheHead", "<!--" + std::string(5000, ' ') + "-->" + svgStart + " width=\"4\" height=\"3\">", 0, 0,
         "it is not a picture that can be read (unknown image type)"},
    };
    for (const Row& row : rows) {
        for (const PictureSize& size : {pictureSizeOf(row.bytes), pictureSizeAt(dir.write(row.name, row.bytes))}) {
            EXPECT_EQ(size.error, row.error) << row.name;
            EXPECT_EQ(size.width, row.width) << row.name;
            EXPECT_EQ(size.height, row.height) << row.name;
        }
    }
}

} // namespace
