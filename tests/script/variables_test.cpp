// Assignments, array declarations, pixels, strings and global variables.
#include "script/assignment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/error_channel.h"
#include "core/error_code.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "script/global_table.h"
#include "script/random_generator.h"
#include "script/strings.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// Runs short script lines through the assignment, declaration, string and global-variable
// functions and checks three things: the token index returned, the values stored and the errors
// raised. The fixture tokenizes a line into its own members and hands the tokens to the function
// under test with one shared scope, which points to the fixture's table of globals. Faults in
// assignments and strings are counted in the scope beside a message, while refused declarations
// arrive as a pending error code with details in the configuration. The counts stay until a test
// sets them back to zero, so loops over faulty lines clear them first.
int Letter(char c) { return c - 'A'; }

class VariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    // With seed 1 the first NextRandom() gives 41. Tests that expect 41 after a line with RND
    // thereby prove that the line drew no number.
    SeedRandom(1);
    TheDisplay().graphics.fill(0);
    scope = CreateScope(&globals);
    // Known values, so that ExpectDeclarationError can show that a refused declaration fills in
    // the detail and leaves these two as they were.
    config.errors.context = "Error in object part TEST";
    config.errors.line = 4;
  }
  // Tokenizes a line that stays alive until the next call.
  const TokenLine& Line(const std::string& text) {
    // The text is kept in a member because name tokens point into it and SetGlobal and
    // AssignGlobal rewrite names in place. Tokens from an earlier call must not be used after
    // this.
    line = text;
    tokens = *TokenizeLine(line.data());
    return tokens;
  }
  int Assign(const std::string& text) { return AssignVariable(Line(text), *scope, 0); }
  int Declare(const std::string& text) { return DeclareArray(Line(text), *scope, config, 0); }
  // Reads up to the first zero byte, so the letter must already be declared as a CHAR array that
  // holds a terminator.
  std::string String(char letter) {
    const std::vector<std::uint8_t>& chars = scope->arrayData[Letter(letter)].chars;
    return std::string(reinterpret_cast<const char*>(chars.data()));
  }
  void ExpectNoErrors() {
    EXPECT_EQ(scope->mathErrors, 0) << line;
    EXPECT_EQ(scope->stringErrors, 0) << line;
    EXPECT_EQ(PendingErrorCode(), -1) << line;
  }
  // The declaration raised ErrorCode 24 with the message as detail, keeping context and line.
  void ExpectDeclarationError(const char* detail) {
    EXPECT_EQ(PendingErrorCode(), 24) << line;
    EXPECT_EQ(config.errors.detail, detail) << line;
    EXPECT_EQ(config.errors.context, "Error in object part TEST");
    EXPECT_EQ(config.errors.line, 4);
    // Clears the error just checked, so that a later ExpectNoErrors in the same test does not meet
    // it again.
    ResetConsole();
  }

  SystemConfig config;
  // Declared before the scope, which keeps a pointer to it; members are destroyed in reverse
  // order, so the table outlives the scope.
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope;
  std::string line;
  TokenLine tokens;
};

TEST_F(VariablesTest, LetterAssignmentStoresTheValue) {
  // The result is the index of the first token after the expression: X, =, 2, + and 3 are tokens 0
  // to 4, so 5 is the end token.
  EXPECT_EQ(Assign("X = 2 + 3"), 5);
  EXPECT_EQ(scope->letters[Letter('X')], 5.0f);
  EXPECT_EQ(Assign("y = X * 2 IF"), 5);  // stops at the keyword after the expression
  EXPECT_EQ(scope->letters[Letter('Y')], 10.0f);
  ExpectNoErrors();
}

TEST_F(VariablesTest, PixelIsReadWithYCountedFromTheBottom) {
  std::array<std::uint8_t, 320 * 200> picture{};
  scope->picture = picture.data();
  // Row 199 is the bottom row of the picture, so PIXEL 0, 0 reads index 199 * 320 + 0, and PIXEL
  // 319, 199 reads index 0 * 320 + 319.
  picture[199 * 320] = 7;
  picture[319] = 9;
  EXPECT_EQ(Assign("X = PIXEL 0, 0"), 6);
  EXPECT_EQ(scope->letters[Letter('X')], 7.0f);
  Assign("X = PIXEL 319, 199");
  EXPECT_EQ(scope->letters[Letter('X')], 9.0f);
  ExpectNoErrors();
  // One step beyond each of the four edges.
  for (const char* outside : {"X = PIXEL 320, 0", "X = PIXEL -1, 0", "X = PIXEL 0, 200", "X = PIXEL 0, -1"}) {
    scope->mathErrors = 0;
    Assign(outside);
    EXPECT_EQ(scope->mathErrors, 1) << outside;
    EXPECT_STREQ(scope->errorMessage, "Pixel position") << outside;
  }
}

TEST_F(VariablesTest, ElementAssignmentWithOneAndTwoIndices) {
  Declare("FLOAT A[3][4]");
  Declare("CHAR C[4]");
  ExpectNoErrors();
  EXPECT_EQ(Assign("A[1][2] = 9"), 9);
  // Two indices become one place, row times the second dimension plus column: 1 * 4 + 2 = 6. That
  // place is also left in scratch.
  EXPECT_EQ(scope->arrayData[0].floats[6], 9.0f);
  EXPECT_EQ(scope->scratch, 6);
  // A single index addresses the same array flat; 11 is the last of its 3 * 4 = 12 elements.
  Assign("A[11] = 2.5");
  EXPECT_EQ(scope->arrayData[0].floats[11], 2.5f);
  std::array<std::uint8_t, 320 * 200> picture{};
  scope->picture = picture.data();
  picture[199 * 320 + 1] = 42;
  Assign("A[0] = PIXEL 1, 0");
  EXPECT_EQ(scope->arrayData[0].floats[0], 42.0f);
  // CHAR elements keep the low eight bits of the whole part: 300 - 256 = 44, -1 becomes 255 and
  // 65.9 becomes 65. C[3] is never assigned and stays 0.
  Assign("C[0] = 300");
  Assign("C[1] = -1");
  Assign("C[2] = 65.9");
  EXPECT_EQ(scope->arrayData[Letter('C')].chars, (std::vector<std::uint8_t>{44, 255, 65, 0}));
  ExpectNoErrors();
}

TEST_F(VariablesTest, ElementErrorsSkipTheAssignment) {
  Declare("FLOAT A[5]");
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"A[5] = 1", "Array index out of range"},
      {"A[-1] = 1", "Array index out of range"},
      {"A[2][4] = 1", "Array index out of range"},
      {"B[0] = RND", "Array not dimensioned"},
  };
  for (const auto& c : cases) {
    scope->mathErrors = 0;
    int end = Assign(c.text);
    // A failed assignment returns the index of the end token, so nothing more of the line is taken
    // up.
    EXPECT_EQ(end, static_cast<int>(tokens.size()) - 1) << c.text;
    EXPECT_EQ(scope->mathErrors, 1) << c.text;
    EXPECT_STREQ(scope->errorMessage, c.message) << c.text;
  }
  EXPECT_EQ(scope->arrayData[0].floats, std::vector<float>(5, 0.0f));
  EXPECT_EQ(NextRandom(), 41);  // the value of a skipped assignment is not evaluated
}

TEST_F(VariablesTest, DeclarationLimitsAndConflicts) {
  EXPECT_EQ(Declare("FLOAT A[0]"), 0);
  ExpectDeclarationError("Float 1 to 16000 elements");
  Declare("FLOAT A[16001]");
  ExpectDeclarationError("Float 1 to 16000 elements");
  Declare("FLOAT A[-1]");
  ExpectDeclarationError("Float 1 to 16000 elements");
  // The refused declarations left the letter free, which is why the next one for A succeeds.
  EXPECT_EQ(scope->arrayKind[0], kArrayNone);
  Declare("FLOAT A[16000]");
  ExpectNoErrors();
  EXPECT_EQ(scope->arrayData[0].floats.size(), 16000u);
  // 250 * 256 = 64000 is exactly the CHAR limit; 251 * 256 = 64256 is over it and still fits in 16
  // bits.
  EXPECT_EQ(Declare("CHAR B[250][256]"), 1);
  ExpectNoErrors();
  EXPECT_EQ(scope->arrayDims[1].count, 64000);
  EXPECT_EQ(scope->arrayDims[1].second, 256);
  Declare("CHAR D[251][256]");
  ExpectDeclarationError("Char 1 to 64000 elements");
  Declare("CHAR D[256][256]");  // the 16-bit product is 0
  ExpectDeclarationError("Char 1 to 64000 elements");
  Declare("CHAR D[-1][-1]");  // 65535 x 65535 in 16 bits is 1
  ExpectNoErrors();
  EXPECT_EQ(scope->arrayDims[Letter('D')].count, 1);
  // A letter takes one array only, whichever kind is asked for second, and the first array keeps
  // its 16000 elements.
  EXPECT_EQ(Declare("FLOAT A[5]"), 0);
  ExpectDeclarationError("Variable array cannot be allocated");
  Declare("CHAR A[5]");
  ExpectDeclarationError("Variable array cannot be allocated");
  EXPECT_EQ(scope->arrayData[0].floats.size(), 16000u);
  // The letter variable and the array of the same letter are stored apart, so declaring E leaves
  // its value 3.
  Assign("E = 3");
  Declare("FLOAT E[5]");
  ExpectNoErrors();
  EXPECT_EQ(scope->letters[Letter('E')], 3.0f);
}

TEST_F(VariablesTest, StringAssignmentKeepsWithinTheArray) {
  Declare("CHAR S[6]");
  // Six elements hold five characters and the terminator, so HELLO fills the array and the 12 is
  // dropped.
  EXPECT_EQ(Assign("S$ = \"HELLO\", 12"), 6);
  EXPECT_EQ(String('S'), "HELLO");
  EXPECT_EQ(scope->arrayData[Letter('S')].chars[5], 0);
  Assign("S$ = \"A\", 1.5, \"B\"");
  EXPECT_EQ(String('S'), "A1.5B");
  Assign("s$ = \"hi\"");
  EXPECT_EQ(String('S'), "HI");
  Declare("CHAR T[20]");
  Assign("T$ = S$, \"-\", S$, 1/3");
  EXPECT_EQ(String('T'), "HI-HI0.3333333");
  Assign("S$ = \"Q\", S$");  // its own text as an item: the copy stays within the array
  // Five characters, not the three of QHI: the item is read from the array being overwritten, so
  // the copy runs on until only the terminator's place is left.
  EXPECT_EQ(String('S').size(), 5u);
  ExpectNoErrors();
  int end = Assign("U$ = \"X\"");
  EXPECT_EQ(end, static_cast<int>(tokens.size()) - 1);
  EXPECT_EQ(scope->stringErrors, 1);
  EXPECT_STREQ(scope->errorMessage, "String has not been allocated");
}

TEST_F(VariablesTest, StringItemsOfOtherKindsAreErrors) {
  Declare("FLOAT F[4]");
  Declare("CHAR S[10]");
  // The FLOAT array adds an error but no text, and the list goes on to B.
  Assign("S$ = \"A\", F$, \"B\"");
  EXPECT_EQ(scope->stringErrors, 1);
  EXPECT_STREQ(scope->errorMessage, "String has not been allocated");
  EXPECT_EQ(String('S'), "AB");
}

TEST_F(VariablesTest, BuildStringStopsAtTheKeywordAfterTheList) {
  char text[64];
  const TokenLine& list = Line("READ \"DATA\", 2 FLOAT A[4]");
  // The limit of 63 leaves room for the terminator in text[64]. Token 4 is FLOAT, and the same
  // index comes back when the limit cuts the text, so a caller can go on from there.
  EXPECT_EQ(BuildString(list, *scope, text, 63, 1), 4);
  EXPECT_STREQ(text, "DATA2");
  EXPECT_EQ(BuildString(list, *scope, text, 3, 1), 4);  // full: the rest is passed by
  EXPECT_STREQ(text, "DAT");
  EXPECT_EQ(BuildString(list, *scope, text, 0, 1), 4);
  EXPECT_STREQ(text, "");
  ExpectNoErrors();
}

TEST_F(VariablesTest, SetDefinesOnceAndAssignmentChanges) {
  SeedRandom(1);
  std::string first = "set speed = 1";
  SetGlobal(Line(first), *scope);
  // The name is put in capitals inside the line itself when SET defines it. The repeated SET below
  // leaves its line untouched.
  EXPECT_EQ(line, "set SPEED = 1");
  EXPECT_EQ(globals.globalCount, 1);
  EXPECT_STREQ(globals.names[0].data(), "SPEED");
  EXPECT_EQ(globals.values[0], 1.0f);
  SetGlobal(Line("SET Speed = RND"), *scope);
  EXPECT_EQ(globals.values[0], 1.0f);
  EXPECT_EQ(line, "SET Speed = RND");
  EXPECT_EQ(NextRandom(), 41);  // the expression of a repeated SET is not evaluated
  AssignGlobal(Line("Speed = 2"), *scope);
  EXPECT_EQ(globals.values[0], 2.0f);
  EXPECT_EQ(line, "SPEED = 2");
  // Assigning to an unknown name defines it, here with 2 * 3 = 6.
  AssignGlobal(Line("Width = SPEED * 3"), *scope);
  EXPECT_EQ(globals.globalCount, 2);
  EXPECT_STREQ(globals.names[1].data(), "WIDTH");
  EXPECT_EQ(globals.values[1], 6.0f);
  EXPECT_EQ(scope->mathErrors, 0);
}

TEST_F(VariablesTest, NewGlobalCannotUseItself) {
  // The expression is evaluated before the name counts as defined, so its own name is still
  // unknown there.
  SetGlobal(Line("SET LOOP1 = LOOP1 + 1"), *scope);
  EXPECT_STREQ(scope->errorMessage, "Variable LOOP1 undefined");
  scope->mathErrors = 0;
  AssignGlobal(Line("LOOP2 = LOOP2 + 1"), *scope);
  EXPECT_STREQ(scope->errorMessage, "Variable LOOP2 undefined");
}

TEST_F(VariablesTest, TheHundredthGlobalIsStoredAndFails) {
  for (int k = 0; k < 99; ++k) SetGlobal(Line("SET G" + std::to_string(k) + " = " + std::to_string(k)), *scope);
  EXPECT_EQ(globals.globalCount, 99);
  EXPECT_EQ(scope->mathErrors, 0);
  // The table has 100 places. Taking the last one stores the name and value but already reports
  // the overflow; later new names are not stored, and each adds one error.
  SetGlobal(Line("SET LAST = 5"), *scope);
  EXPECT_EQ(scope->mathErrors, 1);
  EXPECT_STREQ(scope->errorMessage, "Global variable overflow");
  EXPECT_EQ(globals.globalCount, 100);
  EXPECT_STREQ(globals.names[99].data(), "LAST");
  EXPECT_EQ(globals.values[99], 5.0f);
  scope->mathErrors = 0;
  SetGlobal(Line("SET MORE = 1"), *scope);
  AssignGlobal(Line("OTHER = 1"), *scope);
  EXPECT_EQ(scope->mathErrors, 2);
  EXPECT_STREQ(scope->errorMessage, "Global variable overflow");
  EXPECT_EQ(globals.globalCount, 100);
  scope->mathErrors = 0;
  AssignGlobal(Line("G5 = 50"), *scope);  // a full table still takes assignments to its names
  EXPECT_EQ(globals.values[5], 50.0f);
  EXPECT_EQ(scope->mathErrors, 0);
}

TEST_F(VariablesTest, AssignmentToTheHundredthGlobalFails) {
  // The same limit holds when names are defined by plain assignment instead of SET.
  for (int k = 0; k < 99; ++k) AssignGlobal(Line("G" + std::to_string(k) + " = 1"), *scope);
  EXPECT_EQ(scope->mathErrors, 0);
  AssignGlobal(Line("LAST = 7"), *scope);
  EXPECT_STREQ(scope->errorMessage, "Global variable overflow");
  EXPECT_EQ(globals.values[99], 7.0f);
}

TEST_F(VariablesTest, ScopeCopiesTimeIncAndCount) {
  globals.time = 1.25f;
  globals.inc = 0.25f;
  globals.count = 3;
  // The times are taken over when the scope is created, so the globals have to be set first.
  // Without globals the scope starts with time 0 and no message.
  std::unique_ptr<VariableScope> fresh = CreateScope(&globals);
  EXPECT_EQ(fresh->time, 1.25f);
  EXPECT_EQ(fresh->inc, 0.25f);
  EXPECT_EQ(fresh->count, 3);
  EXPECT_EQ(fresh->globals, &globals);
  std::unique_ptr<VariableScope> alone = CreateScope(nullptr);
  EXPECT_EQ(alone->time, 0.0f);
  EXPECT_EQ(alone->errorMessage, nullptr);
}

}  // namespace
}  // namespace quendix
