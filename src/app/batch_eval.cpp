// quendix-batch eval: evaluates one expression and prints its value as scripts show it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "platform/cp437.h"
#include "script/evaluator.h"
#include "script/format_number.h"
#include "script/global_table.h"
#include "script/script_messages.h"
#include "script/tokenizer.h"
#include "script/variable_scope.h"

namespace quendix {

// The arguments joined by blanks form one line; letters are 0, no globals are defined.
int RunEvalCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    std::fputs("Usage: quendix-batch eval EXPRESSION\n", stderr);
    return 2;
  }
  std::string line;
  for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + argument;
  line = Utf8ToCp437(line);
  std::optional<TokenLine> tokens = TokenizeLine(line.data());
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  if (!tokens || scope == nullptr) {
    PrintBatchError("Out of memory");
    return 1;
  }
  int end = Evaluate(*tokens, *scope, 0);
  if (scope->mathErrors == 0 && (*tokens)[end].kind != kTokenEnd) {
    RecordMathError(*scope, kMessageInvalidExpression);  // text after the expression
  }
  if (scope->mathErrors != 0) {
    PrintBatchError(scope->errorMessage);
    return 1;
  }
  PrintBatchOutput(std::string(FormatNumber(scope->result)) + "\n");
  return 0;
}

}  // namespace quendix
