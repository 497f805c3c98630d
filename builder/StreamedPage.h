#pragma once

#include "engine/BookSettings.h"
#include "engine/FileBytes.h"
#include "engine/TextNormaliser.h"

#include <string>
#include <system_error>

namespace scrivlet {

/** What came of making a page from a plain-text source streamed from its file. */
struct StreamedPage {
    enum class End {
        Made,       // the page and the normalised text file were written, but for the errors below
        NotUtf8,    // the source is not UTF-8 throughout: nothing was put in place; it is to be read whole and decoded
        Unreadable, // reading the source failed part way: nothing was put in place
    };
    End end = End::Made;
    NormaliseResult result; // Written with the page's title when Made; SourceUnreadable with the system's reason when Unreadable
    std::error_code pageError;    // the page could not be written
    std::error_code textError;    // the normalised text file could not be written
    bool textWrittenOver = false; // the normalised text file was written over in part, though the page was not Made
};

/** Sources of at least this many bytes are streamed, when their name says they are plain text. */
constexpr std::size_t streamedSourceSize = std::size_t(16) << 20;

/**
 * Makes the page of the plain-text 'source' at 'pagePath' and writes its normalised text to
 * 'normalisedPath' without ever holding the text whole: one thread reads, checks and normalises it
 * a piece at a time, while this one writes the text file and the page. The page is written aside and
 * put in place once whole, so a source that turns out not to be UTF-8, or cannot be read to its end,
 * leaves the page that was there. The text file is written over in place, as the normalised text
 * file always is (a large file put in place of another is pushed to the disk by some file systems),
 * so such a source may have written over part of it. Gives byte for byte the page and the text that
 * reading the source whole gives.
 */
StreamedPage streamPlainTextPage(const BookSettings& settings, OpenedFile& source, const std::string& pagePath,
                                 const std::string& normalisedPath);

} // namespace scrivlet
