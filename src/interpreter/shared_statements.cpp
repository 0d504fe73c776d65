// One dispatch for the statements both drawing interpreters execute the same way.
#include "interpreter/shared_statements.h"

#include "core/whole_numbers.h"
#include "interpreter/control_statements.h"
#include "interpreter/transform_statements.h"
#include "script/assignment.h"
#include "script/data_files.h"
#include "script/global_table.h"
#include "script/keywords.h"
#include "script/random_generator.h"

namespace quendix {

// Sorts the line at run.pc by its first token: letter assignments go first, then the control
// statements, then a switch over the remaining kinds. Results go to the scope, the position list
// or the settings behind run's pointers. The config, scope and list pointers are dereferenced
// before the kind is known, so they must be set whatever the statement.
bool RunSharedStatement(ScriptRun& run) {
  SystemConfig& config = *run.config;
  VariableScope& scope = *run.scope;
  PositionList& list = *run.list;
  const TokenLine& tokens = run.lines[static_cast<std::size_t>(run.pc)];
  const int kind = tokens[0].kind;
  if (IsLetterToken(kind)) {
    AssignLetter(run, tokens, 0);
    return true;
  }
  if (RunControlStatement(run)) return true;
  switch (kind) {
    case kTokenName: AssignGlobal(tokens, scope); return true;
    case kKeywordSet: SetGlobal(tokens, scope); return true;
    // Both keywords share one call, so DeclareArray can tell them apart only by the tokens.
    case kKeywordFloat:
    case kKeywordChar: DeclareArray(tokens, scope, config, 0); return true;
    case kKeywordRead: ReadDataFile(tokens, scope, config); return true;
    case kKeywordWrite: WriteDataFile(tokens, scope, config); return true;
    case kKeywordShift: RunShift(tokens, scope, list); return true;
    case kKeywordRotate: RunRotate(tokens, scope, list); return true;
    case kKeywordPosition: RunPosition(tokens, scope, list); return true;
    case kKeywordPolar: RunPolar(tokens, scope, list); return true;
    case kKeywordAlign: RunAlign(tokens, scope, list); return true;
    case kKeywordDisplace: RunDisplace(tokens, scope, list); return true;
    case kKeywordColor: *run.colour = TruncateToInt16(ValueAt(tokens, scope, 1)); return true;
    case kKeywordLuster: *run.luster = TruncateToInt16(ValueAt(tokens, scope, 1)); return true;
    case kKeywordMode: run.drawing->drawingMode = TruncateToInt16(ValueAt(tokens, scope, 1)); return true;
    // WIRE and FAST each set only their own flag, so after both, both stay on until this clears
    // them. Clearing fastFlag also makes PollsKeys true again in an object part.
    case kKeywordNormal:
      run.drawing->wireFlag = 0;
      run.drawing->fastFlag = 0;
      return true;
    case kKeywordWire: run.drawing->wireFlag = 1; return true;
    case kKeywordFast: run.drawing->fastFlag = 1; return true;
    // The unsigned cast keeps the 16 bits: -1 seeds with 65535.
    case kKeywordRandomize:
      // Seeds are 16-bit whole numbers, as the language's integers are.
      SeedRandom(static_cast<std::uint16_t>(TruncateToInt16(ValueAt(tokens, scope, 1))));
      return true;
    default: return false;
  }
}

}  // namespace quendix
