// Message boxes, the input prompt, processing times and the error report of every code.
#include <gtest/gtest.h>

#include "core/error_channel.h"
#include "core/error_report_text.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/machine.h"
#include "textui/error_report.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/text_page.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

using MessagesTest = ScreenTest;

// The message row of page level 1, from the box's first text column.
struct Shown {
  std::string text;
  std::uint8_t attribute;
};

// Records the text of each message box shown at level 1 while it waits; install once per test.
std::vector<Shown>& RecordMessages() {
  // The vector is static so that the observer, which captures nothing, can reach it, and so that
  // the returned reference stays valid. Clearing it drops what an earlier test recorded.
  static std::vector<Shown> shown;
  shown.clear();
  ObserveEachWait([] {
    // Columns still showing the page attribute 0x7A are skipped to find the left edge of the box,
    // and the text begins two columns further in. For a box of 40 characters the edge is 32 and
    // the text runs from 34 to 73.
    int first = 2;
    while (first < 76 && AttrAt(first, 41) == 0x7A) ++first;
    std::string row = RowText(41, first + 2, 73);
    shown.push_back({row, AttrAt(first, 41)});
  });
  return shown;
}

TEST_F(MessagesTest, AFortyCharacterBoxAndItsShadow) {
  OpenPage(1);
  DrawClock();
  auto before = TheDisplay().text;
  std::string text(40, 'm');
  ShowNotice(text, 0x1E, 1);
  // The page itself is one entry on the window stack and the notice is the second.
  EXPECT_EQ(WindowDepth(), 2);
  for (int row = 40; row <= 42; ++row) EXPECT_TRUE(RowHasAttribute(row, 32, 75, 0x1E)) << row;
  EXPECT_NE(AttrAt(31, 41), 0x1E);
  // Two blanks on each side make 44 columns out of 40 characters; the right edge stays at column
  // 75 and the left one moves to 32.
  EXPECT_EQ(RowText(41, 32, 75), "  " + text + "  ");
  EXPECT_EQ(RowText(40, 32, 75), std::string(44, ' '));
  // The shadow is shifted by one cell each way: the row below starts at column 33, and the column
  // to the right starts at row 41. The corners it leaves free are checked as well.
  EXPECT_TRUE(RowHasAttribute(43, 33, 75, 0x80));
  EXPECT_NE(AttrAt(32, 43), 0x80);
  for (int row = 41; row <= 43; ++row) EXPECT_EQ(AttrAt(76, row), 0x80) << row;
  EXPECT_NE(AttrAt(76, 40), 0x80);
  EXPECT_EQ(CharAt(76, 41), before[TextCellOffset(76, 41)]) << "the shadow keeps the characters";
  PopWindow();
  // The whole text memory is compared, so the shadow cells, which lie outside the box, must be
  // restored too.
  EXPECT_EQ(TheDisplay().text, before);
}

TEST_F(MessagesTest, ShowMessageReturnsTheKeyAndRestoresThePage) {
  OpenPage(0);
  DrawClock();
  auto before = TheDisplay().text;
  std::string during;
  // The box is already gone when ShowMessage returns, so its row has to be read while it waits for
  // the key.
  ObserveEachWait([&] { during = RowText(40, 48, 74); });
  HeadlessKey('y');
  EXPECT_EQ(ShowMessage("Exit QUENDIX 3D ? (Y/N)", 0x4E, 0), 'y');
  EXPECT_EQ(during, "  Exit QUENDIX 3D ? (Y/N)  ");
  EXPECT_EQ(TheDisplay().text, before);
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(MessagesTest, PromptLineEditsAfterTheText) {
  OpenPage(1);
  DrawClock();
  auto before = TheDisplay().text;
  std::string during;
  std::uint8_t fieldAttr = 0;
  ObserveEachWait([&] {
    during = RowText(41, 54, 75);
    fieldAttr = AttrAt(64, 41);
  });
  std::string input = "ab";
  HeadlessType(";c");
  HeadlessKey(kKeyEnter);
  // L = 8, w = 10: the box spans columns 54..75, the text starts at 56, the field at 64.
  EXPECT_EQ(PromptLine("Search: ", input, 10, 0x1E, 1), kKeyEnter);
  // The typed semicolon arrives as 0xE3. The literal is split in two because c is a hex digit and
  // would otherwise be taken into the escape.
  EXPECT_EQ(input, "ab\xE3" "c");
  // The observer overwrites its copy at each wait, so this is the state before Enter was read.
  // Four characters of the field are used; the eight blanks are its other six cells and the margin
  // of two.
  EXPECT_EQ(during, "  Search: ab\xE3" "c        ");
  EXPECT_EQ(fieldAttr, 0x59);
  EXPECT_EQ(TheDisplay().text, before);
}

TEST_F(MessagesTest, ProcessingTimeWording) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{1, "Processing time 1 second"},     {59, "Processing time 59 seconds"},
               {60, "Processing time 1:00 minute"}, {75, "Processing time 1:15 minute"},
               {125, "Processing time 2:05 minutes"}, {3725, "Processing time 1:02 hour"},
               {7200, "Processing time 2:00 hours"}, {0, "Processing time 0 seconds"}};
  // The leading number decides between singular and plural, so 75 seconds is "1:15 minute" and 0
  // takes the plural. From an hour on the seconds are dropped: 3725 is 1 hour, 2 minutes and 5
  // seconds and reads 1:02.
  for (const Case& c : cases) EXPECT_EQ(ProcessingTimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(MessagesTest, ProcessingTimeShowsTheMemorySizeOnlyWhenThere) {
  OpenPage(1);
  auto& shown = RecordMessages();
  HeadlessKey('a');
  EXPECT_EQ(ReportProcessingTime(75, 0), 'a');
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.substr(0, 27), "Processing time 1:15 minute");
  EXPECT_EQ(shown[0].attribute, 0x1E);
  shown.clear();
  HeadlessKey('a');
  HeadlessKey('b');
  // Each box waits for a key of its own, and the key from the last one is returned.
  EXPECT_EQ(ReportProcessingTime(2, 64000), 'b');
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text.substr(0, 23), "Memory size 64000 bytes");
}

TEST_F(MessagesTest, EveryErrorCodeShowsItsBoxes) {
  config->errors.context = "Part WHEEL";
  config->errors.detail = "Position list overflow";
  struct Case {
    int code;
    int line;
    std::vector<std::string> texts;
    std::uint8_t attribute;
  } cases[] = {
      {16, 0, {"Cannot be continued"}, 0x4E},
      {18, 0, {"Mathematical error"}, 0x4E},
      {19, 0, {"User interrupt"}, 0x4E},
      {20, 0, {"File not found"}, 0x4E},
      {21, 0, {"Out of memory"}, 0x6E},
      {22, 0, {"Video frame error"}, 0x4E},
      {23, 2, {"Part WHEEL", "Mathematical error", "Position list overflow", "Line 3"}, 0x4E},
      {24, -1, {"Part WHEEL", "Position list overflow"}, 0x4E},
      {24, 4, {"Part WHEEL", "Position list overflow", "Line 5"}, 0x4E},
      {25, 4, {"Part WHEEL"}, 0x4E},
      {26, 0, {"Syntax error in object details"}, 0x4E},
      {28, 0, {"Part WHEEL", "String error", "Position list overflow", "Line 1"}, 0x4E},
      {27, 0, {"User interrupt"}, 0x4E},
      {17, 0, {"User interrupt"}, 0x4E},
      {'q', 0, {"User interrupt"}, 0x4E},
  };
  OpenPage(1);
  DrawClock();
  auto before = TheDisplay().text;
  auto& shown = RecordMessages();
  for (const Case& c : cases) {
    shown.clear();
    config->errors.line = static_cast<std::int16_t>(c.line);
    EXPECT_EQ(ErrorReportTexts(*config, c.code), c.texts) << c.code;
    // One distinct key is queued for each box, so the key returned tells how many boxes waited:
    // four boxes give 'd'.
    for (std::size_t i = 0; i < c.texts.size(); ++i) HeadlessKey(static_cast<std::uint8_t>('a' + i));
    EXPECT_EQ(ReportError(*config, c.code), 'a' + static_cast<int>(c.texts.size()) - 1) << c.code;
    ASSERT_EQ(shown.size(), c.texts.size()) << c.code;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(shown[i].text.substr(0, c.texts[i].size()), c.texts[i]) << c.code;
      EXPECT_EQ(shown[i].attribute, c.attribute) << c.code;
    }
    EXPECT_EQ(TheDisplay().text, before) << c.code;
  }
}

TEST_F(MessagesTest, TheFirstRaisedCodeIsReported) {
  RaiseError(config->errors, kErrorFailure, "Pixel position out of range", "", -1);
  RaiseError(config->errors, kErrorScript, "Other", "Detail", 3);
  // The second RaiseError must not overwrite the texts of the first, or the report would pair one
  // error's code with another's words.
  EXPECT_EQ(config->errors.context, "Pixel position out of range");
  OpenPage(1);
  auto& shown = RecordMessages();
  // The blank is meant for the message box. ReadKey has to deliver the raised code ahead of it.
  HeadlessKey(' ');
  int code = ReadKey();
  EXPECT_EQ(code, kErrorFailure);
  ReportError(*config, code);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.substr(0, 27), "Pixel position out of range");
}

}  // namespace
}  // namespace quendix
