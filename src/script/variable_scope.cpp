// Creating the variable scope of a section.
#include "script/variable_scope.h"

#include <new>

#include "core/error_channel.h"
#include "script/global_table.h"

namespace quendix {

// Uses the non-throwing new, so lack of memory gives a null result instead of an exception.
// Without a table, TIME, INC and COUNT keep their zero defaults.
std::unique_ptr<VariableScope> CreateScope(GlobalTable* globals) {
  std::unique_ptr<VariableScope> scope(new (std::nothrow) VariableScope);
  if (scope == nullptr) {
    RaiseError(kErrorLanguageMemory);
    return nullptr;
  }
  scope->globals = globals;
  if (globals != nullptr) {
    scope->time = globals->time;
    scope->inc = globals->inc;
    scope->count = globals->count;
  }
  return scope;
}

void RecordLibraryError(VariableScope& scope) {
  // Counted even while held, so the owning pass can still tell that errors occurred.
  ++scope.libraryErrors;
  if (!scope.holdsLibraryErrors) RaiseError(kErrorMathematical);
}

}  // namespace quendix
