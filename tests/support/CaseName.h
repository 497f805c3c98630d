#pragma once

#include <gtest/gtest.h>

#include <string>

namespace scrivlet::test {

/** Names a table row of a parameterised test by its 'name' field. */
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const { return info.param.name; }
};

inline constexpr CaseName caseName;

} // namespace scrivlet::test
