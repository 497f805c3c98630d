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
    static const std::array<std::string, 10> words
        = {"the", "quick", "Caf\xC3\xA9", "&", "<b>", "\xE4\xB8\xAD\xE6\x96\x87", "--------", "aaaa", "\xF0\x9F\x98\x80", "end."};
    std::mt19937 random(seed);
    std::string text = "A Title\r\n\r\n";
    while (text.size() < size) {
        text += words[random() % words.size()];
        if (random() % 12 == 0) {
            text += random() % 3 == 0 ? "\r\n\r\n" : (random() % 2 ? "\n" : "\r\n");
        } else {
            text += ' ';
        }
    }
    return text;
}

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
    EXPECT_FALSE(source.open(sourcePath));
    return streamPlainTextPage(settings, source, pagePath, textPath);
}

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

            const StreamedPage made = stream(settings, sourcePath, dir / "page.htm", dir / "TempText.txt");

            ASSERT_EQ(made.end, StreamedPage::End::Made) << name;
            EXPECT_TRUE(made.result) << name;
            EXPECT_FALSE(made.pageError) << name;
            EXPECT_FALSE(made.textError) << name;
            EXPECT_EQ(made.result.title, whole.title) << name;
            EXPECT_TRUE(test::readBytes(dir / "page.htm") == whole.page) << name << ": the page differs";
            EXPECT_TRUE(test::readBytes(dir / "TempText.txt") == whole.text) << name << ": the text differs";
        }
    }
}

TEST(StreamedPage, SourceThatIsNotUtf8PutsNothingInPlace)
{
    TempDir dir;
    // The one byte that is not UTF-8 comes late, once pages' worth of text went out.
    const std::string sourcePath = dir.write("latin.txt", prose(std::size_t(3) << 20, 2) + "caf\xE9");
    const std::string pagePath = dir.write("page.htm", "the earlier page");
    const std::string textPath = dir.write("TempText.txt", "the earlier text");

    const StreamedPage made = stream(BookSettings{}, sourcePath, pagePath, textPath);

    EXPECT_EQ(made.end, StreamedPage::End::NotUtf8);
    EXPECT_EQ(test::readBytes(pagePath), "the earlier page");
    EXPECT_TRUE(made.textWrittenOver) << "the text file is written over in place, as the text comes";
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 3u) << "no page written aside is left behind";

    // Not UTF-8 from its first bytes: nothing is written anywhere.
    const std::string early = dir.write("early.txt", "caf\xE9 " + prose(std::size_t(3) << 20, 3));
    dir.write("TempText.txt", "the earlier text");
    const StreamedPage refused = stream(BookSettings{}, early, pagePath, textPath);
    EXPECT_EQ(refused.end, StreamedPage::End::NotUtf8);
    EXPECT_FALSE(refused.textWrittenOver);
    EXPECT_EQ(test::readBytes(textPath), "the earlier text");
}

TEST(StreamedPage, ReadsNoMoreThanTheSourceHeldWhenOpened)
{
    TempDir dir;
    const std::string sourcePath = dir.write("growing.txt", prose(std::size_t(2) << 20, 4));
    const Made whole = madeWhole(BookSettings{}, sourcePath);
    OpenedFile source;
    ASSERT_FALSE(source.open(sourcePath));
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

    EXPECT_EQ(made.end, StreamedPage::End::Made);
    EXPECT_EQ(made.pageError, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(made.textError);
    EXPECT_EQ(test::readBytes(dir / "TempText.txt"), "Title text");
}

} // namespace
