// TEXT, PRINT, MARK and PIXEL on a glyph file read from a temporary drive C:.
#include "interpreter/text_statements.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error_channel.h"
#include "core/error_report_text.h"
#include "harness/temporary_drive.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/cp437.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

struct Line {
  std::string text;
  TokenLine tokens;
  explicit Line(const char* utf8) : text(Utf8ToCp437(utf8)) { tokens = *TokenizeLine(text.data()); }
};

class TextStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    // W fills the whole cell and more, so only the spacing rule keeps its right edge empty;
    // I is the square of marked edges; no other character has a glyph.
    drive.WriteFile("QUENDIX.FNF", Utf8ToCp437("W 0, 0 ► 0, 1 ◄ 2, 1 ◄ 2, 0\n"
                                              "I 0.1, 0.1 ► 0.1, 0.9 ► 0.9, 0.9 ◄ 0.9, 0.1 ◄ 0.1, 0.1\n"));
    ASSERT_TRUE(LoadGlyphs(config));
    scope = CreateScope(nullptr);
    Line text("TEXT U, V AT 10, 20 SIZE 2, 4");
    ExecuteText(text.tokens, *scope, frame);
  }
  // The PRINT test for the point (u, v) held in U and V.
  int Print(const char* line, float u, float v) {
    Line print(line);
    scope->letters['U' - 'A'] = u;
    scope->letters['V' - 'A'] = v;
    ExecutePrint(print.tokens, *scope, frame, config.glyphSlots);
    return scope->scratch;
  }

  TemporaryDriveC drive;
  SystemConfig config;
  std::unique_ptr<VariableScope> scope;
  TextFrame frame;
};

TEST_F(TextStatementsTest, TextSetsTheLettersAndTheCell) {
  EXPECT_EQ(frame.letterU, 'U' - 'A');
  EXPECT_EQ(frame.letterV, 'V' - 'A');
  EXPECT_EQ(frame.x, 10.0f);
  EXPECT_EQ(frame.y, 20.0f);
  EXPECT_EQ(frame.w, 2.0f);
  EXPECT_EQ(frame.h, 4.0f);
}

TEST_F(TextStatementsTest, PrintFindsTheCellAndTheGlyphPosition) {
  struct Case {
    const char* line;
    float u, v;
    int inside;
  };
  const Case cases[] = {
      {"PRINT \"WW\"", 10.0f, 20.0f, 1},     // the first cell's lower left corner
      {"PRINT \"WW\"", 13.8f, 23.9f, 1},     // fu = 0.9 * 1.08, within the glyph
      {"PRINT \"WW\"", 11.9f, 22.0f, 0},     // fu = 0.95 * 1.08 > 1: the spacing
      {"PRINT \"WW\"", 13.9f, 22.0f, 0},     // the spacing of the last cell
      {"PRINT \"WW\"", 14.0f, 22.0f, 0},     // x + w * L: the terminating zero
      {"PRINT \"WW\"", 9.99f, 22.0f, 0},     // left of the text
      {"PRINT \"WW\"", 11.0f, 24.01f, 0},    // above the cell
      {"PRINT \"WW\"", 11.0f, 19.99f, 0},    // below it
      {"PRINT \"IW\"", 11.0f, 22.0f, 1},     // the middle of I
      {"PRINT \"IW\"", 10.1f, 22.0f, 0},     // I's left margin (fu 0.054)
      {"PRINT \"I W\"", 13.0f, 22.0f, 0},    // a blank has no glyph
      {"PRINT \"IAW\"", 13.0f, 22.0f, 0},    // nor has a character the file leaves out
      {"PRINT \"I\", \"W\"", 13.0f, 22.0f, 1},  // items are joined
  };
  for (const Case& c : cases) EXPECT_EQ(Print(c.line, c.u, c.v), c.inside) << c.line << " at " << c.u << ", " << c.v;
}

TEST_F(TextStatementsTest, PrintOfLowerCaseNumbersAndLongTexts) {
  scope->arrayKind['S' - 'A'] = kArrayChar;  // a string holding "w" and "I" as bytes
  scope->arrayDims['S' - 'A'] = {3, 1, 3};
  scope->arrayData['S' - 'A'].chars = {'w', 'I', 0};
  EXPECT_EQ(Print("PRINT S$", 11.0f, 22.0f), 0);  // lower case has no glyph
  EXPECT_EQ(Print("PRINT S$", 13.0f, 22.0f), 1);
  // A text is cut at 63 characters: the 64th cell lies beyond its end.
  std::string long_text = "PRINT \"" + std::string(70, 'W') + "\"";
  EXPECT_EQ(Print(long_text.c_str(), 10.0f + 2.0f * 62.5f, 22.0f), 1);
  EXPECT_EQ(Print(long_text.c_str(), 10.0f + 2.0f * 63.5f, 22.0f), 0);
}

TEST_F(TextStatementsTest, PrintWithoutAFrameOrWithAnEmptyCellFails) {
  TextFrame none;
  Line print("PRINT \"W\"");
  scope->scratch = 1;
  ExecutePrint(print.tokens, *scope, none, config.glyphSlots);
  EXPECT_EQ(scope->scratch, 0);
  for (const char* text : {"TEXT U, V AT 10, 20 SIZE 0, 4", "TEXT U, V AT 10, 20 SIZE 2, 0"}) {
    Line empty(text);
    ExecuteText(empty.tokens, *scope, frame);
    EXPECT_EQ(Print("PRINT \"W\"", 10.0f, 20.0f), 0) << text;
  }
  // A frame running leftward and downward tests the same cells.
  Line mirrored("TEXT U, V AT 10, 20 SIZE -2, -4");
  ExecuteText(mirrored.tokens, *scope, frame);
  EXPECT_EQ(Print("PRINT \"W\"", 9.0f, 18.0f), 1);
  EXPECT_EQ(scope->mathErrors, 0);
}

TEST_F(TextStatementsTest, MarkTestsItsOwnShape) {
  Line mark("MARK A, B, 0, 0 ► 0, 1 ◄ 1, 1 ◄ 1, 0");
  scope->letters[0] = 0.5f;
  scope->letters[1] = 0.5f;
  ExecuteMark(mark.tokens, *scope);
  EXPECT_EQ(scope->scratch, 1);
  scope->letters[0] = 1.5f;
  ExecuteMark(mark.tokens, *scope);
  EXPECT_EQ(scope->scratch, 0);
}

TEST_F(TextStatementsTest, PixelWritesScriptCoordinatesAndRefusesOffScreen) {
  std::array<std::uint8_t, kGraphicsMemoryBytes> picture{};
  struct Case {
    const char* line;
    int offset;  // -1: refused
    int colour;
  };
  const Case cases[] = {
      {"PIXEL 0, 0 = 5", 63680, 5},       {"PIXEL 319, 199 = 7", 319, 7},
      {"PIXEL 10.9, 0.9 = 300", 63690, 44}, {"PIXEL 1, 1 = 0", 63361, 0},
      {"PIXEL 320, 0 = 5", -1, 0},        {"PIXEL 0, 200 = 5", -1, 0},
      {"PIXEL -1, 0 = 5", -1, 0},         {"PIXEL 0, 1E12 = 5", -1, 0},
      {"PIXEL 65536, 0 = 5", -1, 0},      // no 16-bit wrap back onto the screen
  };
  for (const Case& c : cases) {
    ResetConsole();
    picture.fill(9);
    Line pixel(c.line);
    const bool written = ExecutePixel(pixel.tokens, *scope, picture.data(), config);
    EXPECT_EQ(written, c.offset >= 0) << c.line;
    if (c.offset >= 0) {
      EXPECT_EQ(picture[c.offset], c.colour) << c.line;
      EXPECT_EQ(PendingErrorCode(), -1) << c.line;
      picture[c.offset] = 9;
    } else {
      EXPECT_EQ(PendingErrorCode(), kErrorFailure) << c.line;
      EXPECT_EQ(ErrorReportTexts(config, kErrorFailure), std::vector<std::string>{"Pixel position out of range"});
    }
    EXPECT_EQ(std::count(picture.begin(), picture.end(), 9), kGraphicsMemoryBytes) << c.line;
  }
}

}  // namespace
}  // namespace quendix
