// The text mode and the primitives that write character and attribute bytes into text memory.
#include "textui/text_screen.h"

#include <algorithm>
#include <string>

#include "platform/machine.h"
#include "textui/textui_state.h"

namespace quendix {

// Sets up the text mode with the configured colours and draws by writing character and attribute
// bytes straight into text memory. Columns and rows count from 1, and every write ends in SetCell
// or SetCellAttribute, which ignore cells off the screen. Text output goes through one shared
// cursor: GoTo places it, and PutChar writes there and advances it. Boxes and frames take their
// own coordinates and leave that cursor alone.
static_assert(
    [] {
      // SetTextMode writes colour i to register TextColourMap[i]; a duplicate would overwrite one
      // colour and leave another register without its own. The range test comes first because k is
      // then used as an index.
      std::array<bool, 16> seen{};
      for (std::uint8_t k : TextColourMap) {
        if (k > 15 || seen[k]) return false;
        seen[k] = true;
      }
      return true;
    }(),
    "TextColourMap must be a permutation of 0..15");

TextCursor& TheTextCursor() { return TheTextUiState().cursor; }

void SetTextMode(const SystemConfig& config) {
  EnableDefaultPaletteLoading(true);
  SetTextVideoMode();
  EnableDefaultPaletteLoading(false);
  for (int i = 0; i < 16; ++i) {
    int k = TextColourMap[i];
    // Attribute colour k is tied to DAC register k. The VGA defaults send some colours elsewhere,
    // such as 8 to 15 to registers 56 to 63, and the values set below would not show.
    SetAttributePaletteRegister(k, static_cast<std::uint8_t>(k));
    const auto& rgb = config.colours.environmentColours[i];
    SetDacRegister(k, rgb[0], rgb[1], rgb[2]);
  }
  // The second mode set keeps the registers (palette loading is off) and gives 50 rows with the
  // 8 x 8 font; the cursor sits below the last row, out of sight.
  SetTextVideoMode();
  // This follows the last mode set because a mode set turns blinking back on; attribute bit 7 then
  // selects a bright background.
  SetBackgroundIntensity(true);
}

namespace {

bool OnScreen(int column, int row) { return column >= 1 && column <= kTextColumns && row >= 1 && row <= kTextRows; }

}  // namespace

void SetCell(int column, int row, std::uint8_t character, std::uint8_t attribute) {
  if (!OnScreen(column, row)) return;
  auto& text = TheDisplay().text;
  text[TextCellOffset(column, row)] = character;
  text[TextCellOffset(column, row) + 1] = attribute;
}

void SetCellAttribute(int column, int row, std::uint8_t attribute) {
  if (OnScreen(column, row)) TheDisplay().text[TextCellOffset(column, row) + 1] = attribute;
}

// Off the screen the result is 0, which a caller cannot tell from a stored character 0.
std::uint8_t CellCharacter(int column, int row) {
  return OnScreen(column, row) ? TheDisplay().text[TextCellOffset(column, row)] : 0;
}

std::uint8_t CellAttribute(int column, int row) {
  return OnScreen(column, row) ? TheDisplay().text[TextCellOffset(column, row) + 1] : 0;
}

int GoTo(int column, int row, int attribute) {
  TextCursor& cursor = TheTextCursor();
  cursor.column = column;
  cursor.row = row;
  cursor.attribute = static_cast<std::uint8_t>(attribute);
  return cursor.attribute;
}

int SetAttribute(int attribute) {
  TheTextCursor().attribute = static_cast<std::uint8_t>(attribute);
  return TheTextCursor().attribute;
}

// The cursor advances even when the cell is off the screen, and it does not wrap: "ABC" from
// column 79 shows "AB" and leaves the cursor at column 82.
void PutChar(std::uint8_t character) {
  TextCursor& cursor = TheTextCursor();
  SetCell(cursor.column, cursor.row, character, cursor.attribute);
  ++cursor.column;
}

void PutText(std::string_view text) {
  for (char c : text) {
    if (c == '\0') break;
    PutChar(static_cast<std::uint8_t>(c));
  }
}

void PutTextPadded(std::string_view text, int width) {
  // Without a zero byte, find gives npos and the minimum is the full size. For "AB", a zero byte
  // and "CD" the length is 2, so width 4 writes "AB" and two blanks.
  std::size_t length = std::min(text.find('\0'), text.size());
  for (int i = 0; i < width; ++i) {
    PutChar(static_cast<std::size_t>(i) < length ? static_cast<std::uint8_t>(text[i]) : ' ');
  }
}

void PutNumber(std::int16_t value) { PutText(std::to_string(value)); }

void PutTextFrom(std::string_view text, int start) {
  constexpr int kCells = 72;
  std::size_t length = std::min(text.find('\0'), text.size());
  // A start equal to the length is allowed and gives blanks only. A start beyond it must not reach
  // substr, which would throw; it blanks the 72 cells instead.
  if (start >= 0 && static_cast<std::size_t>(start) <= length) {
    PutTextPadded(text.substr(start, length - start), kCells);
  } else {
    PutTextPadded("", kCells);
  }
}

void ClearScreen() {
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) SetCell(column, row, ' ', kAttrCleared);
  }
}

void FillBox(const TextRect& rect, int attribute) {
  for (int row = rect.firstRow; row <= rect.lastRow; ++row) {
    for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
      SetCell(column, row, ' ', static_cast<std::uint8_t>(attribute));
    }
  }
}

namespace {

// The frame functions fill this by position, so the order of the fields must match their number
// lists.
struct FrameCharacters {
  std::uint8_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};

// Only the border cells are written; what stands inside the frame is kept.
void DrawFrameWith(const TextRect& r, int attribute, const FrameCharacters& f) {
  auto a = static_cast<std::uint8_t>(attribute);
  for (int column = r.firstColumn + 1; column < r.lastColumn; ++column) {
    SetCell(column, r.firstRow, f.horizontal, a);
    SetCell(column, r.lastRow, f.horizontal, a);
  }
  for (int row = r.firstRow + 1; row < r.lastRow; ++row) {
    SetCell(r.firstColumn, row, f.vertical, a);
    SetCell(r.lastColumn, row, f.vertical, a);
  }
  SetCell(r.firstColumn, r.firstRow, f.topLeft, a);
  SetCell(r.lastColumn, r.firstRow, f.topRight, a);
  SetCell(r.firstColumn, r.lastRow, f.bottomLeft, a);
  SetCell(r.lastColumn, r.lastRow, f.bottomRight, a);
}

}  // namespace

void DrawFrame(const TextRect& rect, int attribute) {
  DrawFrameWith(rect, attribute, {196, 179, 218, 191, 192, 217});
}

void DrawDoubleFrame(const TextRect& rect, int attribute) {
  DrawFrameWith(rect, attribute, {205, 186, 201, 187, 200, 188});
}

// The shadow recolours cells without changing their characters, so the text beneath stays
// readable. For columns 10 to 20 and rows 5 to 8 it covers row 9 from column 11 to 20 and column
// 21 from row 6 to 9; whoever saves the area must include that extra row and column.
void FillShadowBox(const TextRect& rect, int attribute) {
  FillBox(rect, attribute);
  for (int column = rect.firstColumn + 1; column <= rect.lastColumn; ++column) {
    SetCellAttribute(column, rect.lastRow + 1, kAttrShadow);
  }
  for (int row = rect.firstRow + 1; row <= rect.lastRow + 1; ++row) {
    SetCellAttribute(rect.lastColumn + 1, row, kAttrShadow);
  }
}

}  // namespace quendix
