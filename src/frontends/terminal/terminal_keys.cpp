// The terminal key parser: one complete sequence at a time from the front of the pending bytes.
#include "frontends/terminal/terminal_keys.h"

#include <algorithm>
#include <array>
#include <optional>

#include "frontends/dos_key_codes.h"
#include "platform/cp437.h"

namespace quendix {

namespace {

using Kind = TerminalEvent::Kind;

// The modifiers a terminal reports as 1 + (shift 1, alt 2, ctrl 4).
KeyModifiers ModifiersOf(int reported) {
  int bits = reported > 1 ? reported - 1 : 0;
  return {.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

TerminalEvent Extended(int code) { return {.kind = Kind::ExtendedKey, .code = code}; }
TerminalEvent Character(int code) { return {.kind = Kind::Character, .code = code}; }

TerminalEvent NavigationEvent(NavigationKey key, KeyModifiers mods) { return Extended(NavigationScanCode(key, mods)); }
TerminalEvent FunctionKeyEvent(int number, KeyModifiers mods) { return Extended(FunctionKeyScanCode(number, mods)); }

// A plain character code as the DOS console gives it (Backspace as 8, Ctrl-@ as 0 then 3).
std::vector<TerminalEvent> PlainByte(unsigned char c) {
  if (c == 0x7F) return {Character(8)};
  if (c == 0) return {Extended(3)};
  return {Character(c)};
}

// A character key reported with modifiers (CSI code ; mods u, or CSI 27 ; mods ; code ~).
std::vector<TerminalEvent> ModifiedCharacter(int code, KeyModifiers mods) {
  bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
  if (mods.alt) {
    if (code == 13) return {Extended(28)};
    if (code == 8 || code == 127) return {Extended(14)};
    if (int scan = AltScanCode(static_cast<char>(code < 128 ? code : 0)); scan != 0) return {Extended(scan)};
  }
  if (mods.ctrl) {
    if (letter) return {Character(code & 31)};
    if (code == 13) return {Character(10)};
    if (code == 8 || code == 127) return {Character(127)};
    if (code == 9) return {Extended(148)};
    if (code == '@' || code == '2' || code == ' ') return {Extended(3)};
  }
  if (code == 9 && mods.shift) return {Extended(15)};
  if (code < 128) return PlainByte(static_cast<unsigned char>(code));
  auto byte = UnicodeToCp437(static_cast<char32_t>(code));
  if (byte && *byte >= 32) return {Character(*byte)};
  return {};
}

// The numbers of a CSI parameter text, "1;5" -> {1, 5}; empty fields count as 0.
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> numbers{0};
  for (char c : params) {
    if (c == ';' || c == ':') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 1 << 20);
    }
  }
  return numbers;
}

std::vector<TerminalEvent> SgrMouse(std::string_view params, char final) {
  std::vector<int> n = Numbers(params.substr(1));
  if (n.size() < 3) return {};
  int buttons = n[0];
  std::vector<TerminalEvent> events{{.kind = Kind::MousePosition, .column = n[1], .row = n[2]}};
  bool motion = (buttons & 32) != 0, wheel = (buttons & 64) != 0;
  int button = buttons & 3;
  if (!motion && !wheel && (button == 0 || button == 2)) {
    events.push_back({.kind = Kind::MouseButton, .button = button == 0 ? 0 : 1, .down = final == 'M'});
  }
  return events;
}

// "CSI number ; modifiers ~" keys.
std::vector<TerminalEvent> TildeKey(const std::vector<int>& n) {
  KeyModifiers mods = ModifiersOf(n.size() > 1 ? n[1] : 1);
  switch (n[0]) {
    case 1: case 7: return {NavigationEvent(NavigationKey::Home, mods)};
    case 2: return {NavigationEvent(NavigationKey::Ins, mods)};
    case 3: return {NavigationEvent(NavigationKey::Del, mods)};
    case 4: case 8: return {NavigationEvent(NavigationKey::End, mods)};
    case 5: return {NavigationEvent(NavigationKey::PgUp, mods)};
    case 6: return {NavigationEvent(NavigationKey::PgDn, mods)};
    case 11: case 12: case 13: case 14: case 15: return {FunctionKeyEvent(n[0] - 10, mods)};
    case 17: case 18: case 19: case 20: case 21: return {FunctionKeyEvent(n[0] - 11, mods)};
    case 23: case 24: return {FunctionKeyEvent(n[0] - 12, mods)};
    case 27: if (n.size() > 2) return ModifiedCharacter(n[2], ModifiersOf(n[1])); return {};
    default: return {};
  }
}

// Keys named by the final byte: cursor keys, Home, End, F1..F4, Shift-Tab.
std::optional<TerminalEvent> FinalByteKey(char final, KeyModifiers mods) {
  switch (final) {
    case 'A': return NavigationEvent(NavigationKey::Up, mods);
    case 'B': return NavigationEvent(NavigationKey::Down, mods);
    case 'C': return NavigationEvent(NavigationKey::Right, mods);
    case 'D': return NavigationEvent(NavigationKey::Left, mods);
    case 'H': return NavigationEvent(NavigationKey::Home, mods);
    case 'F': return NavigationEvent(NavigationKey::End, mods);
    case 'P': case 'Q': case 'R': case 'S': return FunctionKeyEvent(final - 'P' + 1, mods);
    case 'Z': return Extended(15);
    default: return std::nullopt;
  }
}

std::vector<TerminalEvent> ControlSequence(std::string_view params, char final) {
  if (!params.empty() && params[0] == '<') {
    if (final == 'M' || final == 'm') return SgrMouse(params, final);
    return {};
  }
  if (!params.empty() && (params[0] == '?' || params[0] == '>' || params[0] == '=')) return {};  // replies
  std::vector<int> n = Numbers(params);
  if (final == '~') return TildeKey(n);
  if (final == 'u') return ModifiedCharacter(n[0], ModifiersOf(n.size() > 1 ? n[1] : 1));
  if (auto key = FinalByteKey(final, ModifiersOf(n.size() > 1 ? n[1] : 1))) return {*key};
  return {};
}

// Keys after ESC O: F1..F4, cursor keys in application mode, the keypad in application mode.
std::vector<TerminalEvent> SingleShiftKey(char c, KeyModifiers mods) {
  if (c == 'M') return {Character(13)};
  static constexpr std::string_view kKeypad = "pqrstuvwxynkmjo";
  static constexpr std::string_view kKeypadCharacters = "0123456789.+-*/";
  if (std::size_t at = kKeypad.find(c); at != std::string_view::npos) return {Character(kKeypadCharacters[at])};
  if (auto key = FinalByteKey(c, mods)) return {*key};
  return {};
}

struct Step {
  std::size_t consumed = 0;  // 0: the sequence is not complete yet
  std::vector<TerminalEvent> events;
};

constexpr std::size_t kLongestSequence = 64;

Step ParseCsi(std::string_view bytes) {
  if (bytes.size() >= 3 && bytes[2] == 'M') {  // old-style mouse report: three bytes follow
    return bytes.size() >= 6 ? Step{6, {}} : Step{};
  }
  if (bytes.size() >= 3 && bytes[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A .. E
    if (bytes.size() < 4) return {};
    if (bytes[3] >= 'A' && bytes[3] <= 'E') return {4, {FunctionKeyEvent(bytes[3] - 'A' + 1, {})}};
    return {3, {}};
  }
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x40 && c <= 0x7E) return {i + 1, ControlSequence(bytes.substr(2, i - 2), static_cast<char>(c))};
    if (c < 0x20 || c > 0x3F || i >= kLongestSequence) return {i, {}};  // broken: drop it
  }
  return {};
}

Step ParseSs3(std::string_view bytes) {
  std::size_t i = 2;
  int reported = 1;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') reported = bytes[i++] - '0';
  if (i >= bytes.size()) return {};
  // No key ends this way: ESC O was Alt-Shift-O, and what follows is a key of its own.
  if (bytes[i] < 0x40 || bytes[i] > 0x7E) return {2, {Extended(AltScanCode('O'))}};
  return {i + 1, SingleShiftKey(bytes[i], ModifiersOf(reported))};
}

// ESC then one more byte: Alt with a key, or a second Esc.
Step ParseEscapeCharacter(std::string_view bytes) {
  auto c = static_cast<unsigned char>(bytes[1]);
  if (c == '[') return ParseCsi(bytes);
  if (c == 'O') return ParseSs3(bytes);
  if (c == 13) return {2, {Extended(28)}};
  if (c == 0x7F || c == 8) return {2, {Extended(14)}};
  if (int scan = AltScanCode(static_cast<char>(c)); scan != 0) return {2, {Extended(scan)}};
  return {1, {Character(27)}};
}

// A character beyond ASCII; an unfinished one waits for the rest, bytes that start none are dropped.
Step ParseUtf8(std::string_view bytes) {
  const Utf8Character c = DecodeUtf8(bytes);
  if (c.status == Utf8Status::Incomplete) return {};
  if (c.status == Utf8Status::Invalid) return {c.length, {}};
  auto byte = UnicodeToCp437(c.codePoint);
  if (byte && *byte >= 32) return {c.length, {Character(*byte)}};
  return {c.length, {}};
}

Step ParseOne(std::string_view bytes) {
  auto c = static_cast<unsigned char>(bytes[0]);
  if (c == 0x1B) return bytes.size() < 2 ? Step{} : ParseEscapeCharacter(bytes);
  if (c >= 0x80) return ParseUtf8(bytes);
  return {1, PlainByte(c)};
}

}  // namespace

std::vector<TerminalEvent> ParseTerminalInput(TerminalKeyParser& parser, std::string_view bytes) {
  std::vector<TerminalEvent> events;
  // A terminal sends Alt with a key in one write: a lone Esc left from an earlier read is the Esc
  // key, unless this read goes on with the rest of a sequence.
  if (parser.pending == "\x1b" && !bytes.empty() && bytes[0] != '[' && bytes[0] != 'O') {
    events = FlushTerminalInput(parser);
  }
  parser.pending += bytes;
  std::size_t at = 0;
  while (at < parser.pending.size()) {
    Step step = ParseOne(std::string_view(parser.pending).substr(at));
    if (step.consumed == 0) break;
    events.insert(events.end(), step.events.begin(), step.events.end());
    at += step.consumed;
  }
  parser.pending.erase(0, at);
  return events;
}

std::vector<TerminalEvent> FlushTerminalInput(TerminalKeyParser& parser) {
  std::vector<TerminalEvent> events;
  while (!parser.pending.empty()) {
    // The first byte is an Esc that counts as the key, or the start of an unfinished UTF-8
    // character, which is dropped; the rest is read again.
    if (parser.pending.front() == 0x1B) events.push_back(Character(27));
    const std::string rest = parser.pending.substr(1);
    parser.pending.clear();
    auto more = ParseTerminalInput(parser, rest);
    events.insert(events.end(), more.begin(), more.end());
  }
  return events;
}

}  // namespace quendix
