#include "builder/SourcePrefetcher.h"

#include "TempDir.h"
#include "engine/PageText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace scrivlet;
using scrivlet::test::TempDir;

namespace {

std::string titleOf(std::size_t source)
{
    const std::string number = std::to_string(source);
    return "Title " + number;
}

class SourcePrefetcherTest : public testing::Test {
protected:
    SourcePrefetcherTest()
    {
        for (std::size_t i = 0; i < 6; ++i) {
            const std::string number = std::to_string(i);
            settings.sourceFiles.push_back(dir.write("s" + number + ".txt", titleOf(i)));
        }
    }

    TempDir dir;
    BookSettings settings;
};

TEST_F(SourcePrefetcherTest, GivesEverySourceInTurn)
{
    SourcePrefetcher sources(settings);
    for (std::size_t i = 0; i < settings.sourceFiles.size(); ++i) {
        const PreparedSource prepared = sources.take(i);
        ASSERT_TRUE(prepared.result);
        EXPECT_EQ(prepared.result.title, titleOf(i));
    }
}

// The worker gets ahead until its room is full, by count (many small sources) or by size (a few large
// ones), then waits for room: every source still comes once, whole and in turn, skipped ones or not.
TEST_F(SourcePrefetcherTest, FillsItsRoomAndGoesOnAsSourcesAreTaken)
{
    settings.sourceFiles.clear();
    const std::string large(std::size_t(5) << 20, 'x');
    for (std::size_t i = 0; i < 40; ++i)
        settings.sourceFiles.push_back(
            dir.write("many" + std::to_string(i) + ".txt", titleOf(i) + (i % 10 == 9 ? "\n" + large : "")));
    SourcePrefetcher sources(settings);
    for (std::size_t i = 0; i < settings.sourceFiles.size(); i += i == 20 ? 3 : 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 7 == 0 ? 5 : 0)); // the worker fills its room meanwhile
        const PreparedSource prepared = sources.take(i);
        EXPECT_EQ(prepared.result.title, titleOf(i));
        EXPECT_TRUE(prepared.text == prepareSource(settings, settings.sourceFiles[i]).text) << i;
    }
}

TEST_F(SourcePrefetcherTest, SkipsAheadWhenSourcesAreLeftOut)
{
    SourcePrefetcher sources(settings);
    EXPECT_EQ(sources.take(0).result.title, "Title 0");
    EXPECT_EQ(sources.take(3).result.title, "Title 3");
    EXPECT_EQ(sources.take(5).result.title, "Title 5");
}

TEST_F(SourcePrefetcherTest, RestartReadsTheSourceAsItIsNow)
{
    SourcePrefetcher sources(settings);
    EXPECT_EQ(sources.take(0).result.title, "Title 0");
    // Source 1 may already be read ahead; it changes while a question is open.
    dir.write("s1.txt", "Changed");
    sources.restartAt(1);
    EXPECT_EQ(sources.take(1).result.title, "Changed");
    EXPECT_EQ(sources.take(2).result.title, "Title 2");
}

TEST_F(SourcePrefetcherTest, SourceToReadWhenTakenHoldsWhatWasWrittenBeforeTheTake)
{
    SourcePrefetcher sources(settings, {{false, true, false, true, true}});
    EXPECT_EQ(sources.take(0).result.title, "Title 0");
    dir.write("s1.txt", "Rewritten after source 0 was taken");
    EXPECT_EQ(sources.take(1).result.title, "Rewritten after source 0 was taken");
    EXPECT_EQ(sources.take(2).result.title, "Title 2");
    dir.write("s4.txt", "Rewritten while source 3 was skipped");
    EXPECT_EQ(sources.take(4).result.title, "Rewritten while source 3 was skipped");
    EXPECT_EQ(sources.take(5).result.title, "Title 5") << "past the flags, sources are read ahead again";
}

// While its room is full the worker makes the page text of the sources waiting: the same as the
// page's writer would make, for text and HTML alike, and dropped whole by a restart.
TEST_F(SourcePrefetcherTest, MakesThePageTextOfSourcesWaitingWhileItsRoomIsFull)
{
    settings.sourceFiles.clear();
    for (std::size_t i = 0; i < 30; ++i) {
        const std::string number = std::to_string(i);
        settings.sourceFiles.push_back(i % 3 == 0
                                           ? dir.write("p" + number + ".htm", "<body>" + titleOf(i) + "\r\n<b>bold</b> & more")
                                           : dir.write("p" + number + ".txt", titleOf(i) + "\r\nfish & <chips>\r\nend"));
    }
    SourcePrefetcher sources(settings, {{}, 0, true});
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the room fills, and its sources get their page text
    std::size_t madeAhead = 0;
    std::string sparePage;
    for (std::size_t i = 0; i < settings.sourceFiles.size(); ++i) {
        if (i == 12)
            sources.restartAt(12); // whatever page text is being made meanwhile goes too
        PreparedSource prepared = sources.take(i, {}, std::move(sparePage));
        EXPECT_EQ(prepared.result.title, titleOf(i));
        EXPECT_TRUE(prepared.text == prepareSource(settings, settings.sourceFiles[i]).text) << i;
        if (prepared.pageText) {
            ++madeAhead;
            std::string expected;
            appendPageText(expected, prepared.text, prepared.result.kind);
            EXPECT_EQ(*prepared.pageText, expected) << i;
            sparePage = std::move(*prepared.pageText);
        }
    }
    EXPECT_GE(madeAhead, 8u) << "the sources of a full room at least";
}

TEST_F(SourcePrefetcherTest, ReportsSourcesThatCannotBeUsed)
{
    settings.sourceFiles = {dir / "missing.txt", dir.write("page.htm", "<p>x")};
    SourcePrefetcher sources(settings);
    EXPECT_EQ(sources.take(0).result.status, NormaliseResult::Status::SourceUnreadable);
    EXPECT_EQ(sources.take(1).result.status, NormaliseResult::Status::NoBodyMarker);
}

TEST_F(SourcePrefetcherTest, StopsCleanlyWithWorkLeft)
{
    // Some prefetchers go while their worker is still reading; each must join it, not hang or crash.
    for (int round = 0; round < 20; ++round) {
        SourcePrefetcher sources(settings);
        if (round % 2) {
            EXPECT_EQ(sources.take(std::size_t(round % 6)).result.title, titleOf(std::size_t(round % 6)));
        }
    }
}

} // namespace
