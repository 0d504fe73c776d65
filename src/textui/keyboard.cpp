// Keys through the console, the mouse as pseudo-keys, the clock while a key is awaited.
#include "textui/keyboard.h"

#include <array>
#include <cstdio>

#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/mouse.h"
#include "textui/text_screen.h"
#include "textui/textui_state.h"

namespace quendix {

// Turns console input and mouse movement into single key codes and keeps the clock running
// meanwhile. ReadKey repeats WaitWithClock until a key waits; each pass there draws the clock and,
// if ResetMouse has stored a nonzero flag, lets PollMouse push pseudo-keys, which then arrive like
// typed ones. ReadKey translates these into arrow and Enter codes and empties the queue.
KeyboardState& TheKeyboardState() { return TheTextUiState().keyboard; }

namespace {

constexpr std::array<const char*, 7> kWeekDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int CtrlResult(bool heldAtStart, bool heldNow) {
  if (!heldAtStart && heldNow) return 1;
  if (heldAtStart && !heldNow) return 2;
  if (heldAtStart && heldNow) return 3;
  return 0;
}

// The right button needs no case, since its code 27 is already that of Esc.
int TranslatePseudoKey(int key) {
  switch (key) {
    case kMouseUp: return kKeyUp;
    case kMouseLeft: return kKeyLeft;
    case kMouseRight: return kKeyRight;
    case kMouseDown: return kKeyDown;
    case kMouseLeftButton: return kKeyEnter;
    default: return key;
  }
}

}  // namespace

std::string FormatClock(const LocalDateTime& time) {
  // Hours 0 and 12 both show as 12; 13 shows as 1.
  int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  char text[40];
  // The remainders keep the fields within their width and the table indexes in range even for odd
  // input: weekday -1 gives 6, month 0 gives 11.
  std::snprintf(text, sizeof text, "%2d:%02d:%02d %s %s %2d %s %04d", hour12, time.minute % 60,
                time.second % 60, time.hour < 12 ? "am" : "pm", kWeekDays[(time.weekDay % 7 + 7) % 7],
                time.day % 100, kMonths[((time.month - 1) % 12 + 12) % 12], time.year % 10000);
  return text;
}

void DrawClock() {
  GoTo(51, 2, kAttrTitleText);
  PutText(FormatClock(CurrentLocalDateTime()));
}

int WaitWithClock() {
  // Motion adds up over one wait only; each new wait starts from rest.
  int totalX = 0, totalY = 0;
  const bool heldAtStart = CtrlHeld();
  for (;;) {
    DrawClock();
    int result = CtrlResult(heldAtStart, CtrlHeld());
    // Polled before the test below, so that a pushed pseudo-key ends the wait in this pass instead
    // of after a sleep.
    if (TheKeyboardState().mousePresent != 0) PollMouse(totalX, totalY);
    if (KeyWaiting() || result == 1 || result == 2) return result;
    // Asleep until input comes or the clock turns to its next second (a millisecond past it,
    // so that the time read then shows the new second).
    IdleStep(MillisecondsToNextSecond() + 1);
  }
}

void DiscardWaitingKeys() {
  while (KeyWaiting()) ReadRawKey();
}

int ReadKey() {
  while (!KeyWaiting()) WaitWithClock();
  int key = ReadRawKey();
  // A first code of 0 announces an extended key, and the second read is its scan code. That one is
  // not translated, as its value could equal a pseudo-key.
  key = key == 0 ? ReadRawKey() : TranslatePseudoKey(key);
  DiscardWaitingKeys();
  return key;
}

int ResetMouse(std::string_view mouseSetting) {
  std::int16_t flag = 0;
  if (!mouseSetting.empty() && mouseSetting[0] == 'Y') flag = static_cast<std::int16_t>(ResetMouseDriver());
  TheKeyboardState().mousePresent = flag;
  return flag;
}

void PollMouse(int& totalX, int& totalY) {
  int dx = 0, dy = 0;
  ReadMouseMotion(dx, dy);
  totalX += dx;
  totalY += dy;
  // A total must pass 16 to count: 16 pushes nothing, 17 does. The totals are not cleared here;
  // they belong to the caller.
  if (totalY < -16) PushKey(kMouseUp);
  if (totalX < -16) PushKey(kMouseLeft);
  if (totalX > 16) PushKey(kMouseRight);
  if (totalY > 16) PushKey(kMouseDown);
  if (ReadButtonPresses(0) > 0) PushKey(kMouseLeftButton);
  if (ReadButtonPresses(1) > 0) PushKey(kMouseRightButton);
}

}  // namespace quendix
