// Evaluate on typical expressions of object parts: nanoseconds per evaluation.
#include <benchmark/benchmark.h>

#include <string>

#include "script/assignment.h"
#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/tokenizer.h"

namespace {

using namespace quendix;

// Evaluates one expression over and over in a scope with letters set and FLOAT A[10][10].
void EvaluateExpression(benchmark::State& state, const char* expression) {
  GlobalTable globals;
  SystemConfig config;
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  for (int k = 0; k < kLetterCount; ++k) scope->letters[k] = 0.25f * static_cast<float>(k + 1);
  scope->letters['I' - 'A'] = 3.0f;
  scope->letters['J' - 'A'] = 4.0f;
  std::string declaration = "FLOAT A[10][10]";
  TokenLine declared = *TokenizeLine(declaration.data());
  DeclareArray(declared, *scope, config, 0);
  std::string line = expression;
  TokenLine tokens = *TokenizeLine(line.data());
  for (auto _ : state) {
    Evaluate(tokens, *scope, 0);
    benchmark::DoNotOptimize(scope->result);
  }
  if (scope->mathErrors != 0) state.SkipWithError(scope->errorMessage);
}

BENCHMARK_CAPTURE(EvaluateExpression, SumOfProducts, "A*B + C*D + E*F");
BENCHMARK_CAPTURE(EvaluateExpression, NestedFunctions, "SQRT (X^2 + Y^2) * SIN (A + 0.5)");
BENCHMARK_CAPTURE(EvaluateExpression, ArrayElements, "A[I][J] * 2 + A[I+1][J-1]");
BENCHMARK_CAPTURE(EvaluateExpression, Number, "1.5");

}  // namespace
