#pragma once

#include <string>
#include <system_error>
#include <thread>

namespace scrivlet {

/**
 * The normalised text file of a make. Every source made passes through it in turn, but only the
 * last one's text stays in it; so the text is held here and written only when the file is next
 * looked at: at the end of the make, or before a source that may be this very file is read. The
 * last source's text may be written on a thread of its own while its page is written.
 */
class NormalisedTextFile {
public:
    explicit NormalisedTextFile(std::string path) : m_path(std::move(path)) { }
    ~NormalisedTextFile();
    NormalisedTextFile(const NormalisedTextFile&) = delete;
    NormalisedTextFile& operator=(const NormalisedTextFile&) = delete;

    const std::string& path() const { return m_path; }

    /** The text held: unchanged until the next hold(), even while it is written aside. */
    const std::string& text() const { return m_text; }

    /** Takes 'text' as what the file is to hold; gives back the text held before, whose room may be used again. */
    std::string hold(std::string text);

    /**
     * Notes that the file was given a text streamed into it, with 'error' when it could not be: the
     * text held is dropped, and its room given back, as the file holds the last text made now.
     * write() gives that error, unless another text is held first.
     */
    std::string holdStreamed(std::error_code error);

    /**
     * Notes that a stream that broke off wrote over part of the file: the text held goes in again
     * when the file is next written. A streamed text is not held, so write() then says it is lost.
     */
    void writtenOverPartWay();

    /** Starts writing the text held on a thread of its own; write() waits for it and gives its error. */
    void writeAside();

    /** Writes the text held into the file, unless it is there already; gives the error of writing it. */
    std::error_code write();

private:
    std::error_code waitForWriter();

    std::string m_path;
    std::string m_text;
    enum class Held { Nothing, InMemory, Streamed };
    Held m_held = Held::Nothing;
    bool m_written = true; // nothing held, or what is held is in the file
    std::thread m_writer;
    std::error_code m_writerError;
    std::error_code m_streamError; // the last text made was streamed and could not be written
};

} // namespace scrivlet
