// Evaluate on typical expressions of object parts, by the reduction of the slots and by the
// compiled forms of the section, beside hand-written C++ computing the same float32 values:
// nanoseconds per evaluation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "script/assignment.h"
#include "script/compiled_section.h"
#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/tokenizer.h"

namespace {

using namespace quendix;

enum class Path { kReduction, kCompiled };

// A scope with letters set, FLOAT A[10][10], and the globals SPEED and VELOCITY followed by
// `extraGlobals` more names before them in the table.
struct BenchScope {
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope;

  explicit BenchScope(int extraGlobals = 0) {
    for (int k = 0; k < extraGlobals; ++k) SetFieldText(globals.names[static_cast<std::size_t>(k)], "FILLER" + std::to_string(k));
    SetFieldText(globals.names[static_cast<std::size_t>(extraGlobals)], "VELOCITY");
    SetFieldText(globals.names[static_cast<std::size_t>(extraGlobals + 1)], "SPEED");
    globals.values[static_cast<std::size_t>(extraGlobals)] = 1.25f;
    globals.values[static_cast<std::size_t>(extraGlobals + 1)] = 0.5f;
    globals.globalCount = static_cast<std::int16_t>(extraGlobals + 2);
    SystemConfig config;
    scope = CreateScope(&globals);
    for (int k = 0; k < kLetterCount; ++k) scope->letters[static_cast<std::size_t>(k)] = 0.25f * static_cast<float>(k + 1);
    scope->letters['I' - 'A'] = 3.0f;
    scope->letters['J' - 'A'] = 4.0f;
    std::string declaration = "FLOAT A[10][10]";
    DeclareArray(*TokenizeLine(declaration.data()), *scope, config, 0);
  }
};

// Evaluates one expression over and over, as a statement executor does.
void EvaluateExpression(benchmark::State& state, const char* expression, Path path, int extraGlobals) {
  BenchScope bench(extraGlobals);
  VariableScope& scope = *bench.scope;
  std::string line = expression;
  std::vector<TokenLine> lines{*TokenizeLine(line.data())};
  std::unique_ptr<CompiledSection> section = path == Path::kCompiled ? CompileSection(lines) : nullptr;
  scope.compiled = section.get();
  for (auto _ : state) {
    Evaluate(lines[0], scope, 0);
    benchmark::DoNotOptimize(scope.result);
  }
  if (scope.mathErrors != 0) state.SkipWithError(scope.errorMessage);
  if (section != nullptr && section->reductions.load() != 0) state.SkipWithError("no compiled form");
}

void Expression(benchmark::State& state, const char* expression, Path path) { EvaluateExpression(state, expression, path, 0); }

BENCHMARK_CAPTURE(Expression, SumOfProducts_Reduction, "A*B + C*D + E*F", Path::kReduction);
BENCHMARK_CAPTURE(Expression, SumOfProducts_Compiled, "A*B + C*D + E*F", Path::kCompiled);
BENCHMARK_CAPTURE(Expression, NestedFunctions_Reduction, "SQRT (X^2 + Y^2) * SIN (A + 0.5)", Path::kReduction);
BENCHMARK_CAPTURE(Expression, NestedFunctions_Compiled, "SQRT (X^2 + Y^2) * SIN (A + 0.5)", Path::kCompiled);
BENCHMARK_CAPTURE(Expression, ArrayElements_Reduction, "A[I][J] * 2 + A[I+1][J-1]", Path::kReduction);
BENCHMARK_CAPTURE(Expression, ArrayElements_Compiled, "A[I][J] * 2 + A[I+1][J-1]", Path::kCompiled);
BENCHMARK_CAPTURE(Expression, Number_Reduction, "1.5", Path::kReduction);
BENCHMARK_CAPTURE(Expression, Number_Compiled, "1.5", Path::kCompiled);
BENCHMARK_CAPTURE(Expression, Letters_Reduction, "V * 2 + S", Path::kReduction);
BENCHMARK_CAPTURE(Expression, Letters_Compiled, "V * 2 + S", Path::kCompiled);

// Named globals, with the two names first in the table and behind 97 others.
void Globals(benchmark::State& state, Path path) {
  EvaluateExpression(state, "VELOCITY * 2 + SPEED", path, static_cast<int>(state.range(0)));
}
BENCHMARK_CAPTURE(Globals, Reduction, Path::kReduction)->Arg(0)->Arg(97);
BENCHMARK_CAPTURE(Globals, Compiled, Path::kCompiled)->Arg(0)->Arg(97);

// The same values by hand, out of line as Evaluate is, from the same scope into scope.result.
[[gnu::noinline]] void SumOfProductsByHand(VariableScope& s) {
  const auto& v = s.letters;
  s.result = v[0] * v[1] + v[2] * v[3] + v[4] * v[5];
}
[[gnu::noinline]] void NestedFunctionsByHand(VariableScope& s) {
  const float x = s.letters['X' - 'A'];
  const float y = s.letters['Y' - 'A'];
  const float a = s.letters[0];
  const float root = static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
  s.result = root * static_cast<float>(std::sin(static_cast<double>(a + 0.5f)));
}

// The hand-written value must be the evaluator's, bit for bit, or the comparison means nothing.
void ByHand(benchmark::State& state, void (*function)(VariableScope&), const char* expression) {
  BenchScope bench;
  std::string line = expression;
  TokenLine tokens = *TokenizeLine(line.data());
  EvaluateByReduction(tokens, *bench.scope, 0);
  const float expected = bench.scope->result;
  for (auto _ : state) {
    function(*bench.scope);
    benchmark::DoNotOptimize(bench.scope->result);
  }
  if (bench.scope->result != expected) state.SkipWithError("not the evaluator's value");
}
BENCHMARK_CAPTURE(ByHand, SumOfProducts, SumOfProductsByHand, "A*B + C*D + E*F");
BENCHMARK_CAPTURE(ByHand, NestedFunctions, NestedFunctionsByHand, "SQRT (X^2 + Y^2) * SIN (A + 0.5)");

}  // namespace
