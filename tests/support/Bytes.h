/*
 * Wraps byte strings so that a failed GoogleTest comparison shows them readably: the test library
 * finds PrintTo by the type of its argument, and PrintTo passes the value through visible and adds
 * the size.
 */
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace scrivlet::test {

/** A byte string that prints with CR, LF, NUL and every byte outside printable ASCII made visible. */
struct Bytes {
    std::string value;

    Bytes(std::string_view text) : value(text) { }
    Bytes(const char* text) : value(text) { }
    Bytes(std::string text) : value(std::move(text)) { }

    friend bool operator==(const Bytes&, const Bytes&) = default;
};

inline std::string visible(std::string_view bytes)
{
    std::string shown;
    for (const char c : bytes) {
        // A plain char may be signed; without the cast 0xC3 would be negative and print as
        // FFFFFFC3.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\r':
            shown += "\\r";
            break;
        case '\n':
            shown += "\\n";
            break;
        case '\0':
            shown += "\\0";
            break;
        case '\t':
            shown += "\\t";
            break;
        case '\\':
            // Doubled, so that a backslash followed by n does not look like a line feed.
            shown += "\\\\";
            break;
        default:
            if (byte < 0x20 || byte >= 0x7F) {
                // Room for four characters, such as \xC3, and the closing NUL.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                shown += hex;
            } else {
                shown += c;
            }
        }
    }
    return shown;
}

inline void PrintTo(const Bytes& bytes, std::ostream* out)
{
    *out << '\'' << visible(bytes.value) << "' (" << bytes.value.size() << " bytes)";
}

} // namespace scrivlet::test
