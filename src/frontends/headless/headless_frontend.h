// The headless front-end: nothing is shown; input comes from a script of events that the caller fills.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quendix {

// Thrown when the program waits for input and the script has nothing left: a test ends with
// this message instead of hanging.
struct HeadlessInputExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Makes the headless front-end active with an empty script and a mouse (present when asked).
void StartHeadlessFrontend(bool mousePresent = true);

// Script events, delivered one per wait step in the order given.
void HeadlessType(std::string_view characters);  // code page 437 bytes, each one key
void HeadlessKey(std::uint8_t character);         // one character key (Enter 13, Esc 27, ...)
void HeadlessExtendedKey(std::uint8_t scanCode);  // 0 then the scan code
void HeadlessCtrl(bool held);
void HeadlessMouseMotion(int dx, int dy);
void HeadlessMouseClick(int button);              // press and release, 0 left, 1 right
void HeadlessMouseButton(int button, bool down);  // press or release alone, for holding a button

// Events not yet delivered.
std::size_t HeadlessPendingEvents();
// Number of wait steps since the start; a test can see that a screen waited.
std::uint64_t HeadlessWaitSteps();

}  // namespace quendix
