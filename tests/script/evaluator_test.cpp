// The expression evaluator, by a table of expressions with their values or error messages.
#include "script/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/console.h"
#include "script/assignment.h"
#include "script/global_table.h"
#include "script/random_generator.h"
#include "script/script_messages.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// Expected values are worked out in double and rounded to float once, which lets the tests compare
// for exact equality.
float F(double value) { return static_cast<float>(value); }

// Copied out of the scope after a run, because the next Eval resets the counters there.
struct Outcome {
  float value = 0.0f;
  int errors = 0;
  std::string message;
  int end = 0;
};

// A scope on a table with TIME 2.5, INC 0.5, COUNT 7 and the global SPEED = 1.5; the letters
// X = 3 and Y = 4; FLOAT A[3][4] holding 10 times each position; CHAR C[4] holding 0, 200, 255, 7.
class EvaluatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    // The generator is shared by the whole program, so each test seeds it anew to be independent
    // of the tests before it.
    SeedRandom(1);
    globals.time = 2.5f;
    globals.inc = 0.5f;
    globals.count = 7;
    SetFieldText(globals.names[0], "SPEED");
    globals.values[0] = 1.5f;
    globals.globalCount = 1;
    scope = CreateScope(&globals);
    scope->letters['X' - 'A'] = 3.0f;
    scope->letters['Y' - 'A'] = 4.0f;
    Declare("FLOAT A[3][4]");
    Declare("CHAR C[4]");
    // A row has four elements, so A[1][2] is element 1 * 4 + 2 = 6 and holds 60.
    for (int k = 0; k < 12; ++k) scope->arrayData[0].floats[k] = 10.0f * k;
    scope->arrayData['C' - 'A'].chars = {0, 200, 255, 7};
  }
  void Declare(const char* text) {
    std::string declaration = text;
    std::optional<TokenLine> declared = TokenizeLine(declaration.data());
    DeclareArray(*declared, *scope, config, 0);
  }
  // Evaluates the line from token `first` with fresh error counters.
  Outcome Eval(const std::string& text, int first = 0) {
    // Text and tokens are members because the tokens point into the text, and because tests look
    // at both afterwards: the line for upper-cased names, the tokens for their number.
    line = text;
    tokens = *TokenizeLine(line.data());
    // Without this an error from the previous expression would keep the next one from being
    // reduced.
    scope->mathErrors = 0;
    scope->errorMessage = nullptr;
    Outcome outcome;
    outcome.end = Evaluate(tokens, *scope, first);
    outcome.value = scope->result;
    outcome.errors = scope->mathErrors;
    if (scope->errorMessage != nullptr) outcome.message = scope->errorMessage;
    return outcome;
  }

  SystemConfig config;
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope;
  std::string line;
  TokenLine tokens;
};

struct ValueCase {
  const char* expression;
  float value;
};

TEST_F(EvaluatorTest, ExpressionsGiveTheirValues) {
  // The minus sign binds before the power, so -2^2 is 4, and powers run left to right, so 2^3^2 is
  // 8^2 = 64. SQRT 16 + 9 takes the root of 16 alone. GROUP 37 and SHADE 37 are the quotient 2 and
  // remainder 5 of 37 by 16. Indices drop their fraction, so A[1.9] is A[1] and A[-0.5] is A[0].
  // The letter B is never set and counts as 0.
  const ValueCase cases[] = {
      // precedence, unary minus, left to right
      {"2+3*4", 14.0f}, {"(2+3)*4", 20.0f}, {"2*-3", -6.0f}, {"-(1+2)", -3.0f}, {"8/2/2", 2.0f},
      {"2-3-4", -5.0f}, {"--3", 3.0f}, {"X - -Y", 7.0f}, {"X*Y+X*Y", 24.0f}, {"((X))", 3.0f},
      {"0.1+0.2", F(0.1f + 0.2f)}, {"1/3", 1.0f / 3.0f},
      // powers
      {"-2^2", 4.0f}, {"2^3^2", 64.0f}, {"2^-1", 0.5f}, {"(-2)^3", -8.0f}, {"-X^2", 9.0f},
      {"0^2", 0.0f}, {"2^0.5", F(std::pow(2.0, 0.5))}, {"X\xFD", 9.0f}, {"2^SQRT 4", 4.0f},
      // functions bind below ^ and above * /
      {"SIN X^2", F(std::sin(9.0))}, {"SIN X * 2", F(std::sin(3.0)) * 2.0f}, {"SQRT 16 + 9", 13.0f},
      {"SQRT (16 + 9)", 5.0f}, {"SIN -X", F(std::sin(-3.0))}, {"-SIN X", -F(std::sin(3.0))},
      {"ABS -X*2", 6.0f}, {"\xFB" "16", 4.0f},
      {"SQRT (X^2 + Y^2) * SIN (B + 0.5)", 5.0f * F(std::sin(0.5))},
      // every function
      {"SIN 0.5", F(std::sin(0.5))}, {"COS 0.5", F(std::cos(0.5))}, {"TAN 0.5", F(std::tan(0.5))},
      {"TAN 89\xF8", F(std::tan(double(F(89 * 0.017453292519943295))))},
      {"ASIN 0.5", F(std::asin(0.5))}, {"ASIN 1", F(std::asin(1.0))}, {"ACOS -1", F(std::acos(-1.0))},
      {"ACOS 0.5", F(std::acos(0.5))}, {"ATAN 2", F(std::atan(2.0))}, {"HSIN 1", F(std::sinh(1.0))},
      {"HCOS 1", F(std::cosh(1.0))}, {"HTAN 1", F(std::tanh(1.0))}, {"SQRT 2", F(std::sqrt(2.0))},
      {"SQRT 0", 0.0f}, {"LOGE 10", F(std::log(10.0))}, {"LOG 1000", 3.0f}, {"ABS -2.5", 2.5f},
      {"INT -1.5", -2.0f}, {"INT -0.5", -1.0f}, {"INT 2.7", 2.0f}, {"GROUP 37", 2.0f},
      {"SHADE 37", 5.0f}, {"SHADE 15.5", 15.0f}, {"FRAC -0.25", 0.75f}, {"FRAC 2.5", 0.5f},
      {"MOD -3", -1.0f}, {"MOD 0", 0.0f}, {"MOD 0.1", 1.0f},
      // array elements, one and two indices
      {"A[1][2]", 60.0f}, {"A[2][3]", 110.0f}, {"A[11]", 110.0f}, {"A[X-2][Y-2]", 60.0f},
      {"A[1][2] * 2 + 1", 121.0f}, {"-A[1]", -10.0f}, {"A[A[1]/10]", 10.0f}, {"A[1.9]", 10.0f},
      {"A[-0.5]", 0.0f}, {"SIN A[0]", 0.0f}, {"A[1]*A[2]", 200.0f}, {"C[1]", 200.0f},
      {"C[2]", 255.0f}, {"C[3]+C[1]", 207.0f},
      // built-in values and globals
      {"TIME", 2.5f}, {"INC", 0.5f}, {"COUNT", 7.0f}, {"TIME*2+COUNT", 12.0f}, {"SPEED * 2", 3.0f},
      {"speed", 1.5f}, {"45\xF8", F(45 * 0.017453292519943295)}, {"2\xE3", F(2 * 3.141592653589793)},
  };
  for (const ValueCase& c : cases) {
    Outcome outcome = Eval(c.expression);
    EXPECT_EQ(outcome.errors, 0) << c.expression << ": " << outcome.message;
    EXPECT_EQ(outcome.value, c.value) << c.expression;
    // A complete expression stops at the last token, the one that closes the line.
    EXPECT_EQ(outcome.end, static_cast<int>(tokens.size()) - 1) << c.expression;
  }
}

struct ErrorCase {
  const char* expression;
  const char* message;
};

TEST_F(EvaluatorTest, DomainArrayAndLookupErrorsGiveTheirMessages) {
  // A[2][4] is element 2 * 4 + 4 = 12, one past the end, just as A[12] is. The messages for ASIN
  // and ACOS read as if 1 were excluded, but the table above accepts ASIN 1 and ACOS -1. An
  // undefined name is reported in the spelling of the line.
  const ErrorCase cases[] = {
      {"1/0", "Divide by zero"},
      {"X/(Y-4)", "Divide by zero"},
      {"0^0", "zero or negative ^ zero"},
      {"0^-1", "zero or negative ^ zero"},
      {"(-8)^(1/3)", "negative ^ fractional"},
      {"TAN 90\xF8", "-90\xF8 < tan < 90\xF8"},
      {"TAN -90\xF8", "-90\xF8 < tan < 90\xF8"},
      {"ASIN 1.0001", "-1 < asin < 1"},
      {"ASIN -1.0001", "-1 < asin < 1"},
      {"ACOS 1.0001", "-1 < acos < 1"},
      {"SQRT -1", "Square root negative"},
      {"LOGE 0", "Log zero or negative"},
      {"LOG -1", "Log zero or negative"},
      {"B[0]", "Array not dimensioned"},
      {"A[2][4]", "Array index out of range"},
      {"A[12]", "Array index out of range"},
      {"A[-1]", "Array index out of range"},
      {"C[4]", "Array index out of range"},
      {"SPEEDX + 1", "Variable SPEEDX undefined"},
      {"1 + Width", "Variable Width undefined"},
      // what the syntax check rejects ends with an error instead of cycling
      {"1 2", "Invalid expression"},
      {"*", "Invalid expression"},
      {"X $", "Invalid expression"},
      {"(1+2", "Invalid expression"},
      {"1+", "Invalid expression"},
      {"+1", "Invalid expression"},
      {"()", "Invalid expression"},
      {"", "Invalid expression"},
      {"\"TEXT\"", "Invalid expression"},
  };
  for (const ErrorCase& c : cases) {
    Outcome outcome = Eval(c.expression);
    // The number of errors is left open, as one expression can count several; the last message is
    // what has to match.
    EXPECT_GT(outcome.errors, 0) << c.expression;
    EXPECT_EQ(outcome.message, c.message) << c.expression;
  }
}

// A result beyond the maths library's range is no domain error of the evaluator: it raises code
// 18, "Mathematical error", at once, the failing call yields 0 and the expression goes on.
TEST_F(EvaluatorTest, RangeErrorsOfTheLibraryRaiseCode18AndYieldZero) {
  const ValueCase cases[] = {
      {"HCOS 1000", 0.0f},       {"HSIN 1000", 0.0f},     {"HSIN -1000 + 5", 5.0f},
      {"HCOS 1000 - HCOS 1000", 0.0f}, {"2^2000", 0.0f}, {"(-2)^2001 + 1", 1.0f},
      {"10^400 * X", 0.0f},      {"X + HCOS (X * 300)", 3.0f},
  };
  for (const ValueCase& c : cases) {
    ResetConsole();
    scope->libraryErrors = 0;
    const Outcome outcome = Eval(c.expression);
    EXPECT_EQ(outcome.value, c.value) << c.expression;
    EXPECT_EQ(outcome.errors, 0) << c.expression;
    EXPECT_GT(scope->libraryErrors, 0) << c.expression;
    EXPECT_EQ(PushedKeyWaiting(), 18) << c.expression;
  }
  // Within range, and beyond the float range alone (the library computes in double): no error.
  for (const char* fine : {"HCOS 700", "HSIN -700", "2^1000", "10^300", "1E30 * 1E30", "HCOS 88"}) {
    ResetConsole();
    scope->libraryErrors = 0;
    Eval(fine);
    EXPECT_EQ(scope->libraryErrors, 0) << fine;
    EXPECT_EQ(PushedKeyWaiting(), -1) << fine;
  }
  // A scope that holds its library errors counts them and leaves the console alone.
  ResetConsole();
  scope->holdsLibraryErrors = true;
  scope->libraryErrors = 0;
  EXPECT_EQ(Eval("HCOS 1000 + 1").value, 1.0f);
  EXPECT_EQ(scope->libraryErrors, 1);
  EXPECT_EQ(PushedKeyWaiting(), -1);
}

TEST_F(EvaluatorTest, LaterErrorOfTheSameCycleReplacesTheMessage) {
  // One cycle: the function pass fails, then the division pass.
  Outcome same = Eval("1/0 + SQRT -1");
  // Functions are worked out before divisions, so the root's error is counted first and the
  // division's message then replaces it.
  EXPECT_EQ(same.errors, 2);
  EXPECT_EQ(same.message, "Divide by zero");
  // The bracket is its own cycle; the error there ends the reduction.
  Outcome first = Eval("(1/0) + SQRT -1");
  // The bracket is reduced before anything outside it, and its error keeps SQRT -1 from being
  // tried at all.
  EXPECT_EQ(first.errors, 1);
  EXPECT_EQ(first.message, "Divide by zero");
}

TEST_F(EvaluatorTest, NoReductionWhileAnEarlierErrorIsCounted) {
  // Set up by hand because Eval would clear the error count this test is about.
  line = "2+3";
  tokens = *TokenizeLine(line.data());
  scope->mathErrors = 1;
  Evaluate(tokens, *scope, 0);
  EXPECT_EQ(scope->result, 2.0f);  // slot 0 as collected
  EXPECT_EQ(scope->mathErrors, 1);
}

TEST_F(EvaluatorTest, ExpressionEndsWhereItCannotContinue) {
  EXPECT_EQ(Eval("1, 2").end, 1);
  // The tokens are ( 1 + 2 ) * 3 at 0 to 6, so the comma at 7 is where the expression ends.
  EXPECT_EQ(Eval("(1+2)*3, 4").end, 7);
  EXPECT_EQ(Eval("X < 3").end, 1);
  EXPECT_EQ(Eval("1 + 2 TO 5").end, 3);
  EXPECT_EQ(Eval("1 : 2").end, 1);
  // Started at token 2, inside the bracket, the expression meets a ] that it did not open and
  // stops there, at 3.
  Outcome index = Eval("A[X] = 5", 2);  // the index of an assignment ends at its ]
  EXPECT_EQ(index.end, 3);
  EXPECT_EQ(index.value, 3.0f);
  Outcome right = Eval("Z = A[1] + 1", 2);  // brackets opened inside belong to the expression
  // Here the bracket opens at 3, after the start, so its ] at 5 is passed and the end is the
  // closing token at 8.
  EXPECT_EQ(right.end, 8);
  EXPECT_EQ(right.value, 11.0f);
  EXPECT_EQ(Eval("X", 5).end, 1);  // past the end: the end of the line
}

TEST_F(EvaluatorTest, LookupUpperCasesTheNameInTheLine) {
  Outcome outcome = Eval("speed*2");
  EXPECT_EQ(outcome.value, 3.0f);
  EXPECT_EQ(line, "SPEED*2");
  // A name that is not found stays as it was written, both in the message and in the line; only a
  // successful lookup changes it.
  Outcome unknown = Eval("spee*2");
  EXPECT_EQ(unknown.message, "Variable spee undefined");
  EXPECT_EQ(line, "spee*2");
}

TEST_F(EvaluatorTest, GlobalNamesNeedATable) {
  // With no table at all the message differs from the one for a name missing from a table.
  scope->globals = nullptr;
  EXPECT_EQ(Eval("SPEED").message, "Cannot use global variable");
}

TEST_F(EvaluatorTest, RandomValuesFollowTheGenerator) {
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  // The draws lie below 32768, a power of two, so the quotient is exact in a float and equality
  // can be tested.
  for (int k : expected) EXPECT_EQ(Eval("RND").value, k / 32768.0f);
  SeedRandom(1);
  EXPECT_EQ(Eval("RND + RND").value, 41 / 32768.0f + 18467 / 32768.0f);
  SeedRandom(1);
  // RND is this same integer divided by 32768, so the evaluator and direct callers draw from one
  // sequence.
  EXPECT_EQ(NextRandom(), 41);
}

TEST_F(EvaluatorTest, HundredSlotsFitAndTheHundredAndFirstIsAnError) {
  // The minus sign and the 1 take two slots and the 49 pairs of + and 1 take 98, which makes
  // exactly 100; the value is -1 + 49 = 48.
  std::string hundred = "-1";
  for (int k = 0; k < 49; ++k) hundred += "+1";
  Outcome fits = Eval(hundred);
  EXPECT_EQ(fits.errors, 0);
  EXPECT_EQ(fits.value, 48.0f);
  std::string tooLong = "1";
  // One number and 50 pairs make 101 slots, one too many.
  for (int k = 0; k < 50; ++k) tooLong += "+1";
  Outcome fails = Eval(tooLong + ", 2");
  EXPECT_EQ(fails.message, "Expression too long");
  EXPECT_EQ(fails.errors, 1);
  // Even after the error the scan runs on to the end of the expression, so the caller finds the
  // comma at 101, behind tokens 0 to 100.
  EXPECT_EQ(fails.end, 101);  // the comma
}

}  // namespace
}  // namespace quendix
