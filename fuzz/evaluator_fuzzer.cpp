// Fuzz target: one script line through the evaluator and the operations every executor applies to
// expressions: assignments, declarations, string building, globals.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/error_channel.h"
#include "fuzz_machine.h"
#include "script/assignment.h"
#include "script/evaluator.h"
#include "script/global_table.h"
#include "script/strings.h"
#include "script/tokenizer.h"
#include "script/variable_scope.h"
#include "script_line.h"

namespace quendix {
namespace {

// A scope as a running section has it: letters with values, the frame's time, one global.
std::unique_ptr<VariableScope> RunningScope(GlobalTable& globals) {
  globals.time = 1.5f;
  globals.inc = 0.25f;
  globals.count = 6;
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  for (int i = 0; i < kLetterCount; ++i) scope->letters[i] = static_cast<float>(i) - 12.5f;
  return scope;
}

}  // namespace
}  // namespace quendix

// Every operation ends inside the line, at every start index.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzLine();
  std::string line = ScriptLineOf(InputText(data, size));
  std::optional<TokenLine> tokens = TokenizeLine(line.data());
  FuzzCheck(tokens.has_value(), "a line tokenizes");
  const int last = static_cast<int>(tokens->size()) - 1;
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope = RunningScope(globals);
  SetGlobal(*tokens, *scope);
  for (int i = 0; i <= last; ++i) {
    FuzzCheck(Evaluate(*tokens, *scope, i) <= last, "an evaluation ends inside the line");
    scope->mathErrors = 0;
    char built[16];
    FuzzCheck(BuildString(*tokens, *scope, built, 15, i) <= last, "a string ends inside the line");
    AssignVariable(*tokens, *scope, i);
    DeclareArray(*tokens, *scope, config, i);
    scope->mathErrors = 0;
    scope->stringErrors = 0;
    TakePendingError();
  }
  AssignGlobal(*tokens, *scope);
  TakePendingError();
  return 0;
}
