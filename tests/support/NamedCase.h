#pragma once

// The cases of a parameterised test carry their own names: the test names come from them, and a
// failing case prints as its name, so that names are readable and the same in every build.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zenval {

struct TNamedCase {
  const char* Name = "";
  friend std::ostream& operator<<(std::ostream& out, const TNamedCase& c) { return out << c.Name; }
};

// The name generator of INSTANTIATE_TEST_SUITE_P for cases with a Name (letters, digits, _).
struct TCaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.Name;
  }
};

}  // namespace zenval
