/*
 * Splits paths at their last separator by returning views into the caller's text, so a result
 * lasts only as long as that text does.
 */
#include "engine/PathText.h"

namespace scrivlet {

std::string_view fileNamePart(std::string_view path)
{
    const auto separator = path.rfind(pathSeparator);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view folderPart(std::string_view path)
{
    const auto separator = path.rfind(pathSeparator);
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

std::string_view extensionPart(std::string_view path)
{
    const std::string_view name = fileNamePart(path);
    // Searching the name alone ignores dots in folders: "a.b/c" gives nothing, "a/b.tar.gz" gives
    // ".gz".
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

} // namespace scrivlet
