// The console's queues; waiting always goes through the front-end's idle step, never a busy spin.
#include "platform/console.h"

#include "platform/frontend.h"

namespace quendix {

Console& TheConsole() {
  static Console console;
  return console;
}

bool KeyWaiting() {
  PumpFrontend();
  Console& console = TheConsole();
  // The count is tested before it drops: with a budget of 2, two calls take it to 0 and the third
  // types the key and starts over. A negative budget leaves the count alone.
  if (console.pollBudget >= 0 && console.pollsBeforeKey-- == 0) {
    console.keys.push_back(console.budgetKey);
    console.pollsBeforeKey = console.pollBudget;
  }
  return console.pushedKey >= 0 || !console.keys.empty();
}

int ReadRawKey() {
  Console& console = TheConsole();
  while (console.pushedKey < 0 && console.keys.empty()) IdleStep();
  // A pushed code goes ahead of the queued bytes, whenever those arrived.
  if (console.pushedKey >= 0) {
    int code = console.pushedKey;
    console.pushedKey = -1;
    return code;
  }
  // One byte is taken per call, so an extended key needs two calls: the first returns 0, the
  // second the scan code.
  int byte = console.keys.front();
  console.keys.pop_front();
  return byte;
}

bool PushKey(int code) {
  Console& console = TheConsole();
  if (console.pushedKey >= 0) return false;
  console.pushedKey = code;
  return true;
}

int PushedKeyWaiting() { return TheConsole().pushedKey; }

int TakePushedKey() {
  Console& console = TheConsole();
  int code = console.pushedKey;
  console.pushedKey = -1;
  return code;
}

bool CtrlHeld() {
  PumpFrontend();
  return TheConsole().ctrlHeld;
}

void EnqueueCharacter(std::uint8_t character) { TheConsole().keys.push_back(character); }

void EnqueueExtendedKey(std::uint8_t scanCode) {
  TheConsole().keys.push_back(0);
  TheConsole().keys.push_back(scanCode);
}

void SetCtrlHeld(bool held) { TheConsole().ctrlHeld = held; }

void TypeKeyAfterPolls(std::int64_t polls, std::uint8_t key) {
  Console& console = TheConsole();
  // Negative budgets all become -1, and both counters start equal, so a new budget begins with a
  // full count.
  console.pollBudget = polls < 0 ? -1 : polls;
  console.pollsBeforeKey = console.pollBudget;
  console.budgetKey = key;
}

void ResetConsole() { TheConsole() = Console{}; }

}  // namespace quendix
