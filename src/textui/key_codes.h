// Key codes: characters as their code, extended keys as their bare scan code.
#pragma once

namespace quendix {

enum KeyCode : int {
  kKeyCtrlE = 5,  // also the mouse's left button
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyCtrlEnter = 10,
  kKeyEnter = 13,
  kKeyEsc = 27,
  kKeyF1 = 59,
  kKeyF2 = 60,
  kKeyF3 = 61,
  kKeyF4 = 62,
  kKeyF5 = 63,
  kKeyF6 = 64,
  kKeyF7 = 65,
  kKeyF8 = 66,
  kKeyF9 = 67,
  kKeyF10 = 68,
  kKeyHome = 71,
  kKeyUp = 72,
  kKeyPgUp = 73,
  kKeyLeft = 75,
  kKeyRight = 77,
  kKeyEnd = 79,
  kKeyDown = 80,
  kKeyPgDn = 81,
  kKeyIns = 82,
  kKeyDel = 83,
  kKeyCtrlLeft = 115,
  kKeyCtrlRight = 116,
  kKeyCtrlEnd = 117,
  kKeyCtrlPgDn = 118,
  kKeyCtrlHome = 119,
  kKeyCtrlPgUp = 132,
  kKeyCtrlUp = 141,
  kKeyCtrlDown = 145,
  kKeyCtrlIns = 146,
  kKeyCtrlDel = 147,
  kKeyAltPgUp = 153,
  kKeyAltPgDn = 161,
  kKeyF11 = 133,
  kKeyF12 = 134,
  // What an input field returns for its control keys: the Ctrl keys they stand in for.
  kKeyFieldCtrlO = 141,
  kKeyFieldCtrlL = 145,
  kKeyFieldCtrlK = 146,
  kKeyFieldCtrlY = 147,
  kKeyFieldScrolled = 255,  // a kind-5 field moved its window (or Home)
};

// The mouse pseudo-keys that PollMouse pushes.
enum MouseKey : int {
  kMouseUp = 1,
  kMouseLeft = 2,
  kMouseRight = 3,
  kMouseDown = 4,
  kMouseLeftButton = 5,
  kMouseRightButton = 27,
};

}  // namespace quendix
