#pragma once

#include "engine/BookSettings.h"

#include <string>
#include <vector>

namespace scrivlet {

/** A project file opened: its settings, what to tell the user about it, or why it could not be opened. */
struct ProjectLoad {
    BookSettings settings;
    std::vector<std::string> warnings;        // read, but not all of it taken (keys this version does not know)
    std::vector<std::string> missingSources;  // sources named by the project that are not there now
    std::vector<std::string> missingPictures; // pictures for every page named by it that are not there now
    std::string missingCover;                 // the EPUB's cover when it names one that is not there now
    std::string error;                        // empty when the project was opened
};

/**
 * Opens the project file at 'path'. Its sources, pictures and cover need not exist: the missing ones
 * are listed, as after the project's folder was moved without them. Gives
 * an error, and default settings, for a file that cannot be read or is no project this version reads.
 */
ProjectLoad openProjectFile(const std::string& path);

/**
 * Saves 'settings' as the project file at 'path', its paths relative to the file's folder. The file
 * is written beside 'path' and then put in its place, so a failure leaves an earlier file whole.
 * Gives the error text, or the empty text when saved.
 */
std::string saveProjectFile(const BookSettings& settings, const std::string& path);

} // namespace scrivlet
