#pragma once

#include "BookSettings.h"

#include <optional>
#include <string>
#include <system_error>

namespace scrivlet {

/** What became of one normalise() call. */
struct NormaliseResult {
    enum class Status {
        Written,          // the normalised text file holds the source's text
        NoBodyMarker,     // an HTML source that the body-marker gate refused
        SourceUnreadable, // the source is missing, unreadable, or not a regular file
        OutputUnwritable, // the normalised text file could not be written
    };
    Status status = Status::Written;
    std::error_code error; // the system's reason, for the two failures of files
    std::string title;     // the source's title, the heading of its page; empty unless Written

    explicit operator bool() const { return status == Status::Written; }

    /** Gives the result of a call that failed with 'status', for the system's reason 'error' if any. */
    static NormaliseResult failure(Status status, std::error_code error = {}) { return {status, error, {}}; }
};

/** A source reduced to its title and its normalised text. */
struct NormalisedText {
    std::string title;
    std::string text;
};

/** Gives true when 'sourcePath' ends in ".txt" in any letter case: such a source is plain text, any other HTML. */
bool isPlainTextSource(const std::string& sourcePath);

/**
 * Runs the clean-up of 'settings' over the bytes of one source, which must hold no byte 0.
 * Gives nothing for an HTML source that the body-marker gate refuses.
 */
std::optional<NormalisedText> normaliseText(const BookSettings& settings, std::string bytes, bool plainText);

/** A source read and normalised, with nothing written yet: the first half of normalise(). */
struct PreparedSource {
    NormaliseResult result; // Written, with the source's title, when the source gave a text; otherwise why not
    std::string text;       // the normalised text
};

/**
 * Reads the source at 'sourcePath' up to its first byte 0 and normalises it. Writes nothing, so it
 * may run ahead of the pages being written, on another thread.
 */
PreparedSource prepareSource(const BookSettings& settings, const std::string& sourcePath);

/**
 * Writes a prepared source's text to 'normalisedPath' and gives its result, title included: the
 * second half of normalise(). A source that was refused or could not be read writes nothing.
 */
NormaliseResult writeNormalised(const PreparedSource& prepared, const std::string& normalisedPath);

/**
 * Reads the source at 'sourcePath' up to its first byte 0, normalises it and writes the text to
 * 'normalisedPath'. On success gives the source's title in the result. On any failure writes
 * nothing there (unless the write itself failed) and gives no title.
 */
NormaliseResult normalise(const BookSettings& settings, const std::string& sourcePath, const std::string& normalisedPath);

} // namespace scrivlet
