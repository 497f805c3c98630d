/*
 * Checks that a colour held as a number with red in its lowest byte turns into six hex digits in
 * red, green, blue order, and that such a triple or a plain decimal is read back into the number.
 * A font's face, size and colour are then written as a tag, whose spelling differs by place and is
 * handed in with the call.
 */
#include "engine/HtmlColor.h"
#include "engine/HtmlFont.h"

#include "Bytes.h"

#include <gtest/gtest.h>

using namespace scrivlet;
using scrivlet::test::Bytes;

namespace {

TEST(HtmlColorHex, WritesRedGreenBlueInUpperCaseHex)
{
    EXPECT_EQ(htmlColorHex(0x008000), "008000");
    EXPECT_EQ(htmlColorHex(0x00FFFF), "FFFF00");
    EXPECT_EQ(htmlColorHex(0xFF0000), "0000FF");
    EXPECT_EQ(htmlColorHex(0x800000), "000080");
    EXPECT_EQ(htmlColorHex(0xABCDEF), "EFCDAB");
    EXPECT_EQ(htmlColorHex(0), "000000");
}

TEST(ParseColor, ReadsDecimalValuesAndHexTriples)
{
    EXPECT_EQ(parseColor("32768"), 0x008000u);
    EXPECT_EQ(parseColor("0"), 0u);
    EXPECT_EQ(parseColor("16777215"), 0xFFFFFFu);
    EXPECT_EQ(parseColor("#FF0000"), 0x0000FFu) << "red goes into the lowest byte";
    EXPECT_EQ(parseColor("#0000ff"), 0xFF0000u);
    EXPECT_EQ(parseColor("#123456"), 0x563412u);
    // 16777216 is one more than 0xFFFFFF, the largest value three bytes hold. "#-12345" has the
    // seven characters of a good triple, so only a look at the digits themselves turns it down.
    for (const char* wrong : {"", "16777216", "-1", "#12345", "#1234567", "#GG0000", "12a", "0x10", " 1", "#-12345"})
        EXPECT_EQ(parseColor(wrong), std::nullopt) << wrong;
}

TEST(ParseColor, ReadsBackWhatHtmlColorHexWrites)
{
    for (const ColorValue color : {0x000000u, 0x008000u, 0x00FFFFu, 0xABCDEFu, 0xFFFFFFu})
        EXPECT_EQ(parseColor(std::string("#").append(htmlColorHex(color))), color) << color;
}

TEST(FontTag, IsSpeltAsItsPlaceSays)
{
    const FontChoice font{"Times New Roman", 7, 0x00FFFF};
    const std::pair<FontTagSpelling, std::string> cases[] = {
        {{"Font", "size", "color", "#"}, "<Font face=\"Times New Roman\" size=\"7\" color=\"#FFFF00\">"},
        {{"font", "Size", "Color", ""}, "<font face=\"Times New Roman\" Size=\"7\" Color=\"FFFF00\">"},
    };
    for (const auto& [spelling, tag] : cases) {
        // Text put in beforehand shows that the tag is added to the string and does not replace
        // it.
        std::string out = "before:";
        appendFontTag(out, font, spelling);
        EXPECT_EQ(Bytes(out), Bytes("before:" + tag));
    }
}

} // namespace
