// The hint lines at rows 48 to 50 and the selection on the function-key line.
#pragma once

#include <cstdint>
#include <string_view>

namespace quendix {

struct FunctionKeyLine {
  std::int16_t selection = 0;  // index in the current function-key string
};
FunctionKeyLine& TheFunctionKeyLine();

// Row 50 the key hints, row 48 the function keys (highlight: a function-key code, or 0),
// row 49 the separator line.
void DrawHintLines(std::string_view keyHints, std::string_view functionKeys, char highlight);
// Left and Right move along the function-key line, Enter (or the mouse button) becomes the
// entry's function key; every other key is returned as ReadKey gives it.
int SelectFunctionKey(std::string_view keyHints, std::string_view functionKeys);
// The scan code of the function key that a function-key code stands for.
int FunctionKeyOfCode(char code);

}  // namespace quendix
