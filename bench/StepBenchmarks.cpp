// Throughput of each normaliser step, and of the renderer, alone on the input it meets in a make:
// decoding and line ends first, then an HTML page goes through the three strips in turn, a text
// through title, realignment and runs.

#include "BenchLoops.h"
#include "SampleSources.h"
#include "engine/NormaliserSteps.h"
#include "engine/PageRenderer.h"
#include "engine/PlainTextStream.h"
#include "engine/TextDecoder.h"

#include <cstdint>
#include <utility>

namespace scrivlet {

namespace {

const std::string& htmlPage()
{
    return cachedSampleSource(SampleKind::Html, 200 * kilobyte);
}

const std::string& htmlWithoutStyles()
{
    static const std::string text = stripStyleBlocks(htmlPage());
    return text;
}

const std::string& htmlWithoutBlocks()
{
    static const std::string text = stripScriptBlocks(htmlWithoutStyles());
    return text;
}

const std::string& htmlBodyText()
{
    static const std::string text = stripTags(htmlWithoutBlocks());
    return text;
}

// The same page with its body tag spoilt: the gate then looks at every "<" before refusing it.
const std::string& htmlPageWithoutBody()
{
    static const std::string text = [] {
        std::string page = htmlPage();
        page.replace(page.find("<body"), 5, "<bodx");
        return page;
    }();
    return text;
}

const std::string& prose()
{
    return cachedSampleSource(SampleKind::Prose, 100 * kilobyte);
}

const std::string& proseRealigned()
{
    static const std::string text = realign(prose());
    return text;
}

// The prose as a Linux editor saves it: LF line ends.
const std::string& proseWithLineFeeds()
{
    static const std::string text = [] {
        std::string lf;
        for (const char c : prose()) {
            if (c != '\r')
                lf += c;
        }
        return lf;
    }();
    return text;
}

const std::string& windows1252Prose()
{
    static const std::string text = makeWindows1252ProseSource(100 * kilobyte);
    return text;
}

const std::string& gbkProse()
{
    static const std::string text = makeGbkProseSource(100 * kilobyte);
    return text;
}

std::string decodeText(std::string bytes)
{
    return decodeToUtf8(std::move(bytes), MetaCharset::Ignored);
}

using Input = const std::string& (*)();

void step(benchmark::State& state, Input input, const std::function<std::string(std::string)>& run)
{
    timeStep(state, input(), run);
}

// The gate reads its input without consuming it, so it needs no fresh copy.
void gate(benchmark::State& state, Input input)
{
    const std::string& text = input();
    for (auto _ : state)
        benchmark::DoNotOptimize(hasBodyMarker(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

std::string cutTitle(std::string text)
{
    return extractTitle(std::move(text), true).text;
}

std::string dropRuns(std::string text)
{
    return suppressRepeatRuns(std::move(text), BookSettings().repeatLimit);
}

std::string renderWithDefaults(std::string text)
{
    static const BookSettings defaults;
    return renderPage(defaults, "Chapter 1: A Title", text, SourceKind::PlainText);
}

// A large text through the streamed normaliser in the pieces a make reads it in, each piece's output
// handed on and its room used again, as the page's writer does.
void streamPlainText(benchmark::State& state, Input input)
{
    constexpr std::size_t piece = megabyte;
    const std::string& text = input();
    const BookSettings defaults;
    ByteBuffer out;
    for (auto _ : state) {
        PlainTextStream stream(defaults);
        for (std::size_t at = 0; at < text.size(); at += piece) {
            out.clear();
            stream.push(std::string_view(text).substr(at, piece), out);
            benchmark::DoNotOptimize(out.view().data());
        }
        stream.finish(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

const std::string& prose10MB()
{
    return cachedSampleSource(SampleKind::Prose, 10 * megabyte);
}

} // namespace

BENCHMARK_CAPTURE(gate, hasBodyMarker_html200KB, htmlPage);
BENCHMARK_CAPTURE(gate, hasBodyMarker_html200KB_noBodyTag, htmlPageWithoutBody);
BENCHMARK_CAPTURE(step, decodeToUtf8_utf8Prose100KB, prose, decodeText);
BENCHMARK_CAPTURE(step, decodeToUtf8_windows1252Prose100KB, windows1252Prose, decodeText);
BENCHMARK_CAPTURE(step, decodeToUtf8_gbkProse100KB, gbkProse, decodeText);
BENCHMARK_CAPTURE(step, withCrLfLineEnds_crLfProse100KB, prose, withCrLfLineEnds);
BENCHMARK_CAPTURE(step, withCrLfLineEnds_lfProse100KB, proseWithLineFeeds, withCrLfLineEnds);
BENCHMARK_CAPTURE(step, stripStyleBlocks_html200KB, htmlPage, stripStyleBlocks);
BENCHMARK_CAPTURE(step, stripScriptBlocks_html200KB, htmlWithoutStyles, stripScriptBlocks);
BENCHMARK_CAPTURE(step, stripTags_html200KB, htmlWithoutBlocks, stripTags);
BENCHMARK_CAPTURE(step, extractBodyText_html200KB, htmlPage, extractBodyText);
BENCHMARK_CAPTURE(step, extractTitle_cut_prose100KB, prose, cutTitle);
BENCHMARK_CAPTURE(step, realign_prose100KB, prose, realign);
BENCHMARK_CAPTURE(step, realign_htmlBodyText, htmlBodyText, realign);
BENCHMARK_CAPTURE(step, suppressRepeatRuns_prose100KB, proseRealigned, dropRuns);
BENCHMARK_CAPTURE(step, renderPage_prose100KB, proseRealigned, renderWithDefaults);
BENCHMARK_CAPTURE(streamPlainText, prose10MB, prose10MB);

} // namespace scrivlet
