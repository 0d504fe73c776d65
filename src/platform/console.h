// The DOS console without echo: raw key bytes, the one-key push-back slot, the Ctrl shift state.
#pragma once

#include <cstdint>
#include <deque>

namespace quendix {

struct Console {
  std::deque<std::uint8_t> keys;  // raw bytes: a character, or 0 followed by a scan code
  int pushedKey = -1;             // the push-back slot; -1 when empty
  bool ctrlHeld = false;          // bit 2 of the keyboard BIOS shift flags
  std::int64_t pollBudget = -1;      // budgetKey is typed after every pollBudget polls; -1: never
  std::int64_t pollsBeforeKey = -1;  // polls left before it is typed next
  std::uint8_t budgetKey = 27;
};

Console& TheConsole();

// True when a pushed code or a key byte is waiting. Pumps the active front-end first
// (which presents the screen at most about 60 times a second): the heartbeat of every long loop.
bool KeyWaiting();
// Reads one raw byte (or the pushed code); waits, idling between polls, while nothing is waiting.
int ReadRawKey();
// Stores code in the push-back slot; refused (false) while a code is waiting there.
bool PushKey(int code);
// The code in the push-back slot, -1 when it is empty; nothing is pumped or taken.
int PushedKeyWaiting();
// Takes the code out of the push-back slot and returns it; -1 when it was empty.
int TakePushedKey();
// The Ctrl key state; pumps the front-end first.
bool CtrlHeld();

// For front-ends: a typed character, an extended key (0 then its scan code), the Ctrl state.
void EnqueueCharacter(std::uint8_t character);
void EnqueueExtendedKey(std::uint8_t scanCode);
void SetCtrlHeld(bool held);

// A budget of polls for work that must end by itself (a fuzzer running any script): after every
// polls calls of KeyWaiting, key is typed, so an endless loop ends as a user's key would end it,
// and so does one that reads that key and goes on. A negative budget types nothing.
void TypeKeyAfterPolls(std::int64_t polls, std::uint8_t key);

// Empties the queue and the slot, releases Ctrl and drops a poll budget (tests, and the start of
// the program).
void ResetConsole();

}  // namespace quendix
