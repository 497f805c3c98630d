/*
 * Checks that writeSamplePage and writeSourcePage write the very bytes that the engine's own
 * functions give for the same settings and source. The expected page is made in memory with
 * normaliseText or prepareSource, followed by renderPage, and compared with the file written. Both
 * functions write TempHtml.htm in the user's folder under TMPDIR, which the fixture points at a
 * fresh folder for each test. When no page can be made, the path is empty and the error holds the
 * reason.
 */
#include "builder/SamplePage.h"

#include "engine/PageRenderer.h"
#include "engine/TextNormaliser.h"

#include "Bytes.h"
#include "ScopedTmpDir.h"
#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;
using testing::HasSubstr;

namespace {

class SamplePageTest : public testing::Test {
protected:
    std::string temporaryFile(const std::string& name) const
    {
        // The fixture only names this folder and does not create it; the code under test has to.
        return dir / ("scrivlet-" + std::to_string(::getuid()) + "/" + name);
    }

    TempDir dir;
    test::ScopedTmpDir pointedAt{dir.path()};
};

TEST_F(SamplePageTest, IsTheSampleMadeAsABookPageHeadedWithItsOwnTitle)
{
    BookSettings settings;
    settings.titleFont = {"Serif", 6, 0x0000FF};
    settings.cutTitleFromText = true;
    const std::string sampleText = "Sample title\r\nA line\r\nand its hard-wrapped end.\r\n";
    const std::string sample = dir.write("Preview.txt", sampleText);
    // Made with the same settings as the page, so the title's line is treated alike on both sides.
    const std::string normalised = normaliseText(settings, sampleText, SourceKind::PlainText).text;

    const SamplePage page = writeSamplePage(settings, sample);

    ASSERT_EQ(page.error, "");
    EXPECT_EQ(page.path, temporaryFile("TempHtml.htm"));
    // The text file holds the normalised text that the page is made from, not the sample as it was
    // read.
    EXPECT_EQ(Bytes(test::readBytes(temporaryFile("TempText.Tmp"))), Bytes(normalised));
    // The heading expected is the sample's first line, not its file name.
    EXPECT_EQ(Bytes(test::readBytes(page.path)), Bytes(renderPage(settings, "Sample title", normalised, SourceKind::PlainText)));
}

TEST_F(SamplePageTest, MissingSampleGivesItsReasonAndNoPage)
{
    // Nothing has written Preview.txt, so the read fails.
    const SamplePage page = writeSamplePage(BookSettings(), dir / "Preview.txt");

    EXPECT_EQ(page.path, "");
    // The match ends before the system's own reason, whose wording is not fixed here.
    EXPECT_THAT(page.error, HasSubstr("The sample text " + dir / "Preview.txt" + " cannot be read: "));
    EXPECT_FALSE(test::exists(temporaryFile("TempHtml.htm")));
}

TEST_F(SamplePageTest, SourcePageIsThePageTheMakeWritesForIt)
{
    BookSettings settings;
    settings.cutTitleFromText = true;
    const std::string source = dir.write("chapter.htm", "<html><body>Chapter one\r\nA hard-\r\nwrapped line.</body></html>");
    const PreparedSource prepared = prepareSource(settings, source);
    // Title, text and kind all come from this result, so the comparison below means something only
    // if it succeeded.
    ASSERT_TRUE(prepared.result);

    const SamplePage page = writeSourcePage(settings, source);

    ASSERT_EQ(page.error, "");
    EXPECT_EQ(page.path, temporaryFile("TempHtml.htm"));
    EXPECT_EQ(Bytes(test::readBytes(page.path)),
              Bytes(renderPage(settings, prepared.result.title, prepared.text, prepared.result.kind)));
}

TEST_F(SamplePageTest, SourceThatMakesNoPageGivesTheMakesReason)
{
    // Three bytes and no body tag, which meets both halves of the reason expected below.
    const std::string source = dir.write("notes.html", "<b>");

    const SamplePage page = writeSourcePage(BookSettings(), source);

    EXPECT_EQ(page.path, "");
    EXPECT_THAT(page.error,
                HasSubstr("A make gives no page for " + source + ": it is skipped: six bytes or fewer and no <body> tag"));
}

} // namespace
