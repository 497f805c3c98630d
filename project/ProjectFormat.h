#pragma once

#include "engine/BookSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace scrivlet {

/** The format version this program writes; it reads this one and every older one. */
constexpr int projectFormatVersion = 1;

/** The suffix of project file names. */
constexpr std::string_view projectSuffix = ".scrivlet";

/** A project read from its text: the settings, or why there are none. */
struct ProjectRead {
    BookSettings settings;
    std::vector<std::string> warnings; // what was read but not taken, such as keys this version does not know
    std::string error;                 // empty when the settings were read
};

/**
 * Reads the TOML text of a project that lies in 'folder' (absolute, no trailing separator); its
 * relative paths are taken from there. Fields the text leaves out keep their defaults. Gives an
 * error naming line and column for a syntax error, a value of the wrong kind or a text nested
 * deeper than projectNestingLimit, and one for a project of a newer format version.
 */
ProjectRead parseProject(std::string_view text, const std::string& folder);

/** A project's text, or why the settings cannot be written as one. */
struct ProjectText {
    std::string text;
    std::string error; // empty when 'text' holds the project
};

/**
 * Gives the TOML text of a project of 'settings' to lie in 'folder', every path relative to it
 * where it can be. Refuses settings holding a text that is not UTF-8, which TOML cannot carry.
 */
ProjectText formatProject(const BookSettings& settings, const std::string& folder);

} // namespace scrivlet
