// The mouse painter of frame scripts: MOUSE and MousePaint through the mouse driver.
#include <cstdint>

#include "core/error_channel.h"
#include "core/whole_numbers.h"
#include "frames/frame_engine.h"
#include "frames/frame_run.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "script/keywords.h"

namespace quendix {
namespace {

constexpr int kEscKey = 27;

// A thin cross with an open centre, hot spot in the middle: screen mask rows, then cursor mask rows.
constexpr std::uint16_t kCrossPointer[32] = {
    0xFFFF, 0xFFFF, 0xFDFF, 0xFDFF, 0xFDFF, 0xFFFF, 0xC71F, 0xFFFF,
    0xFDFF, 0xFDFF, 0xFDFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0x0000, 0x0000, 0x0200, 0x0200, 0x0200, 0x0000, 0x38E0, 0x0000,
    0x0200, 0x0200, 0x0200, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000};

// The driver's pointer over the picture: 640 x 200 units, two across a pixel.
void PreparePointer(int x, int y) {
  SetPointerShape(12, 6, kCrossPointer);
  SetMouseRanges(0, 638, 0, 199);
  SetMickeyRatio(32, 64);
  SetMousePosition(2 * x, 199 - y);
  ShowMousePointer();
}

// A key read as the painter reads it: an extended key as its scan code minus 58 (F1 is 1).
int ReadPainterKey() {
  const int key = ReadRawKey();
  return key == 0 ? ReadRawKey() - 58 : key;
}

int LetterAt(const TokenLine& tokens, int index) {
  const int kind = KindAt(tokens, index);
  return IsLetterToken(kind) ? kind - kTokenLetterA : -1;
}

// The letter of an operand that is a single letter ending where expected, else -1.
int LoneLetter(const TokenLine& tokens, int index, int end) { return end == index + 1 ? LetterAt(tokens, index) : -1; }

}  // namespace

int MousePaint(std::uint8_t* picture, int& x, int& y, int& colour) {
  PreparePointer(x, y);
  bool hidden = false;
  int px = 0, py = 0, buttons = 0, key = 0;
  while (key == 0) {
    ReadMouseState(px, py, buttons);
    const int offset = py * kScreenWidth + px / 2;
    if (buttons == 1) {
      if (!hidden) HideMousePointer();
      hidden = true;
      picture[offset] = static_cast<std::uint8_t>(colour);
    } else if (buttons == 2) {
      colour = picture[offset];
    } else if (buttons == 0) {
      if (hidden) ShowMousePointer();
      hidden = false;
      if (KeyWaiting()) key = ReadPainterKey();
    }
    if (key == 0) IdleStep();  // waits for the next motion, button or key without spinning
  }
  if (!hidden) HideMousePointer();
  if (key == kEscKey) PushKey(kEscKey);
  x = px / 2;
  y = 199 - py;
  return key;
}

// MOUSE X, Y COLOR K: paints from the position and colour in the letters, which take the
// last position and colour back (Y and K when they are single letters).
void RunMouseStatement(FrameRun& run, const TokenLine& tokens) {
  const int xLetter = LetterAt(tokens, 1);
  if (xLetter < 0) return;  // not a MOUSE line the checker passes
  int colourWord = 0, end = 0;
  const float yValue = EvaluateAt(run, tokens, 3, colourWord);
  const float colourValue = EvaluateAt(run, tokens, colourWord + 1, end);
  if (ExpressionsFailed(run)) return;
  if (PendingErrorCode() >= 0) return;  // the run has already failed; its code is no key to paint with
  if (ResetMouseDriver() == 0) {
    FailFrameRun(run, "Mouse not detected");
    return;
  }
  int x = TruncateToInt16(run.scope->letters[xLetter]);
  int y = TruncateToInt16(yValue);
  int colour = TruncateToInt16(colourValue) & 0xFF;
  const int key = MousePaint(run.picture, x, y, colour);
  run.scope->letters[xLetter] = static_cast<float>(x);
  if (const int letter = LoneLetter(tokens, 3, colourWord); letter >= 0) run.scope->letters[letter] = static_cast<float>(y);
  if (const int letter = LoneLetter(tokens, colourWord + 1, end); letter >= 0) {
    run.scope->letters[letter] = static_cast<float>(colour);
  }
  if (key == kEscKey) run.stopped = true;  // Esc stops the run, FAST or not
}

}  // namespace quendix
