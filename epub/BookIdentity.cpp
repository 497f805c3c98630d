/*
 * Works out a book's repeatable identifier, its language and its time stamp. The functions keep no
 * state and stand apart, except that defaultBookLanguage() has isLanguageTag() check what it made
 * of the locale.
 */
#include "epub/BookIdentity.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace scrivlet {

namespace {

// The namespace of this program's book identifiers, so that they never meet name-based UUIDs of others.
constexpr uuid_t bookNamespace = {0x6b, 0x1f, 0x3c, 0x52, 0x9e, 0x07, 0x4d, 0x1a, 0x8c, 0x2b, 0x57, 0x90, 0xe4, 0x33, 0xa1, 0x6d};

bool isAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string bookIdentifier(std::string_view title, const std::vector<std::string>& sources)
{
    // A NUL ends each part, so that no two different books give the same name.
    std::string name(title);
    name += '\0';
    for (const std::string& source : sources) {
        name += source;
        name += '\0';
    }
    uuid_t uuid;
    // The UUID is a hash of the namespace and the name, so another title, source or order of
    // sources gives another identifier.
    uuid_generate_sha1(uuid, bookNamespace, name.data(), name.size());
    // Room for the 36 characters of a UUID and the closing NUL.
    char text[37];
    uuid_unparse_lower(uuid, text);
    return std::string("urn:uuid:") + text;
}

bool isLanguageTag(std::string_view tag)
{
    std::size_t at = 0;
    bool first = true;
    while (true) {
        const std::size_t end = std::min(tag.find('-', at), tag.size());
        const std::string_view part = tag.substr(at, end - at);
        // An empty part refuses "", "-de", "de-" and "de--DE".
        if (part.empty() || part.size() > 8)
            return false;
        // The first part must be two to eight letters; later ones may be a single letter or digit.
        const bool fits = first
            ? std::all_of(part.begin(), part.end(), isAsciiAlpha)
            : std::all_of(part.begin(), part.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        if (!fits || (first && part.size() < 2))
            return false;
        if (end == tag.size())
            return true;
        at = end + 1;
        first = false;
    }
}

std::string defaultBookLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one with a value decides alone: LC_ALL as
        // "C.UTF-8" gives "en" even when LANG names German.
        if (!value || !*value)
            continue;
        // "de_DE.UTF-8@euro" is German as spoken in Germany: "de-DE".
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        std::replace(locale.begin(), locale.end(), '_', '-');
        if (locale != "C" && locale != "POSIX" && isLanguageTag(locale))
            return locale;
        return "en";
    }
    return "en";
}

std::string packageTime(std::time_t time)
{
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace scrivlet
