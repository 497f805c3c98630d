/*
 * Builds sample books as byte strings, plain prose or HTML, from a seed and a wanted size.
 * makeSampleSource() picks the maker for a kind; the maker writes a title, then adds whole
 * paragraphs until the size is reached, so a result can run over. The windows-1252 kinds are made
 * from finished prose or HTML by swapping words. A text is drawn from one Random stream, so
 * adding, dropping or reordering a draw changes what follows for the same seed.
 * cachedSampleSource() keeps finished samples for reuse.
 */
#include "SampleSources.h"

#include "engine/detail/AsciiText.h"

#include <array>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace scrivlet {

namespace {

constexpr std::size_t lineWidth = 70;
constexpr std::string_view lineEnd = "\r\n";

// Most frequent first: words are drawn with a bias towards the front, roughly as in real prose.
// clang-format off
constexpr std::string_view words[] = {
    "the", "of", "and", "to", "a", "in", "that", "it", "was", "he", "for", "on", "is", "with", "as",
    "his", "had", "at", "by", "not", "be", "from", "but", "this", "which", "her", "or", "have", "they",
    "all", "were", "she", "one", "you", "an", "there", "been", "their", "we", "so", "would", "when",
    "if", "no", "said", "what", "more", "out", "up", "into", "some", "could", "them", "time", "only",
    "little", "very", "after", "upon", "before", "over", "these", "other", "made", "like", "house",
    "through", "great", "never", "long", "down", "again", "people", "nothing", "against", "morning",
    "water", "window", "evening", "letter", "country", "mother", "question", "between", "believe",
    "remember", "together", "something", "because", "whatever", "thought", "without", "himself",
    "herself", "another", "whether", "nobody", "garden", "station", "journey", "silence", "company",
    "captain", "doctor", "children", "strange", "curious", "quietly", "suddenly", "perhaps", "almost",
    "certainly", "afterwards", "understood", "particular", "conversation", "extraordinary",
    "circumstances", "neighbourhood", "disappointment", "notwithstanding"};
// clang-format on

// A generator of our own rather than a standard distribution, so every library gives the same samples.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_state(seed) { }

    // One step of SplitMix64: the state moves on by a fixed odd number, and the shifts and
    // multiplications scatter the bits of a copy, so neighbouring seeds still give unlike texts.
    // Unsigned overflow wraps by definition and is part of the method.
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // 'bound' must not be 0; the result runs from 0 to bound - 1.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    // Both ends can come out: between(5, 22) is 5 + below(18). 'low' must not exceed 'high'.
    std::size_t between(std::size_t low, std::size_t high) { return low + below(high - low + 1); }
    bool chance(unsigned percent) { return below(100) < percent; }

    std::string_view word()
    {
        // The smaller of two draws leans towards the common words at the front.
        const std::size_t a = below(std::size(words));
        const std::size_t b = below(std::size(words));
        // With four words the first would win 7 of the 16 pairs of draws and the last just 1, the
        // pair where both draws hit it.
        return words[a < b ? a : b];
    }

private:
    std::uint64_t m_state;
};

std::string capitalised(std::string_view word)
{
    std::string result(word);
    if (!result.empty())
        result[0] = asciiUpper(result[0]);
    return result;
}

// One sentence as the words that wrapping places, punctuation attached.
std::vector<std::string> makeSentence(Random& random)
{
    const std::size_t count = random.between(5, 22);
    std::vector<std::string> sentence;
    sentence.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string word = i == 0 ? capitalised(random.word()) : std::string(random.word());
        if (i + 1 < count && random.chance(8))
            word += random.chance(80) ? "," : ";";
        sentence.push_back(std::move(word));
    }
    static constexpr std::array<std::string_view, 10> endings = {".", ".", ".", ".", ".", ".", ".", "?", "!", "..."};
    sentence.back() += endings[random.below(endings.size())];
    return sentence;
}

std::string makeTitle(Random& random)
{
    std::string title = "Chapter " + std::to_string(random.between(1, 40)) + ":";
    for (std::size_t i = random.between(2, 5); i > 0; --i)
        title += " " + capitalised(random.word());
    return title;
}

// Places words on lines of at most lineWidth bytes, breaking only between words, as an editor
// with hard wrapping does; a single longer word gets a line of its own.
class WrappedLines {
public:
    // Keeps a reference, so the string must outlive this object. Only what passes through add()
    // counts towards the line's length, so a caller may write to the string directly only between
    // paragraphs, when that length is 0.
    explicit WrappedLines(std::string& out) : m_out(out) { }

    void add(std::string_view word)
    {
        if (m_lineLength > 0) {
            // The 1 is the space before the word: after 64 bytes a word of 5 still fits, at
            // exactly 70, while one of 6 starts the next line.
            if (m_lineLength + 1 + word.size() > lineWidth) {
                m_out += lineEnd;
                m_lineLength = 0;
            } else {
                m_out += ' ';
                ++m_lineLength;
            }
        }
        m_out += word;
        m_lineLength += word.size();
    }

    /** Ends the current line and leaves one empty line after it. */
    void endParagraph()
    {
        m_out += lineEnd;
        m_out += lineEnd;
        m_lineLength = 0;
    }

private:
    std::string& m_out;
    std::size_t m_lineLength = 0;
};

// The word as a hand-written page might mark it up: inline tags with attributes, or entities.
std::string markedUp(Random& random, std::string word)
{
    // One draw picks the form, each limit being the sum of the shares so far: a roll of 7 is past
    // bold (0 to 2) and italic (3 to 5) and gives a link; 14 and above leave the word plain. A tag
    // with spaces inside is still one word to WrappedLines, so no line break falls within it.
    const std::size_t roll = random.below(100);
    if (roll < 3)
        return "<b>" + word + "</b>";
    if (roll < 6)
        return "<i>" + word + "</i>";
    if (roll < 8) {
        const std::string note = std::to_string(random.between(1, 99));
        return "<a href=\"chapter" + std::to_string(random.between(1, 40)) + ".htm#note" + note + "\" title=\"Note " + note
            + "\">" + word + "</a>";
    }
    if (roll < 9)
        return "<font color=\"#800000\" face=\"Georgia, serif\">" + word + "</font>";
    if (roll < 11)
        return "&quot;" + word + "&quot;";
    if (roll < 13)
        return word + "&#8217;s";
    if (roll < 14)
        return word + "&nbsp;&amp;";
    return word;
}

void addStyleBlock(std::string& out, Random& random)
{
    out += "<style type=\"text/css\">\r\n<!--\r\n";
    static constexpr std::array<std::string_view, 8> selectors
        = {"body", "p", "p.body", "h1", "h2", "a:link", "a:visited", ".note"};
    for (int rule = 0; rule < 24; ++rule) {
        out += selectors[random.below(selectors.size())];
        out += " { font-family: \"Times New Roman\", serif; margin: " + std::to_string(random.between(0, 24)) + "px; color: #"
            + std::to_string(random.between(100000, 999999)) + "; }\r\n";
    }
    out += "-->\r\n</style>\r\n";
}

void addScriptBlock(std::string& out, Random& random, std::size_t lines)
{
    out += "<script type=\"text/javascript\" language=\"JavaScript\">\r\n<!--\r\n";
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string n = std::to_string(random.between(1, 999));
        out += "function f" + n + "(a, b) { if (a < b && b > " + n + ") { return a; } return \"<b>\" + b + \"</b>\"; }\r\n";
    }
    out += "//-->\r\n</script>\r\n";
}

void addHtmlHead(std::string& out, Random& random, const std::string& title)
{
    // The page declares windows-1252. The text drawn here is ASCII, which reads the same in that
    // charset, and makeWindows1252HtmlSource() adds bytes that do belong to it.
    out += "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n";
    out += "<title>" + title + "</title>\r\n";
    addStyleBlock(out, random);
    addScriptBlock(out, random, 20);
    out += "</head>\r\n<body bgcolor=\"#FFFFF0\" text=\"#000000\" link=\"#0000FF\">\r\n";
    out += "<h1 align=\"center\">" + title + "</h1>\r\n\r\n";
}

// Something other than a paragraph, now and then, as real pages have.
void addBodyExtra(std::string& out, Random& random)
{
    // Out of 100 draws about 4 give a script, 6 a heading, 4 a picture with a rule, and 86
    // nothing. Each piece ends its own line, so the paragraph after it starts on a fresh one.
    const std::size_t roll = random.below(100);
    if (roll < 4)
        addScriptBlock(out, random, random.between(1, 4));
    else if (roll < 10)
        out += "<h2>" + capitalised(random.word()) + " " + std::string(random.word()) + "</h2>\r\n\r\n";
    else if (roll < 14)
        out += "<p align=\"center\"><img src=\"pic" + std::to_string(random.between(1, 30))
            + ".gif\" width=\"320\" height=\"240\" border=\"0\" alt=\"Figure\"></p>\r\n<hr>\r\n\r\n";
}

} // namespace

std::string makeProseSource(std::size_t size, std::uint32_t seed)
{
    Random random(seed);
    std::string out;
    out.reserve(size + 4096);
    out += makeTitle(random);
    out += lineEnd;
    out += lineEnd;
    WrappedLines lines(out);
    // The size is tested between paragraphs only, so the text ends with a whole one; a size of 0
    // gives just the title.
    while (out.size() < size) {
        for (std::size_t sentences = random.between(2, 7); sentences > 0; --sentences) {
            for (const std::string& word : makeSentence(random))
                lines.add(word);
        }
        lines.endParagraph();
    }
    return out;
}

std::string makeHtmlSource(std::size_t size, std::uint32_t seed)
{
    Random random(seed);
    std::string out;
    out.reserve(size + 8192);
    addHtmlHead(out, random, makeTitle(random));
    WrappedLines lines(out);
    constexpr std::string_view pageEnd = "</body>\r\n</html>\r\n";
    // The closing tags are counted in advance, so the page reaches 'size' once they are added. A
    // size smaller than the head gives a page with no paragraphs.
    while (out.size() + pageEnd.size() < size) {
        addBodyExtra(out, random);
        lines.add(random.chance(50) ? "<p class=\"body\">" : "<p align=\"justify\">");
        for (std::size_t sentences = random.between(2, 7); sentences > 0; --sentences) {
            for (std::string& word : makeSentence(random))
                lines.add(markedUp(random, std::move(word)));
        }
        lines.add("</p>");
        lines.endParagraph();
    }
    out += pageEnd;
    return out;
}

namespace {

// Gives 'text' with some of its words "the" made accented words of French, German and Spanish in windows-1252.
std::string withWindows1252Words(const std::string& text, std::uint32_t seed);

} // namespace

std::string makeWindows1252ProseSource(std::size_t size, std::uint32_t seed)
{
    // The seed serves twice, first for the English text and then in a new Random for the swaps, so
    // the result matches makeProseSource() of the same seed except for the swapped words.
    return withWindows1252Words(makeProseSource(size, seed), seed);
}

std::string makeWindows1252HtmlSource(std::size_t size, std::uint32_t seed)
{
    return withWindows1252Words(makeHtmlSource(size, seed), seed);
}

namespace {

// Only a word standing between two spaces is swapped: a capitalised, punctuated or marked-up one,
// or one at either end of a line, stays. The new words have 3 to 6 bytes, so the text never gets
// shorter. A hex escape takes in every hex digit after it, so the literals must be split before an
// 'a' or 'e'.
std::string withWindows1252Words(const std::string& text, std::uint32_t seed)
{
    // Words of French, German and Spanish spelt in windows-1252, put in place of some English ones.
    static constexpr std::string_view accented[] = {"caf\xE9",
                                                    "\xE9t\xE9",
                                                    "tr\xE8s",
                                                    "d\xE9j\xE0",
                                                    "gar\xE7on",
                                                    "na\xEF"
                                                    "ve",
                                                    "f\xFCr",
                                                    "sch\xF6n",
                                                    "Stra\xDF"
                                                    "e",
                                                    "ma\xF1"
                                                    "ana",
                                                    "r\xF4le"};
    Random random(seed);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t kept = 0;
    // In "in the sea" the match is at 2: the copy takes "in " with its space, the chosen word
    // follows, and 'kept' becomes 6, the space after it. The search goes on at 7, past that space,
    // so of two such words in a row the second stays.
    for (std::size_t at = text.find(" the "); at != std::string::npos; at = text.find(" the ", at + 5)) {
        out.append(text, kept, at + 1 - kept);
        out += random.chance(40) ? accented[random.below(std::size(accented))] : std::string_view("the");
        kept = at + 4;
    }
    out.append(text, kept);
    return out;
}

} // namespace

std::string makeGbkProseSource(std::size_t size, std::uint32_t seed)
{
    // Common characters in GBK, two bytes each, and the full-width comma and full stop.
    static constexpr std::string_view characters
        = "\xCE\xD2\xC3\xC7\xBD\xF1\xCC\xEC\xC8\xA5\xC9\xCF\xBA\xA3\xC3\xF7\xCC\xEC\xBB\xD8\xBC\xD2\xB4\xBA\xCC\xEC"
          "\xBB\xA8\xBF\xAA\xC9\xBD\xCB\xAE\xB7\xE7\xD4\xC2\xC8\xCB\xC9\xFA\xC8\xD5\xD7\xD3\xCA\xB1\xBC\xE4\xD1\xA7"
          "\xCF\xB0\xB9\xA4\xD7\xF7\xC5\xF3\xD3\xD1\xB3\xC7\xCA\xD0\xB5\xC0\xC2\xB7\xCA\xE9\xD0\xC5\xB4\xB0\xBF\xDA"
          "\xD4\xE7\xB3\xBF\xCD\xED\xC9\xCF\xB9\xCA\xCA\xC2";
    constexpr std::string_view comma = "\xA3\xAC";
    constexpr std::string_view fullStop = "\xA1\xA3";
    Random random(seed);
    std::string out;
    out.reserve(size + 4096);
    out += "\xB5\xDA\xD2\xBB\xD5\xC2"; // the title: "chapter one"
    out += lineEnd;
    out += lineEnd;
    while (out.size() < size) {
        std::size_t lineLength = 0;
        for (std::size_t sentences = random.between(2, 7); sentences > 0; --sentences) {
            for (std::size_t count = random.between(8, 30); count > 0; --count) {
                // Doubling the pair number gives an even offset, so substr() takes both bytes of
                // one character and never half of two.
                const std::size_t pick = 2 * random.below(characters.size() / 2);
                out += characters.substr(pick, 2);
                out += count == 1 ? fullStop : (random.chance(10) ? comma : std::string_view());
                // Every character counts as 4, its own two bytes and two for a mark that may
                // follow, so a line breaks after 18 characters: 17 come to 68, 18 to 72. The break
                // comes after a whole character and its mark, so no pair is split.
                lineLength += 4;
                if (lineLength >= lineWidth) {
                    out += lineEnd;
                    lineLength = 0;
                }
            }
        }
        out += lineEnd;
        out += lineEnd;
    }
    return out;
}

// The size counts the paragraph ends too, so for one seed the LF and CR LF texts run word for word
// alike, but the LF one may need more paragraphs to reach it.
std::string makeParagraphSource(std::size_t size, std::uint32_t seed, std::string_view paragraphEnd)
{
    static constexpr std::string_view accented[] = {"caf\xC3\xA9",
                                                    "\xC3\xA9t\xC3\xA9",
                                                    "tr\xC3\xA8s",
                                                    "d\xC3\xA9j\xC3\xA0",
                                                    "f\xC3\xBCr",
                                                    "sch\xC3\xB6n",
                                                    "Stra\xC3\x9F"
                                                    "e"};
    Random random(seed);
    std::string out;
    out.reserve(size + 8192);
    out += makeTitle(random);
    out += paragraphEnd;
    out += paragraphEnd;
    while (out.size() < size) {
        bool first = true;
        for (std::size_t sentences = random.between(4, 14); sentences > 0; --sentences) {
            for (const std::string& word : makeSentence(random)) {
                if (!first)
                    out += ' ';
                first = false;
                out += word == "the" && random.chance(40) ? accented[random.below(std::size(accented))] : std::string_view(word);
            }
        }
        out += paragraphEnd;
        out += paragraphEnd;
    }
    return out;
}

std::string makeSampleSource(SampleKind kind, std::size_t size, std::uint32_t seed)
{
    switch (kind) {
    // Dropping each CR leaves the words of Prose unchanged. 'size' applies before that, so the
    // result is shorter than Prose by one byte a line.
    case SampleKind::ProseLf: {
        std::string text = makeProseSource(size, seed);
        std::string lf;
        lf.reserve(text.size());
        for (const char c : text) {
            if (c != '\r')
                lf += c;
        }
        return lf;
    }
    case SampleKind::Windows1252Html:
        return makeWindows1252HtmlSource(size, seed);
    case SampleKind::ParagraphsLf:
        return makeParagraphSource(size, seed, "\n");
    case SampleKind::ParagraphsCrLf:
        return makeParagraphSource(size, seed, "\r\n");
    case SampleKind::Prose:
        return makeProseSource(size, seed);
    case SampleKind::Html:
        return makeHtmlSource(size, seed);
    case SampleKind::Windows1252Prose:
        return makeWindows1252ProseSource(size, seed);
    case SampleKind::GbkProse:
        return makeGbkProseSource(size, seed);
    }
    // Reached only for a value that matches no case above; it gives an empty string.
    return {};
}

// The first call for a kind and size makes the sample, so fetch it before timing starts. The map
// lasts until the process ends, and inserting into a std::map moves no other entry, so the
// reference stays valid while further samples are made.
const std::string& cachedSampleSource(SampleKind kind, std::size_t size)
{
    static std::map<std::pair<SampleKind, std::size_t>, std::string> made;
    auto [where, isNew] = made.try_emplace({kind, size});
    if (isNew)
        where->second = makeSampleSource(kind, size);
    return where->second;
}

} // namespace scrivlet
