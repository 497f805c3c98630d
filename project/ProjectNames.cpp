/*
 * Gives the words a project file stores for output choices and HTML placements, and turns output
 * words back into choices through the one table that serves both directions.
 */
#include "project/ProjectNames.h"

#include <algorithm>
#include <array>

namespace scrivlet {

namespace {

// Indexed by the numeric value of BookOutputs, so the order here must follow the enumerators; at()
// throws for a value beyond the table.
constexpr std::array<std::string_view, 3> outputNames = {"pages", "epub", "pages and epub"};

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::string_view outputsName(BookOutputs outputs)
{
    return outputNames.at(static_cast<std::size_t>(outputs));
}

std::optional<BookOutputs> parseOutputs(std::string_view text)
{
    for (std::size_t i = 0; i < outputNames.size(); ++i) {
        if (sameIgnoringCase(text, outputNames[i]))
            return static_cast<BookOutputs>(i);
    }
    return std::nullopt;
}

std::string_view htmlPlacementName(HtmlPlacement placement)
{
    return placement == HtmlPlacement::Top ? "top" : "bottom";
}

} // namespace scrivlet
