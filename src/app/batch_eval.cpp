// quendix-batch eval: evaluates one expression and prints its value as scripts show it.
#include <memory>
#include <string>

#include "app/batch_command.h"
#include "app/batch_output.h"
#include "core/error_code.h"
#include "platform/cp437.h"
#include "script/evaluator.h"
#include "script/format_number.h"
#include "script/global_table.h"
#include "script/script_messages.h"
#include "script/tokenizer.h"
#include "script/variable_scope.h"

namespace quendix {

// The arguments joined by blanks form one line; letters are 0, no globals are defined.
int RunEvalCommand(const BatchRun& run) {
  std::string line;
  for (const std::string& argument : run.positionals) line += (line.empty() ? "" : " ") + argument;
  line = Utf8ToCp437(line);
  std::optional<TokenLine> tokens = TokenizeLine(line.data());
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  if (!tokens || scope == nullptr) {
    return PrintErrorReport(kErrorOutOfMemory);
  }
  int end = Evaluate(*tokens, *scope, 0);
  if (scope->mathErrors == 0 && (*tokens)[end].kind != kTokenEnd) {
    RecordMathError(*scope, kMessageInvalidExpression);  // text after the expression
  }
  if (scope->mathErrors != 0) {
    PrintBatchError(scope->errorMessage);
    return kStatusFailed;
  }
  PrintBatchOutput(std::string(FormatNumber(scope->result)) + "\n");
  return 0;
}

}  // namespace quendix
