#include "engine/NaturalOrder.h"

#include "engine/detail/AsciiText.h"

#include <cstddef>

namespace scrivlet {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t digitRunEnd(std::string_view text, std::size_t from)
{
    while (from < text.size() && isDigit(text[from]))
        ++from;
    return from;
}

// Compares two runs of digits by value, however long they are: without their leading zeros, the
// longer run is the larger number.
int compareNumbers(std::string_view a, std::string_view b)
{
    const std::size_t aStart = a.find_first_not_of('0');
    const std::size_t bStart = b.find_first_not_of('0');
    a = aStart == std::string_view::npos ? std::string_view() : a.substr(aStart);
    b = bStart == std::string_view::npos ? std::string_view() : b.substr(bStart);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int compareBytes(char a, char b)
{
    const auto ua = static_cast<unsigned char>(asciiUpper(a));
    const auto ub = static_cast<unsigned char>(asciiUpper(b));
    return ua == ub ? 0 : (ua < ub ? -1 : 1);
}

// Natural order alone; names it finds equal ("a01" and "A1") are told apart by their bytes.
int compareNaturally(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t aEnd = digitRunEnd(a, i);
            const std::size_t bEnd = digitRunEnd(b, j);
            if (const int order = compareNumbers(a.substr(i, aEnd - i), b.substr(j, bEnd - j)))
                return order;
            i = aEnd;
            j = bEnd;
            continue;
        }
        if (const int order = compareBytes(a[i], b[j]))
            return order;
        ++i;
        ++j;
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

} // namespace

bool naturalLess(std::string_view a, std::string_view b)
{
    if (const int order = compareNaturally(a, b))
        return order < 0;
    return a < b;
}

} // namespace scrivlet
