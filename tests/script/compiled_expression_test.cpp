// Compiled expressions against the reduction of the slots: random expressions over random values
// (NaN, infinities, subnormals, huge indices), compared bit for bit with their errors, the end
// index, the RND draws and the names upper-cased in the line.
#include "script/compiled_section.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "script/assignment.h"
#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/random_generator.h"
#include "script/script_state.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// The sanitizer build checks a smaller corpus; the optimised build a large one.
#ifdef NDEBUG
constexpr int kCorpusLines = 200000;
#else
constexpr int kCorpusLines = 6000;
#endif

// Quiet NaN; the signalling pattern in the list below is built from raw bits instead.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// Values a variable, element or global takes: the awkward ones often, ordinary ones too.
float RandomValue(std::mt19937& random) {
  // Besides zeros, subnormals and NaNs of several payloads, the list holds values on both sides of
  // integer limits: 32767 and 32768 for 16 bits, 65535.5 and 65536, 2147483648, which is one past
  // the largest 32-bit int, and -2147483904, the next float below the smallest one. They matter
  // where a value becomes an array index.
  static const float kSpecial[] = {
      0.0f, -0.0f, 1.0f, -1.0f, 2.0f, 0.5f, 3.0f, -2.5f, 7.0f, 15.5f, 37.0f, 1.5707964f, -1.5707964f,
      1e-45f, 1e-40f, -1e-39f, 1.1754944e-38f, 1e38f, -3e38f, std::numeric_limits<float>::max(), kInfinity,
      -kInfinity, kNaN, -kNaN, std::bit_cast<float>(0x7FA00001u), std::bit_cast<float>(0xFFC12345u), 32767.0f,
      32768.0f, -32769.0f, 65535.5f, 65536.0f, 1e10f, 2147483648.0f, -2147483904.0f, 4e9f, 0.999999f, 1.0000001f};
  // Half of the draws come from the list, a quarter are multiples of 0.25 from -5 to 5, which make
  // plausible indices, and the last quarter are raw bit patterns.
  const unsigned pick = random() % 4;
  if (pick < 2) return kSpecial[random() % std::size(kSpecial)];
  if (pick == 2) return static_cast<float>(static_cast<int>(random() % 41) - 20) * 0.25f;
  // Any 32-bit pattern is accepted as a float here, so NaN payloads, subnormals and huge
  // magnitudes turn up that no literal above names.
  return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
}

// Pieces of expressions; "~" stands for a letter, "@" for an array letter.
const char* const kOperands[] = {"~", "~", "~", "0", "1", "2", "0.5", "3", "10", "1E15", "1E-30", "12345.67",
                                 "TIME", "INC", "COUNT", "RND", "SPEED", "speed", "Speed", "V2", "ANGLE",
                                 "NOPE", "\xE3", "90\xF8", "2\xE3"};
const char* const kFunctions[] = {"SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "HSIN", "HCOS", "HTAN", "SQRT",
                                  "LOGE", "LOG", "ABS", "INT", "GROUP", "SHADE", "FRAC", "MOD", "\xFB"};
// "+" and "*" stand twice, so each is drawn two times in seven and sums of products come up often.
const char* const kOperators[] = {"+", "-", "*", "/", "^", "+", "*"};
const char* const kStray[] = {"(", ")", "[", "]", "+", "-", "^", "$", ",", "=", "<", ":", "TO", "\"S\"", "2E16",
                              "~", "1", "SIN", "\xFD", "@["};

// Writes random lines by recursive descent: an expression is a chain of terms, a term is an atom
// with optional minus signs and a power, and an atom may hold expressions again. The text is
// appended to one string as the recursion runs, and depth limits the nesting. The generator is
// held by reference and shared with the caller, so it must outlive the writer, and an extra draw
// anywhere changes the lines that follow.
class ExpressionWriter {
 public:
  explicit ExpressionWriter(std::mt19937& random) : random_(random) {}

  std::string Line() {
    std::string text;
    Expression(text, 0);
    // One line in five is damaged, so syntax errors are compared as well as valid results.
    if (random_() % 5 == 0) Mutate(text);
    // One line in four gets a tail after a comma or an equals sign, where an expression has to
    // stop; this exercises the end index with tokens left over.
    if (random_() % 4 == 0) text += std::string(" ") + (random_() % 2 ? ", " : "= ") + Pieces(2);
    return text;
  }

 private:
  unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }
  std::string Letter() { return std::string(1, static_cast<char>('A' + Pick(26))); }
  // Q is not among the arrays that Variables declares, so about one array reference in five asks
  // for an array that does not exist.
  std::string ArrayLetter() { return std::string(1, "ABCDQ"[Pick(5)]); }

  std::string Operand() {
    std::string piece = kOperands[Pick(std::size(kOperands))];
    return piece == "~" ? Letter() : piece;
  }

  void Atom(std::string& text, int depth) {
    // Beyond depth 2 the kind is 0 or 3, a plain operand or a letter product, neither of which
    // recurses; this ends the nesting. Above that, 0 to 2 give an operand, 3 a product, 4 a
    // function without brackets, 5 one with brackets, 6 brackets alone, 7 one index and 8 two.
    const unsigned kind = depth > 2 ? Pick(2) * 3 : Pick(9);
    if (kind == 3) {  // a product of letters or a square, which a sum computes itself
      text += Letter() + (Pick(3) == 0 ? "^2" : Pick(2) ? " * " + Letter() : "*" + Letter());
    } else if (kind <= 2) {
      text += Operand();
    } else if (kind == 4) {
      text += kFunctions[Pick(std::size(kFunctions))];
      text += ' ';
      Atom(text, depth + 1);
    } else if (kind == 5 || kind == 6) {
      if (kind == 5) text += std::string(kFunctions[Pick(std::size(kFunctions))]) + " ";
      text += "(";
      Expression(text, depth + 1);
      text += ")";
    } else {
      text += ArrayLetter() + "[";
      Expression(text, depth + 1);
      text += "]";
      // A second index is also put on B and C, which have one dimension, so mismatched index
      // counts are compared too.
      if (kind == 8) {
        text += "[";
        Expression(text, depth + 1);
        text += "]";
      }
    }
  }

  void Term(std::string& text, int depth) {
    // One term in six starts with one or two minus signs, as in "--X".
    for (unsigned minus = Pick(6) == 0 ? 1 + Pick(2) : 0; minus > 0; --minus) text += "-";
    Atom(text, depth);
    if (Pick(5) == 0) {
      text += Pick(3) == 0 ? "\xFD" : "^";
      // In a third of the powers nothing follows the sign. After "\xFD", a square written as a
      // suffix, the term is then complete, while after "^" the right operand is missing.
      if (Pick(3) != 0) text += Pick(2) ? "2" : "-" + Operand();
    }
  }

  void Expression(std::string& text, int depth) {
    Term(text, depth);
    // Up to four more terms follow at depths 0 and 1 but at most one deeper down, which keeps
    // nested lines short enough to read in a failure.
    for (unsigned more = Pick(depth > 1 ? 2 : 5); more > 0; --more) {
      text += ' ';
      text += kOperators[Pick(std::size(kOperators))];
      text += ' ';
      Term(text, depth);
    }
  }

  std::string Pieces(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      std::string piece = kStray[Pick(std::size(kStray))];
      text += (piece == "~" ? Letter() : piece == "@[" ? ArrayLetter() + "[" : piece) + " ";
    }
    return text;
  }

  // Cuts the text somewhere or puts a stray piece in, for expressions the syntax check rejects.
  void Mutate(std::string& text) {
    // The empty case is handled apart because Pick(0) would take a remainder by zero. Otherwise
    // the position lies inside the text, and erase stops at the end by itself when fewer
    // characters remain than asked for.
    const std::size_t at = text.empty() ? 0 : Pick(static_cast<unsigned>(text.size()));
    if (Pick(3) == 0) {
      text.erase(at, 1 + Pick(4));
    } else {
      text.insert(at, " " + Pieces(1 + static_cast<int>(Pick(2))));
    }
  }

  std::mt19937& random_;
};

// What one evaluation leaves behind.
struct Outcome {
  // Kept as bits because a float comparison would call two equal NaNs different and take -0 for 0.
  std::uint32_t resultBits = 0;
  int mathErrors = 0;
  int stringErrors = 0;
  int libraryErrors = 0;  // range errors of the maths library (code 18)
  std::string message;
  int end = 0;
  // The generator's state after the evaluation; if one way drew RND more often than the other, the
  // states differ even when the results agree.
  std::uint32_t randomState = 0;
  // The source text after the evaluation, since a lookup upper-cases a found name in place.
  std::string lineText;

  bool operator==(const Outcome&) const = default;
};

// Prints the result in hex as well as in decimal, because NaNs of different payloads can look
// alike as decimal text.
std::string Describe(const Outcome& o) {
  char bits[16];
  std::snprintf(bits, sizeof bits, "%08X", o.resultBits);
  return "result " + std::string(bits) + " (" + std::to_string(std::bit_cast<float>(o.resultBits)) + "), errors " +
         std::to_string(o.mathErrors) + "/" + std::to_string(o.stringErrors) + "/" + std::to_string(o.libraryErrors) +
         " \"" + o.message + "\", end " +
         std::to_string(o.end) + ", rnd " + std::to_string(o.randomState) + ", line \"" + o.lineText + "\"";
}

// A scope with random letters, FLOAT A[3][4], FLOAT B[7], CHAR C[10] and CHAR D[5][3] of random
// contents, on a table with one to three of SPEED, V2 and ANGLE.
struct Variables {
  // Declared before the scope, which is created on its address, so the table is destroyed after
  // the scope that refers to it.
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope;

  explicit Variables(std::mt19937& random) {
    globals.time = RandomValue(random);
    globals.inc = RandomValue(random);
    globals.count = static_cast<std::int16_t>(random());
    const char* names[] = {"SPEED", "V2", "ANGLE"};
    for (int k = 0; k < 3; ++k) {
      SetFieldText(globals.names[static_cast<std::size_t>(k)], names[k]);
      globals.values[static_cast<std::size_t>(k)] = RandomValue(random);
    }
    // All three names are filled in above, but the count decides how many are defined. With a
    // count of 1, V2 and ANGLE are undefined although their text is in the table.
    globals.globalCount = static_cast<std::int16_t>(1 + random() % 3);
    scope = CreateScope(&globals);
    for (float& letter : scope->letters) letter = RandomValue(random);
    Declare("FLOAT A[3][4]");
    Declare("FLOAT B[7]");
    Declare("CHAR C[10]");
    Declare("CHAR D[5][3]");
    // Arrays are stored by letter, so 0 is A and 3 is D; the FLOAT arrays fill floats, the CHAR
    // arrays chars.
    for (float& element : scope->arrayData[0].floats) element = RandomValue(random);
    for (float& element : scope->arrayData[1].floats) element = RandomValue(random);
    for (std::uint8_t& element : scope->arrayData[2].chars) element = static_cast<std::uint8_t>(random());
    for (std::uint8_t& element : scope->arrayData[3].chars) element = static_cast<std::uint8_t>(random());
    scope->result = RandomValue(random);
  }

  void Declare(const char* text) {
    SystemConfig config;
    // The tokenizer needs writable text, and the tokens point into it, so the copy has to live
    // until DeclareArray has returned.
    std::string declaration = text;
    DeclareArray(*TokenizeLine(declaration.data()), *scope, config, 0);
  }
};

// One line evaluated both ways, from every index where the section has a compiled form, twice
// over (the second round finds the names already resolved).
void CompareLine(const std::string& source, std::mt19937& random, int& compared) {
  Variables variables(random);
  variables.scope->holdsLibraryErrors = true;  // counted, so that both ways can be compared
  // Both ways start from copies of the same scope, so what one evaluation leaves in its scope
  // cannot reach the other.
  VariableScope reference = *variables.scope;
  VariableScope compiled = *variables.scope;
  // Each way has its own text: if they shared one, the names upper-cased by the reduction would
  // already be changed when the compiled form ran.
  std::string referenceText = source;
  std::string compiledText = source;
  TokenLine referenceTokens = *TokenizeLine(referenceText.data());
  std::vector<TokenLine> lines{*TokenizeLine(compiledText.data())};
  std::unique_ptr<CompiledSection> section = CompileSection(lines);
  ASSERT_NE(section, nullptr);
  compiled.compiled = section.get();
  const std::uint32_t seed = static_cast<std::uint32_t>(random());
  for (int round = 0; round < 2; ++round) {
    for (int first = 0; first < static_cast<int>(referenceTokens.size()); ++first) {
      if (lines[0][static_cast<std::size_t>(first)].program == 0) continue;
      // Mostly a clean scope; now and then one that already counts an error.
      const bool failedBefore = random() % 8 == 0;
      auto run = [&](VariableScope& scope, TokenLine& tokens, std::string& text, bool useCompiled) {
        // Reseeding before each run gives both ways the same RND sequence, and adding the token
        // index varies it from one start to the next.
        SeedRandom(seed + static_cast<std::uint32_t>(first));
        // The error counts and the message are set afresh, while the result and stringErrors carry
        // over from the run before, in both scopes alike. An evaluation that fails to write its
        // result therefore shows up as a difference from the reduction.
        scope.mathErrors = failedBefore ? 1 : 0;
        scope.libraryErrors = 0;
        scope.errorMessage = failedBefore ? "earlier error" : nullptr;
        Outcome o;
        o.end = useCompiled ? Evaluate(tokens, scope, first) : EvaluateByReduction(tokens, scope, first);
        o.resultBits = std::bit_cast<std::uint32_t>(scope.result);
        o.mathErrors = scope.mathErrors;
        o.stringErrors = scope.stringErrors;
        o.libraryErrors = scope.libraryErrors;
        o.message = scope.errorMessage != nullptr ? scope.errorMessage : "";
        o.randomState = TheRandomGenerator().state;
        o.lineText = text;
        return o;
      };
      const Outcome expected = run(reference, referenceTokens, referenceText, false);
      const Outcome actual = run(compiled, lines[0], compiledText, true);
      // A failed ASSERT leaves this function but not the test that called it, so the caller has to
      // look for the failure itself.
      ASSERT_EQ(actual, expected) << "\"" << source << "\" from token " << first << ", round " << round
                                  << "\n  reduction: " << Describe(expected) << "\n  compiled:  " << Describe(actual);
      ++compared;
    }
  }
  // The counter rises when a lookup finds no compiled form. At zero it shows that the evaluations
  // above did not fall back on the reduction, which would have compared the reduction with itself.
  EXPECT_EQ(section->reductions.load(), 0u);
}

TEST(CompiledExpressionTest, GivesWhatTheReductionGivesOverARandomCorpus) {
  ResetScriptState();
  // A fixed seed repeats the corpus from run to run. The same generator also supplies the
  // variables in CompareLine, so a failing line is reproduced by running the whole test, not by
  // its text alone.
  std::mt19937 random(20261220);
  ExpressionWriter writer(random);
  const char* const fixed[] = {
      "A*B + C*D + E*F", "SQRT (X^2 + Y^2) * SIN (A + 0.5)", "1/0 + SQRT -1", "(1/0) + SQRT -1", "2+3",
      "1 2", "*", "X $", "(1+2", "1+", "+1", "()", "", "\"TEXT\"", "NOPE + SPEED", "SPEED + NOPE + 1",
      "-(-(X))", "2^3^2", "A*B + C*D", "X^2 + Y^2 + Z^2", "A + B*C", "A*B + C",
      "A*B + C*D - E*F", "(A*B + C*D) * (E*F + G)", "A*B + A*B", "X^2 * Y + X^2", "SQRT (A*B + 1/0 + C*D)",
      "-A*B + C*D", "A*B + -C*D", "-2^2", "0^0", "(-8)^(1/3)", "A[2][4]", "A[X][Y] * B[Z]", "C[1e10]", "D[-1][2]",
      "Q[1]", "RND + RND * RND", "TIME*2+COUNT - INC", "SIN X\xFD", "\xFB" "16 + 9", "ASIN 1.0001",
      "TAN 90\xF8", "LOG 0 + LOGE -1", "A[B[1]][C[2]]", "((((X))))", "(X))", "X]", "[X]", "A[1]]",
      "SQRT (A) (B)", "-", "- -", "SIN", "2 * - - 3", "speed * Speed + SPEED",
      "HCOS 1000", "2^2000", "HCOS 1000 - HCOS 1000", "HSIN -1000 + 1", "X^2000 + HCOS X", "HCOS (2^2000)",
      "1E30^2", "HSIN 710.5 * 0",
  };
  int compared = 0;
  for (const char* text : fixed) CompareLine(text, random, compared);
  for (int n = 0; n < kCorpusLines; ++n) {
    CompareLine(writer.Line(), random, compared);
    // Stops at the first mismatch; without this the loop would go on through the remaining lines
    // and could bury the useful report.
    if (HasFatalFailure()) return;
  }
  // Starts without a compiled form are skipped without notice, so this makes sure that on average
  // more than one evaluation per line took place.
  EXPECT_GT(compared, kCorpusLines);
  RecordProperty("evaluations", compared);
}

// A sum whose products of letters it computes itself: its steps, and the bits of the reduction
// when each letter holds a NaN of its own payload (a sum keeps its left operand's NaN, whichever
// product that is), an infinity against a zero, a subnormal or a product that overflows.
TEST(CompiledExpressionTest, SumsOfLetterProductsKeepTheReductionsBits) {
  ResetScriptState();
  struct Case {
    const char* text;
    std::size_t steps;  // with the finish after the last step
  };
  // The counts fit a sum that takes in a product as its right operand, or two products at once. "A
  // + B*C" needs one sum and the finish, 2; "A*B + C" needs a product, a sum and the finish, 3; a
  // subtraction gets its product from a separate step, so "A*B + C*D - E*F" needs 4.
  const Case cases[] = {
      {"A*B + C*D + E*F", 3}, {"X^2 + Y^2", 2},   {"A + B*C", 2},         {"A*B + C", 3},
      {"A*B + C*D - E*F", 4}, {"A*A + A*A", 2},   {"2 + A*B + C*D", 3},   {"A*B*C + D*E", 4},
  };
  // Each row gives A to F. In the first, A, C and E are NaNs with different payloads, so the
  // result shows which product was the left operand. The third makes infinity times zero and two
  // products that overflow with opposite signs.
  const float values[][6] = {
      {std::bit_cast<float>(0x7FC00001u), 1.0f, std::bit_cast<float>(0x7FC00002u), 1.0f, std::bit_cast<float>(0xFFC00003u), 2.0f},
      {1.0f, std::bit_cast<float>(0x7FC00011u), 2.0f, std::bit_cast<float>(0xFFC00012u), 0.0f, kInfinity},
      {kInfinity, 0.0f, 1e38f, 1e38f, -1e38f, 1e38f},
      {1e-45f, 0.5f, 1e-40f, 1e-3f, -kInfinity, -kInfinity},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::vector<TokenLine> lines{*TokenizeLine(text.data())};
    std::unique_ptr<CompiledSection> section = CompileSection(lines);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->steps.size(), c.steps) << c.text;
    for (const auto& letters : values) {
      auto scope = CreateScope(nullptr);
      // The six values repeat through the alphabet: X is letter 23 counted from 0 and gets the
      // value of F (23 % 6 = 5), Y gets that of A.
      for (int k = 0; k < kLetterCount; ++k) scope->letters[static_cast<std::size_t>(k)] = letters[k % 6];
      EvaluateByReduction(lines[0], *scope, 0);
      const std::uint32_t expected = std::bit_cast<std::uint32_t>(scope->result);
      scope->compiled = section.get();
      // Cleared so that the reduction's result cannot pass for that of a compiled evaluation that
      // wrote nothing.
      scope->result = 0.0f;
      EXPECT_EQ(Evaluate(lines[0], *scope, 0), static_cast<int>(lines[0].size()) - 1) << c.text;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(scope->result), expected) << c.text << " with A = " << letters[0];
      EXPECT_EQ(scope->mathErrors, 0) << c.text;
    }
    EXPECT_EQ(section->reductions.load(), 0u);
  }
}

TEST(CompiledExpressionTest, StatementOperandsHaveCompiledForms) {
  ResetScriptState();
  const char* const sources[] = {"FOR I = 1 TO N + 1 STEP -0.5", "IF A < B AND C >= SIN D OR E <> 1 LET X = 2",
                                 "X[I + 1][J] = Y * 2", "POLYGON 1, 2, 3 : -X, Y, Z", "SET SPEED = TIME * 2",
                                 "PRINT \"A\", X, \"B\", Y AT 1, 2", "LIGHT 10, -20, 30"};
  // token indices where an executor starts an expression in each line
  const std::vector<std::vector<int>> starts = {{3, 5, 9}, {1, 3, 5, 7, 10, 12, 16}, {2, 7, 10},
                                                {1, 3, 5, 7, 10, 12}, {3}, {3, 7, 9, 11}, {1, 3, 6}};
  // The texts are complete before the first line is tokenized; a vector still growing could move
  // the strings and leave earlier tokens pointing at freed text.
  std::vector<std::string> texts(std::begin(sources), std::end(sources));
  std::vector<TokenLine> lines;
  for (std::string& text : texts) lines.push_back(*TokenizeLine(text.data()));
  std::unique_ptr<CompiledSection> section = CompileSection(lines);
  ASSERT_NE(section, nullptr);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (int first : starts[l]) {
      EXPECT_NE(FindCompiledExpression(*section, lines[l], first), nullptr) << sources[l] << " at " << first;
    }
  }
  EXPECT_EQ(section->reductions.load(), 0u);
  // A line of another section, or an index inside an operand, has none.
  TokenLine other = lines[0];
  // The copy holds the same tokens and still has no compiled form, so a line is recognised by its
  // place in the section and not by its contents. Token 4 of the original line is TO, where no
  // expression starts.
  EXPECT_EQ(FindCompiledExpression(*section, other, 3), nullptr);
  EXPECT_EQ(FindCompiledExpression(*section, lines[0], 4), nullptr);
  // Each of the two failed lookups is counted once.
  EXPECT_EQ(section->reductions.load(), 2u);
}

TEST(CompiledExpressionTest, TheReductionAloneWhenTheSettingsAskForIt) {
  ResetScriptState();
  TheScriptState().evaluation.compiledExpressions = false;
  std::string text = "1 + 2";
  std::vector<TokenLine> lines{*TokenizeLine(text.data())};
  // The setting is read when a section is compiled: turned off, it yields no section at all, and
  // the reset below brings compilation back.
  EXPECT_EQ(CompileSection(lines), nullptr);
  ResetScriptState();
  EXPECT_NE(CompileSection(lines), nullptr);
}

TEST(CompiledExpressionTest, AnExpressionBeyondTheSlotListIsReduced) {
  ResetScriptState();
  std::string text = "1";
  // Makes 61 numbers and 60 plus signs, 121 slots, where the slot list holds 100.
  for (int k = 0; k < 60; ++k) text += " + 1";
  std::vector<TokenLine> lines{*TokenizeLine(text.data())};
  std::unique_ptr<CompiledSection> section = CompileSection(lines);
  ASSERT_NE(section, nullptr);
  // The section exists but has no form for this expression, so Evaluate below falls back on the
  // reduction, which reports the length error.
  EXPECT_EQ(FindCompiledExpression(*section, lines[0], 0), nullptr);
  std::unique_ptr<VariableScope> scope = CreateScope(nullptr);
  scope->compiled = section.get();
  Evaluate(lines[0], *scope, 0);
  EXPECT_EQ(scope->mathErrors, 1);
  EXPECT_STREQ(scope->errorMessage, "Expression too long");
}

// A global found once is read from where it was found while the table grows; a name that was
// not there is looked up again, and found once it has been defined.
TEST(CompiledExpressionTest, GlobalNamesAreResolvedOnceAndAgainWhenMissing) {
  ResetScriptState();
  GlobalTable globals;
  SetFieldText(globals.names[0], "SPEED");
  globals.values[0] = 2.0f;
  globals.globalCount = 1;
  std::string text = "speed * 10 + later";
  std::vector<TokenLine> lines{*TokenizeLine(text.data())};
  std::unique_ptr<CompiledSection> section = CompileSection(lines);
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  scope->compiled = section.get();
  Evaluate(lines[0], *scope, 0);
  EXPECT_EQ(scope->mathErrors, 1);
  EXPECT_STREQ(scope->errorMessage, "Variable later undefined");
  // The name that was found is upper-cased in the text, the missing one keeps its spelling.
  EXPECT_EQ(text, "SPEED * 10 + later");
  SetFieldText(globals.names[1], "LATER");
  globals.values[1] = 0.5f;
  globals.globalCount = 2;
  globals.values[0] = 3.0f;
  // An error still counted would keep the second evaluation from computing anything.
  scope->mathErrors = 0;
  Evaluate(lines[0], *scope, 0);
  EXPECT_EQ(scope->mathErrors, 0);
  // 3 * 10 + 0.5: the new value of SPEED is used, so what is remembered is the place in the table
  // and not the value.
  EXPECT_EQ(scope->result, 30.5f);
  EXPECT_EQ(text, "SPEED * 10 + LATER");
  ASSERT_EQ(section->names.size(), 2u);
  EXPECT_EQ(section->names[0].index, 0);
  EXPECT_EQ(section->names[1].index, 1);
}

}  // namespace
}  // namespace quendix
