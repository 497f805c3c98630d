/*
 * Checks that ProgressModel gives its position as a whole percentage, rounded down, of the steps
 * done out of the count given to start. Each test calls start first, then advance once a step, and
 * reads position in between.
 */
#include "builder/ProgressModel.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scrivlet;

namespace {

struct ProgressCase {
    const char* name;
    int stepCount;
    // One entry for each step, rounded down: with 3 steps, 100 / 3 gives 33, 200 / 3 gives 66 and
    // 300 / 3 gives 100.
    std::vector<int> positions; // after each step
};

class ProgressBar : public testing::TestWithParam<ProgressCase> { };

TEST_P(ProgressBar, ShowsTheShareOfStepsDone)
{
    ProgressModel progress;
    progress.start(GetParam().stepCount);
    EXPECT_EQ(progress.position(), 0);
    std::vector<int> positions;
    for (int step = 0; step < GetParam().stepCount; ++step) {
        progress.advance();
        positions.push_back(progress.position());
    }
    EXPECT_EQ(positions, GetParam().positions);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressBar,
                         testing::Values(ProgressCase{"oneSource", 2, {50, 100}},
                                         ProgressCase{"onePictureOneSource", 3, {33, 66, 100}},
                                         ProgressCase{"threeSources", 6, {16, 33, 50, 66, 83, 100}},
                                         ProgressCase{"tenSources", 20, {5,  10, 15, 20, 25, 30, 35, 40, 45, 50,
                                                                         55, 60, 65, 70, 75, 80, 85, 90, 95, 100}}),
                         scrivlet::test::caseName);

// A plain test may share the fixture's name, as the cases above run under "Cases/ProgressBar".
TEST(ProgressBar, MovesWithMoreThanAHundredSteps)
{
    ProgressModel progress;
    progress.start(101);
    std::vector<int> positions;
    for (int step = 0; step < 101; ++step) {
        progress.advance();
        positions.push_back(progress.position());
    }
    // 100 / 101 rounds down to 0 and 200 / 101 to 1; step 51 gives 5100 / 101, so 50. Adding a
    // whole-number share at each step would add 0 and never move.
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(positions[1], 1);
    EXPECT_EQ(positions[50], 50);
    EXPECT_EQ(positions.back(), 100);
}

TEST(ProgressBar, StopsAtTheEndAndStartsOver)
{
    ProgressModel progress;
    progress.start(2);
    // Three advances more than the two steps announced: the position must stay at 100, not reach
    // 250.
    for (int step = 0; step < 5; ++step)
        progress.advance();
    EXPECT_EQ(progress.position(), 100);
    // A new start must clear the steps done as well as set the count, so that one step of 4 gives
    // 25.
    progress.start(4);
    EXPECT_EQ(progress.position(), 0);
    progress.advance();
    EXPECT_EQ(progress.position(), 25);
}

} // namespace
