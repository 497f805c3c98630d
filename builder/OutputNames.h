#pragma once

#include "engine/BookSettings.h"

#include <string>
#include <string_view>

namespace scrivlet {

/**
 * Gives why 'name' cannot name a file that lies in the save folder itself (a separator in it, or
 * "." or ".."), or the empty text when it can.
 */
std::string fileNameFault(std::string_view name);

/** Gives why 'indexFileName' cannot name the index page (fileNameFault(), or an empty name), or the empty text when it can. */
std::string indexFileNameFault(std::string_view indexFileName);

/** Gives the message refusing 'leadName' as the start of the pages' names, or the empty text when it serves. */
std::string leadNameRefusal(std::string_view leadName);

/** Gives the message refusing 'indexFileName' as the index page's name, or the empty text when it serves. */
std::string indexFileNameRefusal(std::string_view indexFileName);

/** Gives true when 'first' and 'second' name the same existing file or folder, however each is reached. */
bool sameFile(const std::string& first, const std::string& second);

/** Gives the first of settings.sourceFiles that lies in the folder settings.saveFolder, or the empty text. */
std::string sourceInSaveFolder(const BookSettings& settings);

} // namespace scrivlet
