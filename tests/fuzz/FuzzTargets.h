#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scrivlet::fuzz {

/**
 * One fuzz target: its name, which also names its fuzzer (fuzz_NAME), its seed corpus
 * (corpus/NAME) and its kept crash inputs (regressions/NAME), and its property check.
 */
struct FuzzTarget {
    std::string_view name;
    /** Runs the code under test on 'input'; gives the first property it breaks, or the empty text. */
    std::string (*check)(std::string_view input);
};

/** Gives every fuzz target. */
const std::vector<FuzzTarget>& fuzzTargets();

/** Gives the target called 'name', or nullptr. */
const FuzzTarget* findFuzzTarget(std::string_view name);

// The checks. Where a check needs options, it takes them from the input's first bytes.
std::string checkBodyMarker(std::string_view input);
std::string checkStripBlocks(std::string_view input);
std::string checkStripTags(std::string_view input);
std::string checkExtractTitle(std::string_view input);
std::string checkRealign(std::string_view input);
std::string checkLineEnds(std::string_view input);
std::string checkDecode(std::string_view input);
std::string checkDecodePieces(std::string_view input);
std::string checkSuppressRepeatRuns(std::string_view input);
std::string checkNormaliseRender(std::string_view input);
std::string checkPlainTextStream(std::string_view input);
std::string checkCommandLine(std::string_view input);

/** Gives a report that 'what' gave 'got' where 'expected' was due, both shown with their bytes visible. */
std::string differs(std::string_view what, std::string_view got, std::string_view expected);

} // namespace scrivlet::fuzz
