// Evaluating a lone expression: tokenize, evaluate, and refuse anything left after it.
#include "script/expression_line.h"

#include <memory>
#include <optional>

#include "core/error_code.h"
#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/script_messages.h"
#include "script/tokenizer.h"
#include "script/variable_scope.h"

namespace quendix {

ExpressionLineResult EvaluateExpressionLine(std::string text) {
  std::optional<TokenLine> tokens = TokenizeLine(text.data());
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  if (!tokens || scope == nullptr) return {ExpressionLineResult::OutOfMemory, 0.0f, ""};
  scope->holdsLibraryErrors = true;  // told as the result, not left waiting as a key
  const int end = Evaluate(*tokens, *scope, 0);
  if (scope->mathErrors == 0 && (*tokens)[end].kind != kTokenEnd) {
    RecordMathError(*scope, kMessageInvalidExpression);  // text after the expression
  }
  if (scope->mathErrors != 0) return {ExpressionLineResult::Error, 0.0f, scope->errorMessage};
  if (scope->libraryErrors != 0) return {ExpressionLineResult::Error, 0.0f, ErrorCodeText(kErrorMathematical)};
  return {ExpressionLineResult::Value, scope->result, ""};
}

}  // namespace quendix
