#pragma once

#include <string>
#include <string_view>

// Plain byte-by-byte models of the normaliser's steps and of the page's text conversion, written
// straight from their rules with no speed in mind: the fuzz targets compare the engine with them.
namespace scrivlet::fuzz {

bool modelHasBodyMarker(std::string_view text);
std::string modelStripBlocks(std::string_view text, std::string_view word);
std::string modelStripTags(std::string_view text);

struct ModelTitle {
    std::string title;
    std::string text;
};
ModelTitle modelExtractTitle(std::string_view text, bool cut);

/** Every lone CR and every lone LF made CR LF. */
std::string modelCrLfLineEnds(std::string_view text);

/** The code points of 'text' read as UTF-8, each maximal invalid subsequence as U+FFFD. */
std::u32string modelUtf8CodePoints(std::string_view text);

bool modelIsValidUtf8(std::string_view text);

std::string modelRealign(std::string_view text);
std::string modelSuppressRepeatRuns(std::string_view text, int limit);

/** Every CR LF pair as "<br>", as a page holds its text; with 'escape', "&", "<" and ">" as entities too. */
std::string modelPageText(std::string_view text, bool escape);

} // namespace scrivlet::fuzz
