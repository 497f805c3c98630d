// Inputs built to trip a scan that restarts or backtracks: each runs through normaliseText() and
// renderPage() at 1, 2, 4 and 8 MB, and the fitted complexity shows whether time stays linear.

#include "BenchLoops.h"
#include "SampleSources.h"

#include <string_view>

namespace scrivlet {

namespace {

// The gate must let the HTML ones through, or they would never reach the strips.
constexpr std::string_view bodyTag = "<BODY>";

std::string repeatedTo(std::size_t size, std::string_view prefix, std::string_view unit)
{
    std::string text(prefix);
    text.reserve(size + unit.size());
    while (text.size() < size)
        text += unit;
    text.resize(size);
    return text;
}

void pathological(benchmark::State& state, std::string_view prefix, std::string_view unit, bool plainText,
                  const BookSettings& settings)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string source = repeatedTo(size, prefix, unit);
    timeNormaliseAndRender(state, settings, source, plainText);
    state.SetComplexityN(state.range(0));
}

void scaleFrom1To8MB(benchmark::internal::Benchmark* benchmark)
{
    benchmark->RangeMultiplier(2)->Range(1 * megabyte, 8 * megabyte)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

const BookSettings defaults;
const BookSettings droppingRuns = settingsWith(false, false, true);
const BookSettings notRealigning = settingsWith(true, false, false);

} // namespace

BENCHMARK_CAPTURE(pathological, unclosedStyleTags, bodyTag, "<STYLE", false, defaults)->Apply(scaleFrom1To8MB);
BENCHMARK_CAPTURE(pathological, unclosedAngles, bodyTag, "<", false, defaults)->Apply(scaleFrom1To8MB);
BENCHMARK_CAPTURE(pathological, oneByteRepeated, "", "a", true, defaults)->Apply(scaleFrom1To8MB);
BENCHMARK_CAPTURE(pathological, oneByteRepeated_runsDropped, "", "a", true, droppingRuns)->Apply(scaleFrom1To8MB);
BENCHMARK_CAPTURE(pathological, crLfPairsOnly, "", "\r\n", true, defaults)->Apply(scaleFrom1To8MB);
// Without realignment every pair reaches the renderer and becomes "<br>": the page grows to twice the source.
BENCHMARK_CAPTURE(pathological, crLfPairsOnly_notRealigned, "", "\r\n", true, notRealigning)->Apply(scaleFrom1To8MB);

} // namespace scrivlet
