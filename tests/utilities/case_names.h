#pragma once
// Table-driven tests name each case; gtest shows that name instead of the case's bytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kp::utilities::testing {

// For INSTANTIATE_TEST_SUITE_P: the case's own `name`.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return info.param.name;
  }
};

}  // namespace kp::utilities::testing

// Every case struct of these tests gets a PrintTo that prints its name.
#define KP_CASE_PRINTS_ITS_NAME(Case) \
  inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
