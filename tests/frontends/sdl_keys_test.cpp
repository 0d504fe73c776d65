// The window front-end's key table and picture; built when SDL2 is.
#ifdef QUENDIX_HAVE_SDL
#include "frontends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "frontends/console_font.h"
#include "frontends/window_image.h"

namespace quendix {
namespace {

// One key press with its KMOD bits and the DOS key it must give. An expected nullopt means that
// the key event itself yields no code, as for a plain letter, which arrives as text input, or for
// Ctrl pressed alone.
struct SdlKeyCase {
  const char* name;
  SDL_Keycode key;
  std::uint16_t modifiers;
  std::optional<DosKey> expected;
};

// Extended keys are those a DOS program reads as a 0 followed by the code, so F1 is 0, 59. Chr
// builds the keys that are a single character code, such as 13 for Enter.
DosKey Ext(int code) { return {.extended = true, .code = static_cast<std::uint8_t>(code)}; }
DosKey Chr(int code) { return {.extended = false, .code = static_cast<std::uint8_t>(code)}; }

// The cases pin down how modifiers select a code: Ctrl with a letter gives its place in the
// alphabet (K is 11), Ctrl or Alt moves a cursor key to another extended code (Up 72, Ctrl-Up
// 141), and Shift leaves Up as it is. Num Lock decides whether keypad 8 is a cursor key or text.
TEST(SdlKeys, KeyEventsBecomeDosCodes) {
  const SdlKeyCase cases[] = {
      {"F1", SDLK_F1, KMOD_NONE, Ext(59)},
      {"F10", SDLK_F10, KMOD_NONE, Ext(68)},
      {"F11", SDLK_F11, KMOD_NONE, Ext(133)},
      {"F12", SDLK_F12, KMOD_NONE, Ext(134)},
      {"Shift-F3", SDLK_F3, KMOD_LSHIFT, Ext(86)},
      {"Ctrl-F12", SDLK_F12, KMOD_RCTRL, Ext(138)},
      {"Home", SDLK_HOME, KMOD_NONE, Ext(71)},
      {"Up", SDLK_UP, KMOD_NONE, Ext(72)},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, Ext(73)},
      {"Left", SDLK_LEFT, KMOD_NONE, Ext(75)},
      {"Right", SDLK_RIGHT, KMOD_NONE, Ext(77)},
      {"End", SDLK_END, KMOD_NONE, Ext(79)},
      {"Down", SDLK_DOWN, KMOD_NONE, Ext(80)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Ext(81)},
      {"Ins", SDLK_INSERT, KMOD_NONE, Ext(82)},
      {"Del", SDLK_DELETE, KMOD_NONE, Ext(83)},
      {"Ctrl-Left", SDLK_LEFT, KMOD_LCTRL, Ext(115)},
      {"Ctrl-Right", SDLK_RIGHT, KMOD_LCTRL, Ext(116)},
      {"Ctrl-End", SDLK_END, KMOD_LCTRL, Ext(117)},
      {"Ctrl-PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, Ext(118)},
      {"Ctrl-Home", SDLK_HOME, KMOD_LCTRL, Ext(119)},
      {"Ctrl-PgUp", SDLK_PAGEUP, KMOD_LCTRL, Ext(132)},
      {"Ctrl-Up", SDLK_UP, KMOD_LCTRL, Ext(141)},
      {"Ctrl-Down", SDLK_DOWN, KMOD_LCTRL, Ext(145)},
      {"Ctrl-Ins", SDLK_INSERT, KMOD_LCTRL, Ext(146)},
      {"Ctrl-Del", SDLK_DELETE, KMOD_LCTRL, Ext(147)},
      {"Alt-PgUp", SDLK_PAGEUP, KMOD_LALT, Ext(153)},
      {"Alt-PgDn", SDLK_PAGEDOWN, KMOD_LALT, Ext(161)},
      {"Shift-Up is Up", SDLK_UP, KMOD_LSHIFT, Ext(72)},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, Ext(72)},
      {"keypad 8 with Num Lock comes as text", SDLK_KP_8, KMOD_NUM, std::nullopt},
      {"Enter", SDLK_RETURN, KMOD_NONE, Chr(13)},
      {"Ctrl-Enter", SDLK_RETURN, KMOD_LCTRL, Chr(10)},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, Chr(13)},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, Chr(27)},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, Chr(8)},
      {"Tab", SDLK_TAB, KMOD_NONE, Chr(9)},
      {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, Ext(15)},
      {"Ctrl-K", SDLK_k, KMOD_LCTRL, Chr(11)},
      {"Ctrl-Y", SDLK_y, KMOD_RCTRL, Chr(25)},
      {"Ctrl-A", SDLK_a, KMOD_LCTRL, Chr(1)},
      {"Alt-X", SDLK_x, KMOD_LALT, Ext(45)},
      {"Alt-0", SDLK_0, KMOD_LALT, Ext(129)},
      {"plain letter comes as text", SDLK_a, KMOD_NONE, std::nullopt},
      {"shifted letter comes as text", SDLK_a, KMOD_LSHIFT, std::nullopt},
      {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL, std::nullopt},
  };
  for (const SdlKeyCase& c : cases) EXPECT_EQ(DosKeyOfSdlKey(c.key, c.modifiers), c.expected) << c.name;
}

// A key press can bring both a key event and a text event. When the key event already gives the
// DOS code, the text has to be dropped, or one press would count twice.
TEST(SdlKeys, TextIsIgnoredOnlyWhileCtrlOrLeftAltGiveTheCode) {
  EXPECT_FALSE(TextInputSuppressed(KMOD_NONE));
  EXPECT_FALSE(TextInputSuppressed(KMOD_LSHIFT));
  EXPECT_FALSE(TextInputSuppressed(KMOD_RALT));  // AltGr characters stay
  EXPECT_TRUE(TextInputSuppressed(KMOD_LCTRL));
  EXPECT_TRUE(TextInputSuppressed(KMOD_LALT));
}

TEST(SdlWindowImage, TextDrawsTheFontInTheCellColoursAndGraphicsDoubled) {
  TextFont8x8 font{};
  // Only two corner pixels are set: bit 7 of the first row is the leftmost pixel, bit 0 of the
  // last row the rightmost. A glyph drawn mirrored or upside down would miss both.
  font['A'] = {0x80, 0, 0, 0, 0, 0, 0, 0x01};
  Display display;
  // With palette entry k pointing at DAC entry k, an attribute colour can be read directly as a
  // DAC index.
  for (int k = 0; k < 16; ++k) display.attributePalette[k] = static_cast<std::uint8_t>(k);
  display.dac[1] = {63, 0, 0};
  display.dac[2] = {0, 0, 63};
  // Column 2, row 3, both counted from 1. With 8 x 8 cells it covers window columns 8 to 15 and
  // rows 16 to 23.
  display.text[TextCellOffset(2, 3)] = 'A';
  display.text[TextCellOffset(2, 3) + 1] = 0x21;  // red on blue
  MouseDriver mouse;
  std::vector<std::uint32_t> pixels;
  DrawWindowImage(display, font, mouse, pixels);
  ASSERT_EQ(pixels.size(), 640u * 400u);
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 640 + x]; };
  EXPECT_EQ(at(8, 16), 0xFFFF0000u);   // top-left pixel of the glyph
  EXPECT_EQ(at(9, 16), 0xFF0000FFu);   // background
  EXPECT_EQ(at(15, 23), 0xFFFF0000u);  // bottom-right pixel of the glyph

  display.mode = DisplayMode::Graphics;
  display.dac[7] = {0, 63, 0};
  // Picture pixel (10, 5) becomes the 2 x 2 block at window columns 20 and 21, rows 10 and 11;
  // column 22 already belongs to the next pixel.
  display.graphics[5 * 320 + 10] = 7;
  DrawWindowImage(display, font, mouse, pixels);
  for (int y : {10, 11}) {
    for (int x : {20, 21}) EXPECT_EQ(at(x, y), 0xFF00FF00u);
  }
  EXPECT_EQ(at(22, 10), 0xFF000000u);

  mouse.hideCount = 0;  // the driver's arrow drawn where the pointer is
  // The driver's x counts window columns as they are, while its y is doubled: 100, 50 puts the
  // arrow's tip at window pixel (100, 100).
  mouse.x = 100;
  mouse.y = 50;
  DrawWindowImage(display, font, mouse, pixels);
  EXPECT_EQ(at(101, 102), 0xFFFFFFFFu);  // cursor mask row 1, bit 1: driver row 51 is window rows 102, 103
  EXPECT_EQ(at(100, 100), 0xFF000000u);  // the screen mask keeps the tip's picture
}

}  // namespace
}  // namespace quendix
#endif
