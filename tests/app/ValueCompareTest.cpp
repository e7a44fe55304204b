// `expect field` compares text, but numbers (alone, in vectors or lists) within 1e-4.
#include <gtest/gtest.h>

#include "app/ValueCompare.h"

namespace {

TEST(ValueCompare, NumbersVectorsAndListsMatchWithinTheTolerance) {
  struct Case {
    const char* expected;
    const char* found;
    bool match;
  };
  const Case cases[] = {
      {"1.5", "1.5", true},
      {"1.5", "1.50009", true},
      {"1.5", "1.5002", false},
      {"0.1", "0.100000001", true},
      {"-0", "0", true},
      {"+2", "2", true},
      {"1e-5", "0", true},
      {"3", "3.00001", true},
      {"(1, 2, 3)", "(1.00001, 2, 2.99999)", true},
      {"(1,2,3)", "(1, 2, 3)", true},  // spacing is not part of the value
      {"(1, 2, 3)", "(1, 2, 3.01)", false},
      {"(1, 2)", "(1, 2, 3)", false},
      {"(1, 2)", "[1, 2]", false},  // a vector is not a list
      {"[]", "[]", true},
      {"[[1, 2], (0.5, 1)]", "[[1, 2.00001], (0.5, 1)]", true},
      {"true", "true", true},
      {"true", "True", false},
      {"Hello", "Hello", true},
      {"Hello", "hello", false},
      {"Level 3", "Level 3.00001", false},  // text with a number in it is still text
      {"(a, b)", "(a, b)", true},
      {"(a, b)", "(a,b)", false},
      {"nan", "nan", true},  // the same text
      {"inf", "1e400", false},
      {"", "", true},
      {"", "0", false},
      {"1.5", "", false},
      {"(1, 2", "(1, 2", true},
      {"(1, 2", "(1, 2.00001", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::values_match(c.expected, c.found), c.match) << c.expected << " vs " << c.found;
}

TEST(ValueCompare, DeepNestingIsTextNotARecursionHazard) {
  const std::string deep(100000, '[');
  EXPECT_TRUE(app::values_match(deep, deep));
  EXPECT_FALSE(app::values_match(deep, deep + "]"));
}

}  // namespace
