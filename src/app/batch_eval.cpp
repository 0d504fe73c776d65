// quendix-batch eval: evaluates one expression and prints its value as scripts show it.
#include <string>

#include "app/batch_command.h"
#include "app/batch_output.h"
#include "core/error_code.h"
#include "platform/cp437.h"
#include "script/expression_line.h"
#include "script/format_number.h"

namespace quendix {

// The arguments joined by blanks form one line; letters are 0, no globals are defined.
int RunEvalCommand(const BatchRun& run) {
  std::string line;
  for (const std::string& argument : run.positionals) line += (line.empty() ? "" : " ") + argument;
  const ExpressionLineResult result = EvaluateExpressionLine(Utf8ToCp437(line));
  switch (result.status) {
    case ExpressionLineResult::OutOfMemory: return PrintErrorReport(kErrorOutOfMemory);
    case ExpressionLineResult::Error: PrintBatchError(result.message); return kStatusFailed;
    case ExpressionLineResult::Value: break;
  }
  PrintBatchOutput(std::string(FormatNumber(result.value)) + "\n");
  return 0;
}

}  // namespace quendix
