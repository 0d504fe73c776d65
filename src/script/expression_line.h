// One line that holds a single expression, evaluated on its own: the engine of quendix-batch eval.
#pragma once

#include <string>

namespace quendix {

struct ExpressionLineResult {
  enum Status { Value, Error, OutOfMemory } status = Value;
  float value = 0.0f;   // Value
  std::string message;  // Error: the evaluator's message ("Square root negative", ...)
};

// Evaluates the code page 437 text as one expression with letters 0 and no globals, the random
// generator going on from where it is. Text after the expression is "Invalid expression".
ExpressionLineResult EvaluateExpressionLine(std::string text);

}  // namespace quendix
