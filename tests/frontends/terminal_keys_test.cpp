// The terminal key parser by a table: bytes as xterm and tmux send them, the DOS codes that come out.
#include "frontends/terminal/terminal_keys.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

using Kind = TerminalEvent::Kind;

// The fields not named keep their defaults, so an expected key carries no mouse data.
TerminalEvent Ext(int code) { return {.kind = Kind::ExtendedKey, .code = code}; }
TerminalEvent Chr(int code) { return {.kind = Kind::Character, .code = code}; }

// The bytes are a std::string because the Ctrl-@ row holds a zero byte, which a C string would
// lose. An empty expected list means the input yields no event.
struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<TerminalEvent> expected;
};

// In the CSI forms a modifier follows the semicolon: 2 is Shift, 3 Alt, 5 Ctrl. The key is named
// by the last letter, or by the first number when the sequence ends in a tilde, so "1;5A" is
// Ctrl-Up and "5;5~" Ctrl-PgUp.
TEST(TerminalKeys, SequencesBecomeDosCodes) {
  // Some literals are split, as in "\x1b" "1", because a hex escape swallows every hex digit after
  // it. ESC O is both Alt-Shift-O and the start of an SS3 key: when ESC or a carriage return
  // follows, it counts as the former and the next byte is parsed afresh.
  const KeyCase cases[] = {
      {"F1 (SS3)", "\x1bOP", {Ext(59)}},
      {"F4 (SS3)", "\x1bOS", {Ext(62)}},
      {"F1 (rxvt)", "\x1b[11~", {Ext(59)}},
      {"F1 (linux console)", "\x1b[[A", {Ext(59)}},
      {"F5 (linux console)", "\x1b[[E", {Ext(63)}},
      {"F5", "\x1b[15~", {Ext(63)}},
      {"F6", "\x1b[17~", {Ext(64)}},
      {"F10", "\x1b[21~", {Ext(68)}},
      {"F11", "\x1b[23~", {Ext(133)}},
      {"F12", "\x1b[24~", {Ext(134)}},
      {"Shift-F1", "\x1b[1;2P", {Ext(84)}},
      {"Ctrl-F2", "\x1b[1;5Q", {Ext(95)}},
      {"Alt-F10", "\x1b[21;3~", {Ext(113)}},
      {"Home", "\x1b[H", {Ext(71)}},
      {"Home (tmux)", "\x1b[1~", {Ext(71)}},
      {"End (tmux)", "\x1b[4~", {Ext(79)}},
      {"Home (application mode)", "\x1bOH", {Ext(71)}},
      {"Up", "\x1b[A", {Ext(72)}},
      {"Up (application mode)", "\x1bOA", {Ext(72)}},
      {"PgUp", "\x1b[5~", {Ext(73)}},
      {"Left", "\x1b[D", {Ext(75)}},
      {"Right", "\x1b[C", {Ext(77)}},
      {"End", "\x1b[F", {Ext(79)}},
      {"Down", "\x1b[B", {Ext(80)}},
      {"PgDn", "\x1b[6~", {Ext(81)}},
      {"Ins", "\x1b[2~", {Ext(82)}},
      {"Del", "\x1b[3~", {Ext(83)}},
      {"Ctrl-Left", "\x1b[1;5D", {Ext(115)}},
      {"Ctrl-Right", "\x1b[1;5C", {Ext(116)}},
      {"Ctrl-End", "\x1b[1;5F", {Ext(117)}},
      {"Ctrl-PgDn", "\x1b[6;5~", {Ext(118)}},
      {"Ctrl-Home", "\x1b[1;5H", {Ext(119)}},
      {"Ctrl-PgUp", "\x1b[5;5~", {Ext(132)}},
      {"Ctrl-Up", "\x1b[1;5A", {Ext(141)}},
      {"Ctrl-Down", "\x1b[1;5B", {Ext(145)}},
      {"Ctrl-Ins", "\x1b[2;5~", {Ext(146)}},
      {"Ctrl-Del", "\x1b[3;5~", {Ext(147)}},
      {"Alt-PgUp", "\x1b[5;3~", {Ext(153)}},
      {"Alt-PgDn", "\x1b[6;3~", {Ext(161)}},
      {"Shift-Up is Up", "\x1b[1;2A", {Ext(72)}},
      {"Shift-Tab", "\x1b[Z", {Ext(15)}},
      {"Ctrl-K", "\x0b", {Chr(11)}},
      {"Ctrl-Y", "\x19", {Chr(25)}},
      {"Enter", "\r", {Chr(13)}},
      {"Ctrl-Enter as line feed", "\n", {Chr(10)}},
      {"Ctrl-Enter (modifyOtherKeys)", "\x1b[27;5;13~", {Chr(10)}},
      {"Ctrl-Enter (CSI u)", "\x1b[13;5u", {Chr(10)}},
      {"Backspace", "\x7f", {Chr(8)}},
      {"Ctrl-H", "\x08", {Chr(8)}},
      {"Tab", "\t", {Chr(9)}},
      {"Ctrl-@", std::string(1, '\0'), {Ext(3)}},
      {"Alt-X", "\x1bx", {Ext(45)}},
      {"Alt-1", "\x1b" "1", {Ext(120)}},
      {"Alt-Shift-O keeps the key after it", "\x1bO\x1b[A\x1bO\r", {Ext(24), Ext(72), Ext(24), Chr(13)}},
      {"Esc Esc", "\x1b\x1b", {Chr(27)}},  // the second waits for the timeout
      {"text", "aZ ~", {Chr('a'), Chr('Z'), Chr(' '), Chr('~')}},
      {"UTF-8 to code page 437", "\xC3\xA9\xCF\x80\xE2\x96\x88", {Chr(130), Chr(227), Chr(219)}},
      {"UTF-8 without a code page 437 byte", "\xE2\x82\xAC" "a", {Chr('a')}},
      {"a control glyph typed as text is not a control code", "\xE2\x98\xBA", {}},
      {"unknown sequence ignored", "\x1b[99~x", {Chr('x')}},
      {"focus report ignored", "\x1b[I", {}},
      {"two keys in one read", "\x1b[23~\x1b[1;5A", {Ext(133), Ext(141)}},
  };
  for (const KeyCase& c : cases) {
    // A new parser for each row keeps leftovers, such as the second Esc of "Esc Esc", from joining
    // the next row's bytes.
    TerminalKeyParser parser;
    EXPECT_EQ(ParseTerminalInput(parser, c.bytes), c.expected) << c.name;
  }
}

// A lone Esc may be the key or the first byte of a sequence, so parsing holds it in pending and
// FlushTerminalInput, standing for the timeout, settles it as the key.
TEST(TerminalKeys, EscAloneWaitsForTheTimeout) {
  TerminalKeyParser parser;
  EXPECT_TRUE(ParseTerminalInput(parser, "\x1b").empty());
  EXPECT_EQ(parser.pending, "\x1b");
  EXPECT_EQ(FlushTerminalInput(parser), (std::vector<TerminalEvent>{Chr(27)}));
  EXPECT_TRUE(parser.pending.empty());

  // Two Esc presses, the second still pending when the timeout passes.
  EXPECT_EQ(ParseTerminalInput(parser, "\x1b\x1b"), (std::vector<TerminalEvent>{Chr(27)}));
  // The second Esc settled the first, and the flush releases the second: two presses give two
  // events, neither lost nor doubled.
  EXPECT_EQ(FlushTerminalInput(parser), (std::vector<TerminalEvent>{Chr(27)}));

  // An unfinished sequence that never completes: Esc, then its characters.
  ParseTerminalInput(parser, "\x1b[");
  // The bytes held back come out as ordinary keys instead of being dropped.
  EXPECT_EQ(FlushTerminalInput(parser), (std::vector<TerminalEvent>{Chr(27), Chr('[')}));
}

TEST(TerminalKeys, SequenceSplitAcrossReadsIsJoined) {
  TerminalKeyParser parser;
  // F11's bytes arrive in three reads. Nothing may come out before the tilde, since "\x1b[2" could
  // still become Ins or another key.
  EXPECT_TRUE(ParseTerminalInput(parser, "\x1b[2").empty());
  EXPECT_TRUE(ParseTerminalInput(parser, "3").empty());
  EXPECT_EQ(ParseTerminalInput(parser, "~"), (std::vector<TerminalEvent>{Ext(133)}));
  EXPECT_TRUE(ParseTerminalInput(parser, "\xE2\x96").empty());  // half a UTF-8 character
  // Completes the E2 96 88 of the full block, byte 219 in code page 437.
  EXPECT_EQ(ParseTerminalInput(parser, "\x88"), (std::vector<TerminalEvent>{Chr(219)}));
}

// Read boundaries matter: ESC and a letter in one read are an Alt key, as the table shows for
// Alt-X, while the same bytes in two reads are Esc and then the letter.
TEST(TerminalKeys, EscFromAnEarlierReadIsTheEscKeyUnlessASequenceFollows) {
  TerminalKeyParser parser;
  EXPECT_TRUE(ParseTerminalInput(parser, "\x1b").empty());
  EXPECT_EQ(ParseTerminalInput(parser, "y"), (std::vector<TerminalEvent>{Chr(27), Chr('y')}));
  EXPECT_TRUE(parser.pending.empty());

  EXPECT_TRUE(ParseTerminalInput(parser, "\x1b").empty());
  // The new ESC settles the old one as a key and itself starts the Up sequence.
  EXPECT_EQ(ParseTerminalInput(parser, "\x1b[A"), (std::vector<TerminalEvent>{Chr(27), Ext(72)}));

  EXPECT_TRUE(ParseTerminalInput(parser, "\x1b").empty());  // a sequence split after its Esc
  EXPECT_EQ(ParseTerminalInput(parser, "[A"), (std::vector<TerminalEvent>{Ext(72)}));
  EXPECT_TRUE(ParseTerminalInput(parser, "\x1b").empty());
  EXPECT_EQ(ParseTerminalInput(parser, "OP"), (std::vector<TerminalEvent>{Ext(59)}));
  // The second bracket must not end the sequence. Its B then means F2, code 60, whereas B after a
  // single bracket is Down, code 80.
  EXPECT_TRUE(ParseTerminalInput(parser, "\x1b[").empty());  // the Linux console's F2, split
  EXPECT_TRUE(ParseTerminalInput(parser, "[").empty());
  EXPECT_EQ(ParseTerminalInput(parser, "B"), (std::vector<TerminalEvent>{Ext(60)}));
}

// A report carries button, column and row, and ends in M for a press or m for a release. The
// position comes out before the button event, so a reader taking events in order has the pointer
// in place when the button changes.
TEST(TerminalKeys, SgrMouseReportsBecomePositionsAndButtons) {
  TerminalKeyParser parser;
  // Button 2 of the report, the right one, becomes button 1. The 35 is 32 for motion plus 3 for no
  // button, and 64 is the wheel, so both yield a position alone.
  auto events = ParseTerminalInput(parser, "\x1b[<0;10;20M\x1b[<0;11;20m\x1b[<2;5;6M\x1b[<35;7;8M\x1b[<64;1;1M");
  std::vector<TerminalEvent> expected = {
      {.kind = Kind::MousePosition, .column = 10, .row = 20},
      {.kind = Kind::MouseButton, .button = 0, .down = true},
      {.kind = Kind::MousePosition, .column = 11, .row = 20},
      {.kind = Kind::MouseButton, .button = 0, .down = false},
      {.kind = Kind::MousePosition, .column = 5, .row = 6},
      {.kind = Kind::MouseButton, .button = 1, .down = true},
      {.kind = Kind::MousePosition, .column = 7, .row = 8},  // motion only
      {.kind = Kind::MousePosition, .column = 1, .row = 1},  // the wheel is not a button
  };
  // Comparing whole lists also checks order and number: five reports give five positions and three
  // button events.
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace quendix
