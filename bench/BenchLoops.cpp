/*
 * Runs the benchmark loops: each iteration copies its input with the clock stopped, times the work
 * on that copy and passes the result to DoNotOptimize, so that the compiler cannot drop work whose
 * result nobody reads.
 */
#include "BenchLoops.h"

#include "engine/PageRenderer.h"
#include "engine/TextNormaliser.h"

#include <cstdint>
#include <utility>

namespace scrivlet {

namespace {

void countBytes(benchmark::State& state, const std::string& input)
{
    // Called after the loop, when iterations() gives the full count; 3 iterations of 100 bytes
    // count as 300.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input.size()));
}

} // namespace

BookSettings settingsWith(bool noRealign, bool cutTitleFromText, bool dropRepeatRuns)
{
    BookSettings settings;
    settings.noRealign = noRealign;
    settings.cutTitleFromText = cutTitleFromText;
    settings.dropRepeatRuns = dropRepeatRuns;
    return settings;
}

void timeNormaliseAndRender(benchmark::State& state, const BookSettings& settings, const std::string& source, bool plainText)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = source;
        state.ResumeTiming();
        const PreparedSource prepared = prepareSourceBytes(settings, std::move(bytes), plainText ? "source.txt" : "source.htm");
        // The break is needed: SkipWithError marks the run as failed but does not end a range-for
        // loop by itself.
        if (!prepared.result) {
            state.SkipWithError("the source was refused");
            break;
        }
        std::string page = renderPage(settings, prepared.result.title, prepared.text, prepared.result.kind);
        benchmark::DoNotOptimize(page.data());
    }
    countBytes(state, source);
}

void timeStep(benchmark::State& state, const std::string& input, const std::function<std::string(std::string)>& step)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = input;
        state.ResumeTiming();
        std::string result = step(std::move(bytes));
        benchmark::DoNotOptimize(result.data());
    }
    countBytes(state, input);
}

} // namespace scrivlet
