/*
 * Checks that feeding a text to PlainTextStream piece by piece gives the same title and bytes as
 * normalising it in one go. Each comparison runs the text through the whole-text steps for a
 * reference, streams it with a chosen list of cuts, and compares the two under one set of clean-up
 * settings. The tests differ in where they cut: at one place, after each byte, or at random. Two
 * further tests look at when a title becomes known and at Utf8Checker, which has to reach the
 * verdict of isValidUtf8 however its input is split.
 */
#include "engine/PlainTextStream.h"

#include "engine/NormaliserSteps.h"
#include "engine/SourceText.h"
#include "engine/TextNormaliser.h"
#include "engine/Utf8Text.h"

#include "Bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

using namespace scrivlet;
using scrivlet::test::Bytes;
using namespace std::string_literals;

namespace {

// The four clean-up settings that change what the stream does, in every combination worth telling apart.
std::vector<BookSettings> everySetting()
{
    // Two choices for realigning, two for cutting the title and four run limits make 16 entries.
    std::vector<BookSettings> all;
    for (const bool noRealign : {false, true}) {
        for (const bool cutTitle : {false, true}) {
            for (const int limit : {0, 1, 2, 3}) {
                BookSettings settings;
                settings.noRealign = noRealign;
                settings.cutTitleFromText = cutTitle;
                // Limit 0 stands for the feature being off, so the flag is derived from the limit
                // and the two cannot disagree: 0 gives false with limit 0, 2 gives true with limit
                // 2.
                settings.dropRepeatRuns = limit > 0;
                settings.repeatLimit = limit;
                all.push_back(settings);
            }
        }
    }
    return all;
}

// What the normaliser gives for the whole text at once: the reference the stream must match.
NormalisedText wholeText(const BookSettings& settings, std::string text)
{
    // The cut comes first, so nothing after a byte 0 can reach the line-end and clean-up steps;
    // the stream has to ignore those bytes too.
    cutAtFirstNul(text);
    return normaliseText(settings, withCrLfLineEnds(std::move(text)), SourceKind::PlainText);
}

// What one streamed run left behind, plus a flag for a title that was announced as known and then
// read differently later.
struct Streamed {
    std::string title;
    ByteBuffer text;
    bool titleChangedOnceKnown = false;
};

// Streams 'text' in pieces that end at 'cuts' (ascending positions inside it).
Streamed streamInPieces(const BookSettings& settings, std::string_view text, const std::vector<std::size_t>& cuts)
{
    PlainTextStream stream(settings);
    Streamed result;
    std::string knownTitle;
    bool known = false;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        // A cut equal to the previous one, or a first cut at 0, pushes an empty piece, which must
        // change nothing. Cuts that went backwards would make the unsigned length wrap round,
        // hence the ascending order.
        stream.push(text.substr(from, cut - from), result.text);
        from = cut;
        // Compared before the title is first recorded below, so a title learnt from this piece is
        // held only against later pieces.
        if (known && stream.title() != knownTitle)
            result.titleChangedOnceKnown = true;
        if (!known && stream.titleKnown()) {
            known = true;
            knownTitle = stream.title();
        }
    }
    // What follows the last cut; with no cuts this is the whole text, and with a cut at the very
    // end it is empty.
    stream.push(text.substr(from), result.text);
    // Text the stream still holds back comes out only here, so the output is complete only after
    // this call.
    stream.finish(result.text);
    // Holds even for a text of nothing but line ends: once the input is over, no later line can
    // supply a title.
    EXPECT_TRUE(stream.titleKnown());
    result.title = stream.title();
    // The last piece and finish() lie outside the loop, so a change they cause needs its own
    // check.
    if (known && result.title != knownTitle)
        result.titleChangedOnceKnown = true;
    return result;
}

// The comparison the stream tests share. A failure prints the source and the settings, which is
// enough to repeat the case by hand.
void expectSameAsWhole(const BookSettings& settings, const std::string& text, const std::vector<std::size_t>& cuts)
{
    const NormalisedText expected = wholeText(settings, text);
    const Streamed streamed = streamInPieces(settings, text, cuts);
    EXPECT_EQ(Bytes(std::string(streamed.text.view())), Bytes(expected.text))
        << "source " << testing::PrintToString(Bytes(text)) << ", realign " << !settings.noRealign << ", cut title "
        << settings.cutTitleFromText << ", run limit " << (settings.dropRepeatRuns ? settings.repeatLimit : 0);
    EXPECT_EQ(Bytes(streamed.title), Bytes(expected.title)) << testing::PrintToString(Bytes(text));
    EXPECT_FALSE(streamed.titleChangedOnceKnown) << testing::PrintToString(Bytes(text));
}

// Texts whose every byte matters to some step: line ends of each kind and at either end, lines
// growing and shrinking, characters that join without a blank, runs, a byte 0, broken UTF-8.
const std::array<std::string, 12> trickyTexts = {
    std::string("Title\r\nline one is long\r\nline two is longer\r\nshort\r\n\r\nnext paragraph\r\n"),
    std::string("\n\r\n\rTitle\rafter a lone CR\nafter a lone LF\r"),
    std::string("aaaa\r\nbbbbbbb\r\n\xE4\xB8\xAD\xE6\x96\x87\r\n\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\r\nend"),
    std::string("one \r\ntwo\t\r\nthree\r\n  four"),
    std::string("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\r\n\xF0\x9F\x98\x80\xF0\x9F\x98\x80\r\n\xF0\x9F\x98\x80"),
    std::string("broken \xC3\r\n\xA9 byte\r\n\x80\x80\x80\x80\r\n\xE4\xB8"),
    std::string("runs: aaaaaa bb ccc\r\n\r\n\r\n\r\n--------\r\n------------\r\n"),
    "before a nul\r\nline\0after it\r\nmore"s,
    "\0only after a nul"s,
    std::string("\r\n\r\n\r\n"),
    std::string("no line end at all, a title alone"),
    std::string("x\r\nxx\r\nxxx\r\nxxxx\r\nxxx\r\nx\r\n\r\nxx"),
};

// A text of n bytes gets n + 1 cuts, from an empty first piece to an empty second one. In between,
// the cut falls inside each CR LF pair and each multi-byte character once.
TEST(PlainTextStream, MatchesTheWholeTextWhereverTheTextIsCutInTwo)
{
    for (const BookSettings& settings : everySetting()) {
        for (const std::string& text : trickyTexts) {
            for (std::size_t cut = 0; cut <= text.size(); ++cut)
                expectSameAsWhole(settings, text, {cut});
        }
    }
}

TEST(PlainTextStream, MatchesTheWholeTextFedAByteAtATime)
{
    for (const BookSettings& settings : everySetting()) {
        for (const std::string& text : trickyTexts) {
            std::vector<std::size_t> cuts;
            // Five bytes give the cuts 1, 2, 3 and 4; the fifth byte goes in with the push after
            // the last cut.
            for (std::size_t cut = 1; cut < text.size(); ++cut)
                cuts.push_back(cut);
            expectSameAsWhole(settings, text, cuts);
        }
    }
}

TEST(PlainTextStream, MatchesTheWholeTextOnRandomTextsInRandomPieces)
{
    // Pieces of text chosen to meet each other in every order: line ends, blanks, letters of a
    // script that joins without blanks, runs, bytes that are no UTF-8, and now and then a byte 0.
    static const std::array<std::string, 16> pieces = {
        "a",        "b",        "word",         " ",
        "\t",       "\r",       "\n",           "\r\n",
        "\r\n\r\n", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
        "aaaaaaa",  "\xC3",     "\x80",         std::string(1, '\0'),
    };
    // The fixed seed gives the same texts and cuts on each run, so a failing round can be
    // repeated.
    std::mt19937 random(20261216);
    const std::vector<BookSettings> settingsList = everySetting();
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // From 0 to 59 picks; 0 tests the empty text.
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            const std::size_t pick = random() % pieces.size();
            // The byte 0 is the last entry, picked once in 16 times and then kept once in 4, so
            // about one pick in 64 adds it.
            if (pick == pieces.size() - 1 && random() % 4 != 0)
                continue; // a byte 0 ends the text: keep it rare
            text += pieces[pick];
        }
        std::vector<std::size_t> cuts;
        // The first cut lies at 0 to 5 and the next ones 1 to 9 bytes further on, so they ascend
        // strictly and stay inside the text. An empty text gets none.
        for (std::size_t at = random() % 6; at < text.size(); at += 1 + random() % 9)
            cuts.push_back(at);
        expectSameAsWhole(settingsList[random() % settingsList.size()], text, cuts);
        // EXPECT failures do not end a test, so without this one fault could be reported for
        // thousands of rounds.
        if (HasFailure())
            return;
    }
}

TEST(PlainTextStream, KnowsTheTitleAsSoonAsItsLineEnds)
{
    PlainTextStream stream(BookSettings{});
    ByteBuffer out;
    // The leading blank lines are not taken as the title, and the piece ends in the middle of the
    // first line that has text.
    stream.push("\r\n\r\nThe Tit", out);
    EXPECT_FALSE(stream.titleKnown());
    stream.push("le\r", out);
    EXPECT_TRUE(stream.titleKnown()); // a CR ends the line, whatever follows it
    EXPECT_EQ(stream.title(), "The Title");
}

TEST(Utf8Checker, AgreesWithTheWholeTextCheckWhereverTheTextIsCut)
{
    // The first two texts are valid. The next three merely stop too early, which shows only at
    // finish(); the others hold a byte that cannot stand where it does.
    const std::array<std::string, 10> texts = {
        std::string("plain ASCII"),
        std::string("caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80"),
        std::string("\xC3"),
        std::string("\xE4\xB8"),
        std::string("\xF0\x9F\x98"),
        std::string("\x80 stray continuation"),
        std::string("\xC0\xAF overlong"),
        std::string("\xED\xA0\x80 surrogate"),
        std::string("\xF4\x90\x80\x80 past U+10FFFF"),
        std::string("\xE4\x41\x42 cut by ASCII"),
    };
    for (const std::string& text : texts) {
        // The reference is worked out before any cutting, so the test asks for agreement and not
        // for a verdict written down by hand.
        const bool whole = isValidUtf8(text);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            Utf8Checker checker;
            checker.push(std::string_view(text).substr(0, cut));
            checker.push(std::string_view(text).substr(cut));
            EXPECT_EQ(checker.finish(), whole) << testing::PrintToString(Bytes(text)) << " cut at " << cut;
        }
        Utf8Checker bytewise;
        // Each view covers just the loop's own variable, so what the checker needs of an
        // unfinished character it must carry over itself.
        for (const char byte : text)
            bytewise.push(std::string_view(&byte, 1));
        EXPECT_EQ(bytewise.finish(), whole) << testing::PrintToString(Bytes(text)) << " a byte at a time";
    }
}

} // namespace
