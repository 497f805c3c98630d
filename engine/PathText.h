#pragma once

#include <string_view>

namespace scrivlet {

/** The separator with which folders and file names are joined: paths are built by plain concatenation. */
constexpr char pathSeparator = '/';

/** Gives the text after the last separator, or the whole path when it holds none. */
std::string_view fileNamePart(std::string_view path);

/** Gives the path up to and including its last separator, or the empty text when it holds none. */
std::string_view folderPart(std::string_view path);

/** Gives the last component's text from its last "." on, dot included; empty when that component has no dot. */
std::string_view extensionPart(std::string_view path);

} // namespace scrivlet
