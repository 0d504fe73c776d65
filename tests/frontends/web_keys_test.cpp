// The web page's key table: the browser's key names and places to the codes the window gives.
#include "frontends/web/web_keys.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

// Runs DosKeyOfWebKey over tables of browser key events and compares each result with the DosKey,
// or the absence of one, written in the same row. A row carries the event's key name, its place on
// the keyboard and the modifiers; Ext and Chr build the expected answer with the extended flag set
// or clear. The first test holds events that must give a code, the second events that must give
// none, and the last checks one shifted character by itself.
struct WebKeyCase {
  const char* key;
  const char* code;
  KeyModifiers modifiers;
  std::optional<DosKey> expected;
};

// The cast narrows to one byte, so a code has to lie in 0 to 255; the largest passed here is 161.
DosKey Ext(int code) { return {.extended = true, .code = static_cast<std::uint8_t>(code)}; }
DosKey Chr(int code) { return {.extended = false, .code = static_cast<std::uint8_t>(code)}; }

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};

TEST(WebKeys, KeyEventsBecomeTheWindowsDosCodes) {
  // Rows repeat a key under other modifiers because these choose both the flag and the code: Enter
  // is Chr(13) plain and Ext(28) with Alt. Ctrl with a letter gives its place in the alphabet, so
  // k, the eleventh, is 11 and q is 17.
  const WebKeyCase cases[] = {
      {"F1", "F1", kNone, Ext(59)},          {"F6", "F6", kNone, Ext(64)},
      {"F10", "F10", kNone, Ext(68)},        {"F11", "F11", kNone, Ext(133)},
      {"F12", "F12", kNone, Ext(134)},       {"F3", "F3", kShift, Ext(86)},
      {"F12", "F12", kCtrl, Ext(138)},       {"F1", "F1", kAlt, Ext(104)},
      {"Home", "Home", kNone, Ext(71)},      {"ArrowUp", "ArrowUp", kNone, Ext(72)},
      {"PageUp", "PageUp", kNone, Ext(73)},  {"ArrowLeft", "ArrowLeft", kNone, Ext(75)},
      {"ArrowRight", "ArrowRight", kNone, Ext(77)}, {"End", "End", kNone, Ext(79)},
      {"ArrowDown", "ArrowDown", kNone, Ext(80)},   {"PageDown", "PageDown", kNone, Ext(81)},
      {"Insert", "Insert", kNone, Ext(82)},  {"Delete", "Delete", kNone, Ext(83)},
      {"PageUp", "PageUp", kCtrl, Ext(132)}, {"PageDown", "PageDown", kAlt, Ext(161)},
      {"ArrowUp", "ArrowUp", kCtrl, Ext(141)}, {"Delete", "Delete", kCtrl, Ext(147)},
      {"Enter", "Enter", kNone, Chr(13)},    {"Enter", "NumpadEnter", kCtrl, Chr(10)},
      {"Enter", "Enter", kAlt, Ext(28)},     {"Escape", "Escape", kNone, Chr(27)},
      {"Backspace", "Backspace", kNone, Chr(8)}, {"Backspace", "Backspace", kCtrl, Chr(127)},
      {"Tab", "Tab", kNone, Chr(9)},         {"Tab", "Tab", kShift, Ext(15)},
      {"Tab", "Tab", kCtrl, Ext(148)},
      {"a", "KeyA", kNone, Chr('a')},        {"A", "KeyA", kShift, Chr('A')},
      {"!", "Digit1", kShift, Chr('!')},     {" ", "Space", kNone, Chr(' ')},
      {"é", "KeyE", kNone, Chr(0x82)},       {"½", "Digit5", kNone, Chr(0xAB)},
      {"k", "KeyK", kCtrl, Chr(11)},         {"q", "KeyQ", kCtrl, Chr(17)},
      {"2", "Digit2", kCtrl, Ext(3)},        {"[", "BracketLeft", kCtrl, Chr(27)},
      {"x", "KeyX", kAlt, Ext(45)},          {"≈", "KeyX", kAlt, Ext(45)},  // Alt by place, whatever it types
      {"1", "Digit1", kAlt, Ext(120)},       {"=", "Equal", kAlt, Ext(131)},
  };
  for (const WebKeyCase& c : cases) {
    // Both sides can be empty, so "no key" is told apart from a DosKey whose code is 0.
    EXPECT_EQ(DosKeyOfWebKey({.key = c.key, .code = c.code, .modifiers = c.modifiers}), c.expected)
        << c.key << " " << c.code;
  }
}

TEST(WebKeys, KeysWithoutACodeGiveNothing) {
  // Ä has a place in code page 437, unlike the euro sign, yet with Ctrl held it must still give
  // nothing.
  const WebKeyCase cases[] = {
      {"Shift", "ShiftLeft", kShift, std::nullopt},   {"Control", "ControlLeft", kCtrl, std::nullopt},
      {"Dead", "BracketLeft", kNone, std::nullopt},  {"Unidentified", "", kNone, std::nullopt},
      {"F13", "F13", kNone, std::nullopt},            {"€", "KeyE", kNone, std::nullopt},  // not in code page 437
      {"Ä", "Quote", kCtrl, std::nullopt},            {";", "Semicolon", kAlt, std::nullopt},
  };
  for (const WebKeyCase& c : cases) {
    EXPECT_EQ(DosKeyOfWebKey({.key = c.key, .code = c.code, .modifiers = c.modifiers}), c.expected)
        << c.key << " " << c.code;
  }
}

TEST(WebKeys, AQuestionMarkIsTypedAsItself) {
  EXPECT_EQ(DosKeyOfWebKey({.key = "?", .code = "Slash", .modifiers = kShift}), Chr('?'));
}

}  // namespace
}  // namespace quendix
