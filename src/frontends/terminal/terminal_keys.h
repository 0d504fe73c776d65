// Terminal input as bytes in, DOS key codes and mouse events out: the escape sequences of
// xterm-compatible terminals and tmux, UTF-8 back to code page 437, SGR mouse reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quendix {

struct TerminalEvent {
  enum class Kind : std::uint8_t {
    Character,    // code: the byte the DOS console delivers (1..255)
    ExtendedKey,  // code: the scan code that follows the 0
    MousePosition,  // column, row: the cell under the pointer, 1-based
    MouseButton,    // button 0 left, 1 right; down
  };
  Kind kind = Kind::Character;
  int code = 0;
  int column = 0, row = 0;
  int button = 0;
  bool down = false;

  bool operator==(const TerminalEvent&) const = default;
};

// Bytes that may still be the start of a longer sequence wait here for the next read.
struct TerminalKeyParser {
  std::string pending;
};

// How long a lone Esc waits for the rest of a sequence before it counts as the Esc key. Terminals
// send a sequence in one write, so its bytes arrive together; tmux adds its own wait before this.
constexpr int kEscapeTimeout_ms = 50;

// Adds the bytes of one read and returns the events of every complete sequence; an unfinished one
// stays pending. A lone Esc pending from an earlier read is the Esc key when this read does not go
// on with the rest of a sequence ("[" or "O"): Esc then a quickly typed letter is not Alt.
std::vector<TerminalEvent> ParseTerminalInput(TerminalKeyParser& parser, std::string_view bytes);
// The escape timeout has passed with nothing more: what is pending counts as typed (a lone Esc
// becomes 27; an unfinished sequence becomes Esc followed by its characters).
std::vector<TerminalEvent> FlushTerminalInput(TerminalKeyParser& parser);

}  // namespace quendix
