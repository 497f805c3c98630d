#pragma once

#include "engine/BookSettings.h"
#include "engine/FileBytes.h"
#include "engine/SourcePieces.h"
#include "engine/TextNormaliser.h"

#include <string>
#include <system_error>

namespace scrivlet {

/** What came of making a page from a plain-text source streamed from its file. */
struct StreamedPage {
    enum class End {
        Made,       // the page and the normalised text file were written, but for the errors below
        Unreadable, // reading the source failed part way: nothing was put in place
    };
    End end = End::Made;
    NormaliseResult result;    // Written with the page's title (and where a byte 0 cut it) when Made; SourceUnreadable with the
                               // system's reason when Unreadable
    std::error_code pageError; // the page could not be written
    std::error_code textError; // the normalised text file could not be written
    bool textWrittenOver = false; // the normalised text file was written over, in part or by a first reading that was undone
};

/** Sources of at least this many bytes are streamed, when their name says they are plain text. */
constexpr std::size_t streamedSourceSize = largeSourceSize;

/**
 * Makes the page of the plain-text 'source' at 'pagePath' and writes its normalised text to
 * 'normalisedPath' without ever holding the text whole: one thread reads, decodes or checks, and
 * normalises it a piece at a time, while this one writes the text file and the page. A source
 * whose start names no encoding (encodingFromStart()) is taken as UTF-8 while it is; should it turn
 * out not to be, its charset is guessed from its start (CharsetDetector) and it is read again from
 * there. The page is written aside and put in place once whole, so a source that cannot be read to
 * its end leaves the page that was there. The text file is written over in place, as the normalised
 * text file always is (a large file put in place of another is pushed to the disk by some file
 * systems), so such a source may have written over part of it. Gives byte for byte the page and the
 * text that reading the source whole gives; its decoding is held to the same rules by a fuzz target.
 */
StreamedPage streamPlainTextPage(const BookSettings& settings, OpenedFile& source, const std::string& pagePath,
                                 const std::string& normalisedPath);

} // namespace scrivlet
