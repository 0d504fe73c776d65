// TEXT, PRINT, MARK and PIXEL.
#include "interpreter/text_statements.h"

#include <cmath>

#include "core/error_channel.h"
#include "core/whole_numbers.h"
#include "interpreter/conditions.h"
#include "interpreter/shape_test.h"
#include "render/depth_buffer.h"
#include "script/compiled_section.h"
#include "script/evaluator.h"
#include "script/strings.h"

namespace quendix {
namespace {

inline constexpr const char* kMessagePixelRange = "Pixel position out of range";

// The letter number of a letter token, or -1.
int LetterAt(const TokenLine& tokens, int index) {
  const int kind = KindAt(tokens, index);
  return IsLetterToken(kind) ? kind - kTokenLetterA : -1;
}

// The glyph test of character ch at the cell position (fu, fv); characters outside 33..95 and
// characters without a glyph are never inside.
void TestGlyph(VariableScope& scope, const GlyphSlots& glyphs, unsigned char ch, float fu, float fv) {
  scope.scratch = 0;
  if (ch <= 32 || ch >= 96 || !(fu <= 1.0f)) return;
  const std::shared_ptr<const GlyphScript>& glyph = glyphs[ch - 32];
  // The glyph's own compiled forms while its shape is tested, when the part runs compiled ones.
  CompiledSection* const running = scope.compiled;
  if (running != nullptr && glyph) scope.compiled = glyph->Compiled();
  TestShape(glyph ? &glyph->tokens : nullptr, scope, 0, fu, fv);
  scope.compiled = running;
}

}  // namespace

void ExecuteText(const TokenLine& tokens, VariableScope& scope, TextFrame& frame) {
  frame.letterU = LetterAt(tokens, 1);
  frame.letterV = LetterAt(tokens, 3);
  int pos = Evaluate(tokens, scope, 5);
  frame.x = scope.result;
  pos = Evaluate(tokens, scope, pos + 1);
  frame.y = scope.result;
  pos = Evaluate(tokens, scope, pos + 1);  // after SIZE
  frame.w = scope.result;
  Evaluate(tokens, scope, pos + 1);
  frame.h = scope.result;
}

void ExecutePrint(const TokenLine& tokens, VariableScope& scope, const TextFrame& frame, const GlyphSlots& glyphs) {
  scope.scratch = 0;
  if (frame.letterU < 0 || frame.letterV < 0 || frame.w == 0.0f || frame.h == 0.0f) return;
  const float u = scope.letters[frame.letterU];
  const float v = scope.letters[frame.letterV];
  char text[kPrintTextLimit + 1];
  BuildString(tokens, scope, text, kPrintTextLimit, 1);
  int length = 0;
  while (text[length] != '\0') ++length;
  scope.scratch = 0;
  if (!Between(frame.x, u, frame.x + frame.w * static_cast<float>(length)) || !Between(frame.y, v, frame.y + frame.h)) {
    return;
  }
  const float q = (u - frame.x) / frame.w;
  // q = length is the text's terminating zero; the test also keeps rounding and infinite
  // frames from giving a cell number outside the text.
  if (!(q >= 0.0f && q < static_cast<float>(length))) return;
  const int cell = static_cast<int>(q);
  const float fu = (q - std::floor(q)) * 1.08f;
  const float fv = (v - frame.y) / frame.h;
  TestGlyph(scope, glyphs, static_cast<unsigned char>(text[cell]), fu, fv);
}

void ExecuteMark(const TokenLine& tokens, VariableScope& scope) {
  int pos = Evaluate(tokens, scope, 1);
  const float u = scope.result;
  pos = Evaluate(tokens, scope, pos + 1);
  const float v = scope.result;
  TestShape(&tokens, scope, pos, u, v);
}

bool ExecutePixel(const TokenLine& tokens, VariableScope& scope, std::uint8_t* picture, SystemConfig& config) {
  int pos = Evaluate(tokens, scope, 1);
  const float x = scope.result;
  pos = Evaluate(tokens, scope, pos + 1);
  std::uint16_t offset = 0;
  if (!ScriptPixelOnScreen(x, scope.result, offset)) {
    RaiseError(config.errors, kErrorFailure, kMessagePixelRange, "", config.errors.line);
    return false;
  }
  Evaluate(tokens, scope, pos + 1);
  picture[offset] = static_cast<std::uint8_t>(TruncateToInt16(scope.result) & 0xFF);
  return true;
}

}  // namespace quendix
