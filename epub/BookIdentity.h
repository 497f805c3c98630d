#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace scrivlet {

/** Gives the book's identifier, "urn:uuid:" and a name-based UUID of 'title' and 'sources', the same for the same book made
 * again. */
std::string bookIdentifier(std::string_view title, const std::vector<std::string>& sources);

/** Gives true when 'tag' has the form of a language tag: letters, then parts of letters and digits after '-'. */
bool isLanguageTag(std::string_view tag);

/** Gives the language of the user's locale (LC_ALL, LC_MESSAGES, LANG) as a language tag, or "en" when it names none. */
std::string defaultBookLanguage();

/** Gives 'time' in UTC to the second as a package document writes it ("2024-06-11T09:30:00Z"). */
std::string packageTime(std::time_t time);

} // namespace scrivlet
