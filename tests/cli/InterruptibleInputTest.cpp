#include "cli/InterruptibleInput.h"

#include <gtest/gtest.h>

#include <istream>
#include <string>

#include <unistd.h>

using namespace scrivlet;

namespace {

// A pipe whose writing end stays open: a read from it waits, as at a terminal where nothing is typed.
struct OpenPipe {
    int ends[2] = {-1, -1};
    OpenPipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~OpenPipe()
    {
        ::close(ends[0]);
        ::close(ends[1]);
    }
};

TEST(InterruptibleInput, GivesTheLinesTyped)
{
    OpenPipe typed;
    volatile std::sig_atomic_t interrupted = 0;
    InterruptibleInput input(typed.ends[0], interrupted);
    std::istream in(&input);
    ASSERT_EQ(::write(typed.ends[1], "y\nall\n", 6), 6);

    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "y");
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "all");
}

TEST(InterruptibleInput, AnInterruptEndsAReadThatWaits)
{
    OpenPipe nothingTyped;
    volatile std::sig_atomic_t interrupted = 1; // as the handler of Ctrl+C leaves it
    InterruptibleInput input(nothingTyped.ends[0], interrupted);
    std::istream in(&input);

    std::string line;
    EXPECT_FALSE(std::getline(in, line)) << "ends as the end of input does, instead of waiting for a line";
}

} // namespace
