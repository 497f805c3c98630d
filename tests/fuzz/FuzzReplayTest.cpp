// Feeds every seed and every kept crash input of each fuzz target through its property check, so
// what the fuzzers once found stays fixed in every build, sanitized or not.
#include "FuzzTargets.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

using namespace scrivlet;
using scrivlet::fuzz::FuzzTarget;

namespace fs = std::filesystem;

namespace scrivlet::fuzz {

// Names a target by its name in test listings, not by its bytes.
void PrintTo(const FuzzTarget& target, std::ostream* out)
{
    *out << target.name;
}

} // namespace scrivlet::fuzz

namespace {

std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public testing::TestWithParam<FuzzTarget> { };

TEST_P(FuzzReplay, SeedsAndKeptCrashInputsKeepEveryProperty)
{
    const FuzzTarget& target = GetParam();
    const fs::path folder(SCRIVLET_FUZZ_DIR);
    const std::vector<std::string> seeds = filesIn(folder / "corpus" / target.name);
    EXPECT_FALSE(seeds.empty()) << "every target starts from a seed corpus in corpus/" << target.name;
    std::vector<std::string> inputs = filesIn(folder / "regressions" / target.name);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    for (const std::string& input : inputs)
        EXPECT_EQ(target.check(test::readBytes(input)), "") << input;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(fuzz::fuzzTargets()),
                         [](const testing::TestParamInfo<FuzzTarget>& row) { return std::string(row.param.name); });

} // namespace
