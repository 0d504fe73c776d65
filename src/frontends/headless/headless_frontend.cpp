// Headless input: one scripted event reaches the PC per wait step, so keys arrive as typed.
#include "frontends/headless/headless_frontend.h"

#include <deque>
#include <variant>

#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/mouse.h"

namespace quendix {

namespace {

// Plays a script of input events into the PC's keyboard and mouse. The Headless functions append
// to one shared queue, and each call of the idle hook takes the oldest event off it and passes it
// to Deliver. StartHeadlessFrontend replaces that state, so a script has to be filled after the
// start; events queued earlier are lost.
struct KeyBytes {
  std::uint8_t first;
  int second;  // -1: a plain character
};
struct CtrlChange {
  bool held;
};
struct MouseMove {
  int dx, dy;
};
struct MouseClick {
  int button;
};
struct MouseButton {
  int button;
  bool down;
};
using Event = std::variant<KeyBytes, CtrlChange, MouseMove, MouseClick, MouseButton>;

struct HeadlessState {
  std::deque<Event> events;
  std::uint64_t waitSteps = 0;
};

HeadlessState& State() {
  static HeadlessState state;
  return state;
}

void Deliver(const Event& event) {
  if (const auto* key = std::get_if<KeyBytes>(&event)) {
    EnqueueCharacter(key->first);
    // Both bytes of an extended key go in during one wait step, 0 first. Scan codes are 0 to 255,
    // so none can be mistaken for the -1 mark.
    if (key->second >= 0) EnqueueCharacter(static_cast<std::uint8_t>(key->second));
  } else if (const auto* ctrl = std::get_if<CtrlChange>(&event)) {
    SetCtrlHeld(ctrl->held);
  } else if (const auto* move = std::get_if<MouseMove>(&event)) {
    AddMouseMotion(move->dx, move->dy);
  } else if (const auto* click = std::get_if<MouseClick>(&event)) {
    // No wait step falls between press and release; a button that must stay down across steps
    // needs two MouseButton events.
    SetMouseButton(click->button, true);
    SetMouseButton(click->button, false);
  } else if (const auto* button = std::get_if<MouseButton>(&event)) {
    SetMouseButton(button->button, button->down);
  }
}

void Idle() {
  HeadlessState& state = State();
  // Counted before the empty check, so the step that throws is included.
  ++state.waitSteps;
  if (state.events.empty()) {
    throw HeadlessInputExhausted("headless front-end: the program waits for input, but the key script is empty");
  }
  // A copy, because pop_front destroys the element and a reference to it would dangle in Deliver.
  Event event = state.events.front();
  state.events.pop_front();
  Deliver(event);
}

}  // namespace

void StartHeadlessFrontend(bool mousePresent) {
  State() = HeadlessState{};
  TheMouse().hardwarePresent = mousePresent;
  ActivateFrontend(FrontendHooks{.name = "headless", .pump = {}, .present = {}, .idle = Idle, .shutdown = {}});
}

void HeadlessType(std::string_view characters) {
  for (unsigned char c : characters) HeadlessKey(c);
}

void HeadlessKey(std::uint8_t character) { State().events.push_back(KeyBytes{character, -1}); }

void HeadlessExtendedKey(std::uint8_t scanCode) { State().events.push_back(KeyBytes{0, scanCode}); }

void HeadlessCtrl(bool held) { State().events.push_back(CtrlChange{held}); }

void HeadlessMouseMotion(int dx, int dy) { State().events.push_back(MouseMove{dx, dy}); }

void HeadlessMouseClick(int button) { State().events.push_back(MouseClick{button}); }

void HeadlessMouseButton(int button, bool down) { State().events.push_back(MouseButton{button, down}); }

std::size_t HeadlessPendingEvents() { return State().events.size(); }

std::uint64_t HeadlessWaitSteps() { return State().waitSteps; }

}  // namespace quendix
