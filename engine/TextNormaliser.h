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
        NotText,          // a source neither named as text or HTML nor holding a body tag, binary (isMostlyText())
        SourceUnreadable, // the source is missing, unreadable, or not a regular file
        OutputUnwritable, // the normalised text file could not be written
    };
    Status status = Status::Written;
    std::error_code error; // the system's reason, for the two failures of files
    std::string title;     // the source's title as its page and index entry show it (titleAsHtml()); empty unless Written
    SourceKind kind = SourceKind::PlainText; // how a Written source was read
    std::size_t cutAtByte = noCut;           // where in the source's file a byte 0 ended its text, counted from 0

    static constexpr std::size_t noCut = std::string::npos;

    explicit operator bool() const { return status == Status::Written; }

    /** Gives the result of a call that failed with 'status', for the system's reason 'error' if any. */
    static NormaliseResult failure(Status status, std::error_code error = {}) { return {status, error, {}, {}, noCut}; }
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
 * Runs the clean-up of 'settings' over the UTF-8 text of one source of 'kind', which must hold no
 * byte 0; the text of HTML is extracted first, and must have CR LF line ends (withCrLfLineEnds()),
 * while lone line ends of plain text are made pairs as it is normalised.
 */
NormalisedText normaliseText(const BookSettings& settings, std::string text, SourceKind kind);

/**
 * Gives true unless more than one byte in a hundred of 'text' is a control byte other than tab, line
 * feed, vertical tab, form feed, carriage return and escape (byte 0 and DEL count as control bytes):
 * a byte 0 alone does not make a text binary.
 */
bool isMostlyText(std::string_view text);

/**
 * Decides how a source named 'sourcePath' whose text (no byte 0, CR LF line ends) is 'text' is
 * read, with 'binary' telling whether the file was binary (isMostlyText()). A ".txt" source is plain
 * text. Any other holding a body tag is HTML. One named as HTML (isHtmlNamedSource()) without a body
 * tag is refused when it has six bytes or fewer (hasBodyMarker()), is HTML read whole when it holds
 * markup (holdsHtmlMarkup()) and plain text when it does not. The rest is plain text unless binary.
 * Gives Written with the kind, or NoBodyMarker or NotText.
 */
NormaliseResult kindOfSource(std::string_view text, const std::string& sourcePath, bool binary);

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
 * Reads the source at 'sourcePath', decodes it into UTF-8, takes it up to its first byte 0 (noting
 * where that lies in the file), gives it CR LF line ends and normalises it, read as kindOfSource()
 * says. Writes nothing, so it may run ahead of the pages being written, on another thread. The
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
