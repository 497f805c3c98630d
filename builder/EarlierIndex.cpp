#include "builder/EarlierIndex.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace scrivlet {

namespace {

char foldedAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Takes 'part' off the front of 'bytes' when they begin with it, the case of ASCII letters aside.
bool consume(std::string_view& bytes, std::string_view part)
{
    const std::string_view front = bytes.substr(0, part.size());
    if (front.size() != part.size()
        || !std::equal(front.begin(), front.end(), part.begin(), [](char a, char b) { return foldedAscii(a) == foldedAscii(b); }))
        return false;
    bytes.remove_prefix(part.size());
    return true;
}

} // namespace

bool beginsAsIndexPage(std::string_view bytes)
{
    if (!consume(bytes, "<Html>"))
        return false;
    if (consume(bytes, "<meta charset=\"utf-8\">")) {
        while (!bytes.empty()
               && (bytes.front() == '\r' || bytes.front() == '\n' || bytes.front() == ' ' || bytes.front() == '\t'))
            bytes.remove_prefix(1);
    }
    return consume(bytes, "<Body bgcolor=\"#");
}

bool holdsOtherThanAnIndexPage(const std::string& path)
{
    std::error_code error;
    // Only a regular file is opened: a FIFO would block, and a folder is refused when the index is written.
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return true; // what cannot be read cannot be shown to be an index page
    char start[64];
    const std::size_t length = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    return !beginsAsIndexPage(std::string_view(start, length));
}

} // namespace scrivlet
