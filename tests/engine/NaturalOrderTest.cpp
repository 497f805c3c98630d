/*
 * Checks the order that naturalLess gives to names: digit runs count by value and letters are
 * compared without case, while case and leading zeros only break ties. A table of pairs is tried
 * in both directions, and then a whole list is sorted with naturalLess as the comparator of
 * std::sort, which needs a strict order to give a defined result.
 */
#include "engine/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace scrivlet;

namespace {

struct OrderCase {
    const char* name;
    std::string first;
    std::string second;
};

// Each pair in the order it sorts: 'first' goes strictly before 'second'.
const OrderCase orderCases[] = {
    {"numbers by value", "chapter2", "chapter10"},
    {"numbers by value at the start", "9 lives", "10 lives"},
    {"numbers within a name", "day1part2", "day1part10"},
    {"numbers beyond any integer type", "n99999999999999999999999", "n100000000000000000000000"},
    {"letters before the number decide", "a10", "b2"},
    {"letter case folded", "apple", "Banana"},
    {"equal but for case: upper-case bytes first", "Chapter", "chapter"},
    {"equal numbers: fewer leading zeros after more", "file01", "file1"},
    {"a shorter name first", "chapter", "chapter1"},
    {"digits before letters, as in plain byte order", "x1", "xa"},
    {"a blank before digits", "x y", "x1"},
    {"an empty name first", "", "a"},
    {"non-ASCII bytes after ASCII", "zebra", "\xc3\xa9t\xc3\xa9"},
    {"extension after the number", "part2.txt", "part10.htm"},
};

class NaturalOrderTest : public testing::TestWithParam<OrderCase> { };

TEST_P(NaturalOrderTest, GoesFirstAndNeverBothWays)
{
    const OrderCase& pair = GetParam();
    EXPECT_TRUE(naturalLess(pair.first, pair.second)) << '"' << pair.first << "\" before \"" << pair.second << '"';
    EXPECT_FALSE(naturalLess(pair.second, pair.first)) << '"' << pair.second << "\" before \"" << pair.first << '"';
}

INSTANTIATE_TEST_SUITE_P(Pairs, NaturalOrderTest, testing::ValuesIn(orderCases),
                         [](const testing::TestParamInfo<OrderCase>& pair) {
                             std::string name = pair.param.name;
                             // GoogleTest takes only letters, digits and underscores here and
                             // refuses duplicates, so the case names must still differ once blanks
                             // and colons have become underscores. The cast is needed because
                             // std::isalnum is undefined for negative char values.
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                                 '_');
                             return name;
                         });

TEST(NaturalOrder, NoNameGoesBeforeItself)
{
    for (const char* name : {"", "a", "chapter10", "007"})
        EXPECT_FALSE(naturalLess(name, name)) << name;
}

TEST(NaturalOrder, SortsAListWhateverItsStartingOrder)
{
    // "chapter 2.txt" before "chapter 02b.txt" shows which rule wins: 2 and 02 are equal by value,
    // so the next bytes decide, and '.' sorts before 'b'. Had the leading zero decided, 02b would
    // come first.
    const std::vector<std::string> sorted = {"Chapter 1.txt",  "chapter 1.txt",   "chapter 2.txt",   "chapter 02b.txt",
                                             "chapter 10.txt", "chapter 10a.txt", "Chapter 100.txt", "epilogue.txt"};
    std::vector<std::string> names = sorted;
    std::reverse(names.begin(), names.end());
    std::sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, sorted);
    // The second sort starts with "chapter 02b.txt" in front and the first three names at the
    // back, so the result does not hang on the reversed list alone.
    std::rotate(names.begin(), names.begin() + 3, names.end());
    std::sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, sorted);
}

} // namespace
