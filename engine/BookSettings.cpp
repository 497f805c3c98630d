/*
 * Translates placements to and from text through tables indexed by the enum's number.
 */
#include "engine/BookSettings.h"

#include "engine/detail/AsciiText.h"

#include <array>

namespace scrivlet {

namespace {

// The order must follow PicturePlacement, as must that of the names below; a swapped entry would
// mislabel a placement.
constexpr std::array<std::string_view, picturePlacementCount> captions
    = {"Top Left", "Top Right", "Top Center", "Bottom Left", "Bottom Right", "Bottom Center"};

constexpr std::array<std::string_view, picturePlacementCount> names
    = {"TopLeft", "TopRight", "TopCenter", "BottomLeft", "BottomRight", "BottomCenter"};

} // namespace

std::string_view placementCaption(PicturePlacement placement)
{
    // A value outside 0 to 5 makes at() throw std::out_of_range.
    return captions.at(static_cast<std::size_t>(placement));
}

std::string_view placementName(PicturePlacement placement)
{
    return names.at(static_cast<std::size_t>(placement));
}

std::optional<PicturePlacement> parsePlacement(std::string_view text)
{
    for (int i = 0; i < picturePlacementCount; ++i) {
        // The one-digit piece at i is the placement's number: "3" and "bottomleft" both give
        // BottomLeft, while "03" and empty text match nothing.
        if (text == std::string_view("012345").substr(i, 1) || equalsIgnoringAsciiCase(text, names[i]))
            return static_cast<PicturePlacement>(i);
    }
    return std::nullopt;
}

std::optional<HtmlPlacement> parseHtmlPlacement(std::string_view text)
{
    if (equalsIgnoringAsciiCase(text, "top"))
        return HtmlPlacement::Top;
    if (equalsIgnoringAsciiCase(text, "bottom"))
        return HtmlPlacement::Bottom;
    return std::nullopt;
}

} // namespace scrivlet
