#pragma once

#include "engine/BookSettings.h"
#include "engine/FileBytes.h"
#include "engine/PageText.h"

#include <optional>
#include <string>
#include <system_error>

namespace scrivlet {

/** What became of one normalise() call. */
struct NormaliseResult {
    enum class Status {
        Written,          // the normalised text file holds the source's text
        NoBodyMarker,     // a source named as HTML that the body-marker gate refused
        NotText,          // a source neither named as text or HTML nor holding a body tag, with a byte 0 in it
        SourceUnreadable, // the source is missing, unreadable, or not a regular file
        OutputUnwritable, // the normalised text file could not be written
    };
    Status status = Status::Written;
    std::error_code error; // the system's reason, for the two failures of files
    std::string title;     // the source's title as its page and index entry show it (titleAsHtml()); empty unless Written
    SourceKind kind = SourceKind::PlainText; // how a Written source was read

    explicit operator bool() const { return status == Status::Written; }

    /** Gives the result of a call that failed with 'status', for the system's reason 'error' if any. */
    static NormaliseResult failure(Status status, std::error_code error = {}) { return {status, error, {}, {}}; }
};

/** A source reduced to its title and its normalised text, both unescaped, and how it was read. */
struct NormalisedText {
    std::string title;
    std::string text;
    SourceKind kind = SourceKind::PlainText;
};

/** Gives true when 'sourcePath' ends in ".txt" in any letter case: such a source is always plain text. */
bool isPlainTextSource(const std::string& sourcePath);

/** Gives true when 'sourcePath' ends in ".htm", ".html", ".xhtml", ".xht" or ".shtml" in any letter case. */
bool isHtmlNamedSource(const std::string& sourcePath);

/**
 * Runs the clean-up of 'settings' over the UTF-8 text of one source, which must hold no byte 0 and
 * have CR LF line ends (withCrLfLineEnds()). Gives nothing for an HTML source that the body-marker
 * gate refuses.
 */
std::optional<NormalisedText> normaliseText(const BookSettings& settings, std::string text, SourceKind kind);

/** A source read and normalised, with nothing written yet: the first half of normalise(). */
struct PreparedSource {
    NormaliseResult result;              // Written, with the source's title, when the source gave a text; otherwise why not
    std::string text;                    // the normalised text, unescaped
    OpenedFile unread;                   // a source large enough to be streamed: opened, not read (result and text stay empty)
    std::optional<std::string> pageText; // the text as its page shows it (appendPageText()), when made ahead
};

/**
 * Does what prepareSource() does once the source's 'bytes' are read: 'sourcePath' only names it.
 * The in-memory work of a make for one source.
 */
PreparedSource prepareSourceBytes(const BookSettings& settings, std::string bytes, const std::string& sourcePath);

/**
 * Reads the source at 'sourcePath', decodes it into UTF-8, takes it up to its first byte 0, gives it
 * CR LF line ends and normalises it. A ".txt" source is plain text; any other holding a body tag is
 * HTML; one without is plain text too, unless its name says HTML (NoBodyMarker) or it holds a byte 0
 * (NotText). Writes nothing, so it may run ahead of the pages being written, on another thread. The
 * source is read into 'buffer', whose room is used again: the text of an earlier source, say.
 */
PreparedSource prepareSource(const BookSettings& settings, const std::string& sourcePath, std::string buffer = {});

/**
 * Does what prepareSource() does, except for a plain-text source (by its name) of at least
 * 'streamFrom' bytes, which is only opened and comes back unread, to be streamed (PlainTextStream).
 */
PreparedSource prepareOrOpenSource(const BookSettings& settings, const std::string& sourcePath, std::string buffer,
                                   std::size_t streamFrom);

/** Reads the opened 'source' from its start and prepares it as prepareSource() does; 'sourcePath' only names it. */
PreparedSource prepareOpenedSource(const BookSettings& settings, OpenedFile& source, const std::string& sourcePath,
                                   std::string buffer = {});

/**
 * Writes a prepared source's text to 'normalisedPath' and gives its result, title included: the
 * second half of normalise(). A source that was refused or could not be read writes nothing.
 */
NormaliseResult writeNormalised(const PreparedSource& prepared, const std::string& normalisedPath);

/**
 * Reads and normalises the source at 'sourcePath' as prepareSource() does and writes the text to
 * 'normalisedPath'. On success gives the source's title in the result. On any failure writes
 * nothing there (unless the write itself failed) and gives no title.
 */
NormaliseResult normalise(const BookSettings& settings, const std::string& sourcePath, const std::string& normalisedPath);

} // namespace scrivlet
