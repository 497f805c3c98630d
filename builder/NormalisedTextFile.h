#pragma once

#include <string>
#include <system_error>

namespace scrivlet {

/**
 * The normalised text file of a make. Every source made passes through it in turn, but only the
 * last one's text stays in it; so the text is held here and written only when the file is next
 * looked at: at the end of the make, or before a source that may be this very file is read.
 */
class NormalisedTextFile {
public:
    explicit NormalisedTextFile(std::string path) : m_path(std::move(path)) { }

    const std::string& path() const { return m_path; }

    /** Takes 'text' as what the file is to hold; gives back the text held before, whose room may be used again. */
    std::string hold(std::string text);

    /** Writes the text held into the file, unless it is there already; gives the error of writing it. */
    std::error_code write();

private:
    std::string m_path;
    std::string m_text;
    bool m_written = true; // nothing held, or what is held is in the file
};

} // namespace scrivlet
