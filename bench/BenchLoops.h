#pragma once

#include "engine/BookSettings.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// The timed loops the benchmarks share. Every engine step consumes the string it is given, so
// each iteration gets a fresh copy of its input, made while the clock is stopped: a make reads
// every source fresh from its file, and that read is not what these loops measure.
namespace scrivlet {

/** Gives the defaults, changed by the three clean-up options of the main window. */
BookSettings settingsWith(bool noRealign, bool cutTitleFromText, bool dropRepeatRuns);

/**
 * Times prepareSourceBytes() (decoding, line ends, the normaliser) and renderPage() of one source
 * per iteration, named ".txt" or ".htm", the in-memory work a make does for each file, and counts
 * the source's bytes as processed.
 */
void timeNormaliseAndRender(benchmark::State& state, const BookSettings& settings, const std::string& source, bool plainText);

/** Times 'step' on a fresh copy of 'input' per iteration and counts the input's bytes as processed. */
void timeStep(benchmark::State& state, const std::string& input, const std::function<std::string(std::string)>& step);

} // namespace scrivlet
