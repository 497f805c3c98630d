#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivlet {

/** A colour as the window shows it: red in the lowest byte, then green, then blue; the top byte is 0. */
using ColorValue = std::uint32_t;

/** One font as the pages use it: face name, HTML font size and colour. */
struct FontChoice {
    std::string faceName;
    std::int32_t size = 3;
    ColorValue color = 0;

    bool operator==(const FontChoice&) const = default;
};

/** Where a picture goes on every page; the numbers follow the picture dialog's list. */
enum class PicturePlacement : int { TopLeft, TopRight, TopCenter, BottomLeft, BottomRight, BottomCenter };

/** Where an HTML block goes on every page; the numbers follow the HTML dialog's list. */
enum class HtmlPlacement : int { Top, Bottom };

constexpr int picturePlacementCount = 6;

/** Gives true for the three placements that put a picture above the title. */
constexpr bool isTopPlacement(PicturePlacement placement)
{
    return static_cast<int>(placement) < 3;
}

/** Gives the caption of 'placement' as the picture dialog lists it ("Top Left" …). */
std::string_view placementCaption(PicturePlacement placement);

/** Gives the code name of 'placement' ("TopLeft" …). */
std::string_view placementName(PicturePlacement placement);

/** Reads a placement from its number 0 to 5 or its code name in any letter case; nothing when it is neither. */
std::optional<PicturePlacement> parsePlacement(std::string_view text);

/** Reads an HTML block's placement from "top" or "bottom" in any letter case; nothing when it is neither. */
std::optional<HtmlPlacement> parseHtmlPlacement(std::string_view text);

/** One picture added to every page. */
struct PictureInclude {
    std::string path;
    PicturePlacement placement = PicturePlacement::TopLeft;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const PictureInclude&) const = default;
};

/** One block of HTML added to every page; the body's lines are separated by CR LF. */
struct HtmlInclude {
    std::string title;
    std::string body;
    HtmlPlacement placement = HtmlPlacement::Top;

    bool operator==(const HtmlInclude&) const = default;
};

/** What a make writes: the folder of HTML pages, the EPUB, or both. */
enum class BookOutputs : int { Pages, Epub, PagesAndEpub };

/** The EPUB's own choices; empty texts take the defaults the make gives them. */
struct EpubChoices {
    std::string filePath;  // empty: the index title as a file name with ".epub", in the save folder
    std::string language;  // a language tag such as "en"; empty: from the locale, else "en"
    std::string author;    // empty: the EPUB names no creator
    std::string coverPath; // a picture for the cover; empty: no cover

    bool operator==(const EpubChoices&) const = default;
};

/** Everything the user sets up for one book, with the defaults of a fresh start. */
struct BookSettings {
    std::string saveFolder;
    std::string leadName = "MyEBook";
    bool previewOnSelect = true;
    std::vector<std::string> sourceFiles;
    ColorValue backColor = 0x008000;
    FontChoice textFont{"System", 3, 0xFFFFFF};
    FontChoice titleFont{"System", 5, 0x00FFFF};
    std::string indexFileName = "index.htm";
    std::string indexTitle = "My  First Ebook";
    std::vector<PictureInclude> pictureIncludes;
    std::vector<HtmlInclude> htmlIncludes;
    bool noRealign = false;
    bool cutTitleFromText = false;
    bool dropRepeatRuns = false;
    std::int32_t repeatLimit = 6;
    BookOutputs outputs = BookOutputs::Pages;
    EpubChoices epub;

    /** Gives true when every field equals that of 'other': the window tells unsaved changes this way. */
    bool operator==(const BookSettings& other) const = default;
};

} // namespace scrivlet
