// Throughput of turning one whole source into its page in memory, as a make does for every file.

#include "BenchLoops.h"
#include "SampleSources.h"

namespace scrivlet {

namespace {

enum class CleanUp {
    Defaults,         // realignment only
    AllOptionsTicked, // the three boxes ticked: no realignment, title cut, runs dropped
    EveryStep,        // realignment, title cut and runs dropped: every step of the normaliser runs
};

BookSettings settingsFor(CleanUp cleanUp)
{
    const bool ticked = cleanUp != CleanUp::Defaults;
    return settingsWith(cleanUp == CleanUp::AllOptionsTicked, ticked, ticked);
}

void normaliseAndRender(benchmark::State& state, SampleKind kind, std::size_t size, CleanUp cleanUp)
{
    timeNormaliseAndRender(state, settingsFor(cleanUp), cachedSampleSource(kind, size), kind != SampleKind::Html);
}

} // namespace

BENCHMARK_CAPTURE(normaliseAndRender, prose_100KB_defaults, SampleKind::Prose, 100 * kilobyte, CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, prose_100KB_allOptionsTicked, SampleKind::Prose, 100 * kilobyte, CleanUp::AllOptionsTicked);
BENCHMARK_CAPTURE(normaliseAndRender, prose_100KB_everyStep, SampleKind::Prose, 100 * kilobyte, CleanUp::EveryStep);
BENCHMARK_CAPTURE(normaliseAndRender, prose_10MB_defaults, SampleKind::Prose, 10 * megabyte, CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, prose_10MB_allOptionsTicked, SampleKind::Prose, 10 * megabyte, CleanUp::AllOptionsTicked);
BENCHMARK_CAPTURE(normaliseAndRender, prose_10MB_everyStep, SampleKind::Prose, 10 * megabyte, CleanUp::EveryStep);
// The same prose with LF line ends, as Linux editors write it.
BENCHMARK_CAPTURE(normaliseAndRender, proseLf_100KB_defaults, SampleKind::ProseLf, 100 * kilobyte, CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, proseLf_10MB_defaults, SampleKind::ProseLf, 10 * megabyte, CleanUp::Defaults);
// Legacy-encoded text: not UTF-8, so the whole file goes through the charset detector and iconv.
BENCHMARK_CAPTURE(normaliseAndRender, proseWindows1252_100KB_defaults, SampleKind::Windows1252Prose, 100 * kilobyte,
                  CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, proseWindows1252_10MB_defaults, SampleKind::Windows1252Prose, 10 * megabyte,
                  CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, proseGbk_100KB_defaults, SampleKind::GbkProse, 100 * kilobyte, CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, proseGbk_10MB_defaults, SampleKind::GbkProse, 10 * megabyte, CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, html_200KB_defaults, SampleKind::Html, 200 * kilobyte, CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, html_200KB_allOptionsTicked, SampleKind::Html, 200 * kilobyte, CleanUp::AllOptionsTicked);
BENCHMARK_CAPTURE(normaliseAndRender, html_200KB_everyStep, SampleKind::Html, 200 * kilobyte, CleanUp::EveryStep);
BENCHMARK_CAPTURE(normaliseAndRender, html_10MB_defaults, SampleKind::Html, 10 * megabyte, CleanUp::Defaults);
BENCHMARK_CAPTURE(normaliseAndRender, html_10MB_allOptionsTicked, SampleKind::Html, 10 * megabyte, CleanUp::AllOptionsTicked);
BENCHMARK_CAPTURE(normaliseAndRender, html_10MB_everyStep, SampleKind::Html, 10 * megabyte, CleanUp::EveryStep);

} // namespace scrivlet
