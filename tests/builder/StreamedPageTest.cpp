/*
 * Checks that streamPlainTextPage, which works from an opened file and writes a page and a text
 * file, gives the same bytes as reading the source whole. madeWhole builds the reference in memory
 * with prepareSource and renderPage; stream opens the source and runs the code under test. The
 * sources vary in size, line ends and encoding, and several run to megabytes so that they span
 * many pieces. The last two tests cover a source that grows after it was opened and a page that
 * cannot be written.
 */
#include "builder/StreamedPage.h"

#include "engine/PageRenderer.h"
#include "engine/TextNormaliser.h"

#include "Bytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>

using namespace scrivlet;
using scrivlet::test::Bytes;
using scrivlet::test::TempDir;
using namespace std::string_literals;

namespace fs = std::filesystem;

namespace {

// Hard-wrapped prose of about 'size' bytes, a title first: lines of uneven length, paragraphs,
// blanks before line ends, characters to escape, CJK that joins without blanks, and runs.
std::string prose(std::size_t size, unsigned seed)
{
    // The words hold characters of two, three and four bytes, so the edge of a piece can fall
    // inside one. The runs of eight and four equal characters are both longer than the limit of 3
    // in everyOptionTicked.
    static const std::array<std::string, 10> words
        = {"the", "quick", "Caf\xC3\xA9", "&", "<b>", "\xE4\xB8\xAD\xE6\x96\x87", "--------", "aaaa", "\xF0\x9F\x98\x80", "end."};
    // The standard fixes this generator's sequence for a given seed, and a plain remainder keeps
    // it so. A library distribution could give other text on another platform.
    std::mt19937 random(seed);
    std::string text = "A Title\r\n\r\n";
    // Stops after a whole word and its separator, so the text can run a few bytes over the size.
    while (text.size() < size) {
        text += words[random() % words.size()];
        // About one word in twelve ends its line. A third of those breaks end the paragraph, and
        // the rest are split between LF and CRLF.
        if (random() % 12 == 0) {
            text += random() % 3 == 0 ? "\r\n\r\n" : (random() % 2 ? "\n" : "\r\n");
        } else {
            text += ' ';
        }
    }
    return text;
}

// Made holds the title, the page and the normalised text apart, because the streamed version
// returns the first and writes the other two to separate files.
struct Made {
    std::string title;
    std::string page;
    std::string text;
};

// What reading the source whole gives: the reference the streamed page must match.
Made madeWhole(const BookSettings& settings, const std::string& sourcePath)
{
    const PreparedSource prepared = prepareSource(settings, sourcePath);
    return {prepared.result.title, renderPage(settings, prepared.result.title, prepared.text, prepared.result.kind),
            prepared.text};
}

StreamedPage stream(const BookSettings& settings, const std::string& sourcePath, const std::string& pagePath,
                    const std::string& textPath)
{
    OpenedFile source;
    // An EXPECT, as GoogleTest's ASSERT macros can only be used in functions that return void. A
    // false error code means the file is open.
    EXPECT_FALSE(source.open(sourcePath));
    return streamPlainTextPage(settings, source, pagePath, textPath);
}

// The second set of options in the byte-for-byte test, so that each source is also streamed with
// realigning off, the title cut and repeats dropped.
BookSettings everyOptionTicked()
{
    BookSettings settings;
    settings.noRealign = true;
    settings.cutTitleFromText = true;
    settings.dropRepeatRuns = true;
    settings.repeatLimit = 3;
    return settings;
}

TEST(StreamedPage, IsTheWholeSourcesPageAndTextByteForByte)
{
    // The "small" source mixes CRLF, LF and a lone CR. The s suffix on "byte 0" keeps what follows
    // the zero byte; a plain literal would end at "before".
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"small", "Title & more\r\nline one\nline two is longer\rshort\r\n\r\n\xE4\xB8\xAD\r\n\xE4\xB8\xAD\xE6\x96\x87"},
        {"byte order mark", "\xEF\xBB\xBFTitle\nbody\n"},
        {"byte 0", "Title\r\nbefore\0after \xC3\xA9"s},
        {"empty", ""},
        {"pieces", prose(std::size_t(5) << 20, 1)},                          // more pieces than wait for the page
        {"long title", std::string(std::size_t(3) << 20, 'T') + "\r\nbody"}, // a title's line longer than a piece
    };
    TempDir dir;
    for (const BookSettings& settings : {BookSettings{}, everyOptionTicked()}) {
        for (const auto& [name, bytes] : sources) {
            const std::string sourcePath = dir.write(name + ".txt", bytes);
            const Made whole = madeWhole(settings, sourcePath);

            // Every source writes to the same two files, so a short result that follows a long one
            // must replace it whole. A leftover tail would show as a difference.
            const StreamedPage made = stream(settings, sourcePath, dir / "page.htm", dir / "TempText.txt");

            // Without a finished page there is nothing to compare, so the test stops here and
            // names the source.
            ASSERT_EQ(made.end, StreamedPage::End::Made) << name;
            EXPECT_TRUE(made.result) << name;
            EXPECT_FALSE(made.pageError) << name;
            EXPECT_FALSE(made.textError) << name;
            EXPECT_EQ(made.result.title, whole.title) << name;
            // Compared with == inside EXPECT_TRUE, so that a failure prints one line and not
            // megabytes of page.
            EXPECT_TRUE(test::readBytes(dir / "page.htm") == whole.page) << name << ": the page differs";
            EXPECT_TRUE(test::readBytes(dir / "TempText.txt") == whole.text) << name << ": the text differs";
        }
    }
}

// Sources in other encodings: named by their start, or found not to be UTF-8 part way and read again.
TEST(StreamedPage, SourceInAnotherEncodingIsTheWholeSourcesPageByteForByte)
{
    std::string latin; // French prose in windows-1252, one paragraph a line
    // The literal is split after \xE7 because a hex escape takes every hex digit that follows, and
    // "ade" are three of them.
    while (latin.size() < (std::size_t(3) << 20))
        latin += "Le caf\xE9 est tr\xE8s bon; d\xE9j\xE0 vu, na\xEFve fa\xE7"
                 "ade & <b>.\n";
    // Each line is eight two-byte characters and a line end, 17 bytes. The odd length moves the
    // pairs between even and odd offsets, so an edge can cut one.
    std::string gbk; // Chinese in GBK, its characters cut at the pieces' edges
    while (gbk.size() < (std::size_t(3) << 20))
        gbk += "\xCE\xD2\xC3\xC7\xBD\xF1\xCC\xEC\xC8\xA5\xC9\xCF\xBA\xA3\xA1\xA3\n";
    // Each byte of the prose becomes a unit of its own: the two bytes C3 A9 turn into the two
    // characters U+00C3 and U+00A9. The text differs from the prose but is valid UTF-16, and 1.5
    // MiB of it grows to 3 MiB.
    std::string utf16; // UTF-16 LE without a mark, told by its zero bytes
    for (const char c : prose(std::size_t(3) << 19, 5)) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"latin", latin},
        {"gbk", "Title\n" + gbk},
        {"utf-16", utf16},
        {"utf-16 with mark", "\xFF\xFE" + utf16},
        {"not UTF-8 late", prose(std::size_t(3) << 20, 2) + "caf\xE9"}, // pages' worth of text went out first
        {"byte 0 in windows-1252", "caf\xE9\r\n" + latin.substr(0, 1000) + "\0after"s},
    };
    TempDir dir;
    for (const auto& [name, bytes] : sources) {
        const std::string sourcePath = dir.write(name + ".txt", bytes);
        const Made whole = madeWhole(BookSettings{}, sourcePath);
        // Prepared once more because Made does not carry cutAtByte, which is compared below.
        const PreparedSource prepared = prepareSource(BookSettings{}, sourcePath);

        const StreamedPage made = stream(BookSettings{}, sourcePath, dir / "page.htm", dir / "TempText.txt");

        ASSERT_EQ(made.end, StreamedPage::End::Made) << name;
        EXPECT_EQ(made.result.title, whole.title) << name;
        EXPECT_EQ(made.result.cutAtByte, prepared.result.cutAtByte) << name;
        EXPECT_TRUE(test::readBytes(dir / "page.htm") == whole.page) << name << ": the page differs";
        EXPECT_TRUE(test::readBytes(dir / "TempText.txt") == whole.text) << name << ": the text differs";
    }
    // The folder should hold the six sources plus page.htm and TempText.txt, eight files, as each
    // run reuses the two output names.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, sources.size() + 2) << "no page written aside is left behind";
}

TEST(StreamedPage, ReadsNoMoreThanTheSourceHeldWhenOpened)
{
    TempDir dir;
    const std::string sourcePath = dir.write("growing.txt", prose(std::size_t(2) << 20, 4));
    // The reference is made before the file grows, so it lacks the added line.
    const Made whole = madeWhole(BookSettings{}, sourcePath);
    OpenedFile source;
    ASSERT_FALSE(source.open(sourcePath));
    // The temporary stream is closed at the end of this statement, so the new bytes are in the
    // file before the page is made.
    std::ofstream(sourcePath, std::ios::app) << "\r\nwritten after it was opened";

    const StreamedPage made = streamPlainTextPage(BookSettings{}, source, dir / "page.htm", dir / "TempText.txt");

    EXPECT_EQ(made.end, StreamedPage::End::Made);
    EXPECT_TRUE(test::readBytes(dir / "page.htm") == whole.page);
}

TEST(StreamedPage, UnwritablePageStillWritesTheText)
{
    TempDir dir;
    const std::string sourcePath = dir.write("a.txt", "Title\r\ntext");

    const StreamedPage made = stream(BookSettings{}, sourcePath, dir / "no such folder/page.htm", dir / "TempText.txt");

    // The end is Made although the page failed: the failure shows only in pageError, which a
    // caller has to look at as well.
    EXPECT_EQ(made.end, StreamedPage::End::Made);
    EXPECT_EQ(made.pageError, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(made.textError);
    // With default settings the title stays in the text and the line break becomes a blank.
    EXPECT_EQ(test::readBytes(dir / "TempText.txt"), "Title text");
}

} // namespace
