#pragma once

#include "engine/BookSettings.h"
#include "engine/FileBytes.h"

#include <string>
#include <string_view>
#include <system_error>

namespace scrivlet {

/** Gives the index page's head: background, and the book's title in the title font. */
std::string indexHead(const BookSettings& settings);

/** Gives the index entry of page 'pageNumber', a link labelled 'title' in the text font. */
std::string indexEntry(const BookSettings& settings, int pageNumber, std::string_view title);

/** Gives the name of page 'pageNumber': lead name, number, ".HTM". */
std::string pageFileName(const BookSettings& settings, int pageNumber);

/**
 * Writes a book's index page entry by entry while the book is made: begin(), addEntry() for
 * pages 0, 1, 2 … in turn, then finish() to put the whole page in place, or discard().
 */
class IndexPageWriter {
public:
    /**
     * Creates the index file, saveFolder + indexFileName, replacing any file there, and writes
     * its head. Keeps 'settings' for the entries. Gives the error when the file cannot be created.
     * An earlier index stays until finish() puts the new one in its place, and stays for good when
     * it fails or discard() drops the new one.
     */
    std::error_code begin(const BookSettings& settings);

    /** Appends the entry of page 'pageNumber', labelled 'title', or lead name + number when 'title' is empty. */
    void addEntry(int pageNumber, std::string_view title);

    /** Appends the tail and closes the file; gives the first error of writing it. */
    std::error_code finish();

    /** Drops the new index: an earlier one stays as it was, and where there was none, none is left. */
    void discard();

    /** The index file's path, once begin() has run. */
    const std::string& path() const { return m_path; }

private:
    std::error_code close();

    const BookSettings* m_settings = nullptr;
    bool m_createdEmpty = false; // begin() made an empty file at the index's path
    std::string m_path;
    FileWriter m_file;
};

} // namespace scrivlet
