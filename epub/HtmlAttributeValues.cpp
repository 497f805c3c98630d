/*
 * Turns raw HTML attribute values into CSS lengths, whole numbers and links. The readers first
 * collapse white space, then return either the accepted value or an empty string, their only sign
 * of refusal.
 */
#include "epub/HtmlAttributeValues.h"

#include "epub/XmlText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace scrivlet {

std::string lowerTrimmed(std::string_view text)
{
    std::string value = collapsedWhiteSpace(text);
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value;
}

std::string cssLength(std::string_view text)
{
    const std::string value = lowerTrimmed(text);
    std::size_t digits = 0;
    while (digits < value.size() && digits < 6 && std::isdigit(static_cast<unsigned char>(value[digits])))
        ++digits;
    // An all-zero number counts as none: in "00px" the first character other than 0 is at 2, which
    // equals 'digits', while "050" has it at 1 and passes.
    if (digits == 0 || value.find_first_not_of('0', 0) >= digits)
        return {};
    const std::string number = value.substr(0, digits);
    return number + (digits < value.size() && value[digits] == '%' ? "%" : "px");
}

std::string integerWithin(std::string_view text, long low, long high)
{
    const std::string value = lowerTrimmed(text);
    std::size_t at = !value.empty() && value[0] == '-' ? 1 : 0;
    // Nine digits at most fit even a 32-bit long, so std::stol() cannot overflow; a lone "-" and
    // an empty value end here too.
    if (at == value.size() || value.size() - at > 9)
        return {};
    for (std::size_t digit = at; digit < value.size(); ++digit) {
        if (!std::isdigit(static_cast<unsigned char>(value[digit])))
            return {};
    }
    const long number = std::stol(value);
    return number >= low && number <= high ? std::to_string(number) : std::string();
}

namespace {

bool isUrlCharacter(unsigned char c)
{
    return std::isalnum(c) || std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

} // namespace

std::string safeLink(std::string_view href)
{
    const std::string trimmed = collapsedWhiteSpace(href);
    std::string lower = trimmed.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool knownScheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    if (!knownScheme || trimmed.size() <= lower.find(':') + 3
        || !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return isUrlCharacter(static_cast<unsigned char>(c)); }))
        return {};
    for (std::size_t percent = trimmed.find('%'); percent != std::string::npos; percent = trimmed.find('%', percent + 1)) {
        if (percent + 2 >= trimmed.size() || !std::isxdigit(static_cast<unsigned char>(trimmed[percent + 1]))
            || !std::isxdigit(static_cast<unsigned char>(trimmed[percent + 2])))
            return {};
    }
    return trimmed;
}

} // namespace scrivlet
