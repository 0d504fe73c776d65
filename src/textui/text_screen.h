// The 80 x 50 colour text screen: the text mode, the attributes and the drawing primitives.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/system_config.h"

namespace quendix {

// Environment colour role i is shown on DAC register TextColourMap[i].
inline constexpr std::array<std::uint8_t, 16> TextColourMap = {7, 8, 10, 15, 11, 13, 9, 5,
                                                               14, 1, 4, 6, 3, 12, 2, 0};

// The attributes of the screens (background x 16 + foreground).
enum TextAttribute : std::uint8_t {
  kAttrBlack = 0x00,            // the cleared hint rows
  kAttrCleared = 0x07,          // the cleared screen
  kAttrTitleBorder = 0x02,      // title frames, the hint separator line
  kAttrTitleText = 0x03,        // title text, hint descriptions, the clock
  kAttrTitleHighlight = 0x0C,   // title highlight, key names of the hints
  kAttrFunctionSelected = 0x0F, // the selected entry of the function-key line
  kAttrPage = 0x7A,             // page background, labels, values, inactive items
  kAttrPageHighlight = 0x7F,    // page titles, the selected item
  kAttrPageStripe = 0x8A,       // the shadow stripe of an opened page
  kAttrShadow = 0x80,           // the drop shadow of a box
  kAttrMessage = 0x1E,          // information and save questions
  kAttrMessageHighlight = 0x1F, // the saving notice
  kAttrError = 0x4E,            // errors, exit and load questions
  kAttrErrorHighlight = 0x4F,   // the video file error of the animation compiler
  kAttrMemoryError = 0x6E,      // "Out of memory", "Help not available"
  kAttrField = 0x59,            // an input field being edited
  kAttrFieldCtrl = 0x5F,        // an input field while Ctrl is held
  kAttrFieldCursor = 0xDB,      // the cursor cell of an input field
  kAttrFieldWaiting = 0x79,     // the cursor cell drawn just before a key is read
  kAttrCursorLineSample = 0x5A, // the cursor-line sample box of the colours screen
};

// A rectangle of cells, 1-based and inclusive.
struct TextRect {
  int firstColumn = 1;
  int firstRow = 1;
  int lastColumn = 1;
  int lastRow = 1;
};

// The text cursor shared by every output primitive.
struct TextCursor {
  int column = 1;
  int row = 1;
  std::uint8_t attribute = kAttrCleared;
};
TextCursor& TheTextCursor();

// 80 x 50 colour text, the configured environment colours through TextColourMap, sixteen
// background colours, no visible cursor.
void SetTextMode(const SystemConfig& config);

// Sets the cursor and the current attribute; returns the attribute.
int GoTo(int column, int row, int attribute);
int SetAttribute(int attribute);
// Output at the cursor in the current attribute; the column advances, nothing wraps.
void PutChar(std::uint8_t character);
void PutText(std::string_view text);            // up to the first zero byte, if any
void PutTextPadded(std::string_view text, int width);
void PutNumber(std::int16_t value);
// The 72-cell window of a scrolled line: the text from index start, or blanks when it is shorter.
void PutTextFrom(std::string_view text, int start);

void ClearScreen();
void FillBox(const TextRect& rect, int attribute);
void DrawFrame(const TextRect& rect, int attribute);
void DrawDoubleFrame(const TextRect& rect, int attribute);
// FillBox, then attribute 80h on the row below and the column right of the box, offset by one.
void FillShadowBox(const TextRect& rect, int attribute);

// Direct cell access (1-based); positions outside the screen are ignored.
void SetCell(int column, int row, std::uint8_t character, std::uint8_t attribute);
void SetCellAttribute(int column, int row, std::uint8_t attribute);
std::uint8_t CellCharacter(int column, int row);
std::uint8_t CellAttribute(int column, int row);

}  // namespace quendix
