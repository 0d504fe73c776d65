// Conditions: relation chains, AND binding tighter than OR, the end index; the FOR range test.
#include "interpreter/conditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/console.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

struct ConditionCase {
  const char* line;  // the condition starts after the first token
  int holds;
  int end;           // index of the first token after the condition
};

TEST(EvaluateConditionTest, ChainsGroupsAndTheirEnd) {
  ResetConsole();
  const ConditionCase cases[] = {
      {"IF A = 1", 1, 4},
      {"IF A = 2", 0, 4},
      {"IF 0 < A < 10", 1, 6},
      {"IF 0 < A < 1", 0, 6},          // the second pair fails
      {"IF 5 > A < 3", 1, 6},          // each adjacent pair on its own
      {"IF A = 1 AND B = 2", 1, 8},
      {"IF A = 1 AND B = 3", 0, 8},
      {"IF A = 9 OR B = 2", 1, 8},
      {"IF A = 9 OR B = 9", 0, 8},
      {"IF A = 9 AND B = 2 OR A = 1", 1, 12},  // (false AND true) OR true
      {"IF A = 1 OR A = 9 AND B = 9", 1, 12},  // true OR (false AND false)
      {"IF A = 9 OR A = 1 AND B = 9", 0, 12},  // false OR (true AND false)
      {"IF A <> 1", 0, 4},
      {"IF A <= 1", 1, 4},
      {"IF B >= 3", 0, 4},
      {"IF A", 1, 2},                  // a chain without a relation holds
      {"IF A = 1 LET C = 3", 1, 4},
      {"ELSE IF B = 2", 1, 5},
  };
  for (const ConditionCase& c : cases) {
    std::string text = c.line;
    TokenLine tokens = *TokenizeLine(text.data());
    auto scope = CreateScope(nullptr);
    scope->letters[0] = 1.0f;  // A
    scope->letters[1] = 2.0f;  // B
    const int start = text.rfind("ELSE", 0) == 0 ? 1 : 0;
    EXPECT_EQ(EvaluateCondition(tokens, *scope, start), c.end) << c.line;
    EXPECT_EQ(scope->scratch, c.holds) << c.line;
    EXPECT_EQ(scope->mathErrors, 0) << c.line;
  }
}

TEST(BetweenTest, ClosedRangeInEitherOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Between(1, 1, 3), 1);
  EXPECT_EQ(Between(1, 3, 3), 1);
  EXPECT_EQ(Between(3, 2, 1), 1);
  EXPECT_EQ(Between(1, 4, 3), 0);
  EXPECT_EQ(Between(3, 0.5f, 1), 0);
  EXPECT_EQ(Between(0, nan, 1), 0);
  EXPECT_EQ(Between(0, 0.75f, 1), 1);
}

}  // namespace
}  // namespace quendix
