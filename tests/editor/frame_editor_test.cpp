// The Video Frame Editor in the scripted-screen harness: its page, the frame details in the
// script text editor, F8 with its checks, its reports and the files the script writes.
#include "editor/frame_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/frame_file.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

class FrameEditorTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetTextMode(*config);
    ObserveEachWait([this] {
      if (TheDisplay().mode != DisplayMode::Text) return;
      for (int row : {40, 41}) {  // message boxes at page levels 0 and 1
        std::string text;
        for (int column = 1; column <= 80; ++column) {
          std::uint8_t attribute = AttrAt(column, row);
          if (attribute == 0x1E || attribute == 0x4E || attribute == 0x6E) text += static_cast<char>(CharAt(column, row));
        }
        std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        std::string message = text.substr(first, text.find_last_not_of(' ') - first + 1);
        if (messages.empty() || messages.back() != message) messages.push_back(message);
      }
    });
  }
  // A frame editor file NAME.WVF in the work directory with these lines.
  void WriteDocument(const std::string& name, const ScriptLines& lines) {
    FrameDocument document = NewFrameDocument(name);
    document.lines = lines;
    ASSERT_TRUE(WriteFrameDocument("C:\\WORK\\" + name + ".WVF", document));
  }
  // Opens NAME from the chooser, presses F8, then the keys after it, and leaves without a question.
  void ExecuteDocument(const std::string& name, const std::vector<std::uint8_t>& afterF8 = {kKeyEnter}) {
    HeadlessType(name);
    HeadlessKey(kKeyEnter);
    HeadlessExtendedKey(kKeyF8);
    for (std::uint8_t key : afterF8) HeadlessKey(key);
    HeadlessKey(kKeyEsc);
    HeadlessType("y");  // "Exit video frame editor ? (Y/N)"
    FrameEditor(*config);
    EXPECT_EQ(HeadlessPendingEvents(), 0u);
  }

  std::vector<std::string> messages;  // every message box seen while a key was awaited, in order
};

TEST_F(FrameEditorTest, PageLayoutAndFunctionKeys) {
  WriteDocument("CLIPS", {"SCREEN 5", "SAVE \"OUT\""});
  std::vector<std::string> rows;
  std::vector<bool> highlighted;
  ObserveEachWait([&] {
    if (!rows.empty() || RowText(6, 11, 28) != "Video Frame Editor") return;
    rows = {RowText(12, 8, 34), RowText(16, 8, 22), RowText(17, 20, 22), RowText(23, 8, 26), RowText(48, 1, 40)};
    highlighted = {AttrAt(11, 6) == 0x7F, AttrAt(9, 23) == 0x7F};
  });
  HeadlessType("clips");
  HeadlessKey(kKeyEnter);
  for (std::uint8_t key : {kKeyF5, kKeyF6, kKeyF7}) HeadlessExtendedKey(key);  // nothing on this screen
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  FrameEditor(*config);

  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "Video editor file: CLIPS   ");
  EXPECT_EQ(rows[1], "Description :  ");
  EXPECT_EQ(rows[2], ":  ");
  EXPECT_EQ(rows[3], "\xB3" "Frame details\xC3\xC4 2 ");
  EXPECT_NE(rows[4].find("F1"), std::string::npos);
  EXPECT_NE(rows[4].find("F2"), std::string::npos);
  EXPECT_NE(rows[4].find("F8"), std::string::npos);
  EXPECT_EQ(rows[4].find("F5"), std::string::npos);
  EXPECT_EQ(highlighted, (std::vector<bool>{true, true}));
  EXPECT_EQ(messages, (std::vector<std::string>{"Exit video frame editor ? (Y/N)"}));
  EXPECT_FALSE(HostFileExists("VIDEO/OUT.VDO"));
  EXPECT_EQ(WindowDepth(), 0);
}

// One faulty line of ten: nothing runs; no lines: nothing to run.
TEST_F(FrameEditorTest, F8ChecksEveryLineFirst) {
  ScriptLines lines;
  for (int i = 0; i < 9; ++i) lines.push_back("SAVE \"OUT" + std::to_string(i) + "\"");
  lines.insert(lines.begin() + 4, "MOVE 1");
  WriteDocument("FAULTY", lines);
  ExecuteDocument("faulty");
  EXPECT_EQ(messages, (std::vector<std::string>{"Syntax Error", "Exit video frame editor ? (Y/N)"}));
  EXPECT_FALSE(HostFileExists("VIDEO/OUT0.VDO"));

  messages.clear();
  WriteDocument("EMPTY", {});
  ExecuteDocument("empty");
  EXPECT_EQ(messages, (std::vector<std::string>{"Nothing to execute", "Exit video frame editor ? (Y/N)"}));
}

// A completed run shows the processing time alone, counted up to the next second.
TEST_F(FrameEditorTest, F8RunsTheScriptAndReportsTheTime) {
  std::int64_t clock_ms = 5000;
  OverrideElapsedTime([&] {
    const std::int64_t now = clock_ms;
    clock_ms += 37500;
    return now;
  });
  WriteDocument("MAKE", {"SCREEN 5", "SAVE \"out\"", "CHART 20 = 1, 2, 3"});
  const std::string file = ReadHostFile("WORK/MAKE.WVF");
  ExecuteDocument("make");
  EXPECT_EQ(messages, (std::vector<std::string>{"Processing time 38 seconds", "Exit video frame editor ? (Y/N)"}));
  EXPECT_TRUE(HostFileExists("VIDEO/OUT.VDO"));
  EXPECT_EQ((*config->colours.colorChart)[60], 1);  // the chart in memory keeps the script's change
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
  EXPECT_EQ(ReadHostFile("WORK/MAKE.WVF"), file) << "running does not change the document, nor its lower case";
}

TEST_F(FrameEditorTest, F8ReportsTheErrorWithItsLine) {
  WriteDocument("BROKEN", {"X = 1", "Y = X / 0", "SAVE \"OUT\""});
  ExecuteDocument("broken", {kKeyEnter, kKeyEnter, kKeyEnter});
  EXPECT_EQ(messages, (std::vector<std::string>{"Maths error", "Divide by zero", "Line 2",
                                                "Exit video frame editor ? (Y/N)"}));
  EXPECT_FALSE(HostFileExists("VIDEO/OUT.VDO"));
}

// A key pressed while the script runs stops it and is reported as an interruption.
TEST_F(FrameEditorTest, AKeyDuringTheRunIsAUserInterrupt) {
  WriteDocument("LONG", {"FOR A = 1 TO 1000000", "  X = A", "SAVE \"OUT\""});
  bool pressed = false;
  ActiveFrontend().pump = [&pressed] {
    if (!pressed && TheDisplay().mode == DisplayMode::Graphics) {
      EnqueueCharacter('q');
      pressed = true;
    }
  };
  ExecuteDocument("long");
  EXPECT_TRUE(pressed);
  EXPECT_EQ(messages, (std::vector<std::string>{"User interrupt", "Exit video frame editor ? (Y/N)"}));
  EXPECT_FALSE(HostFileExists("VIDEO/OUT.VDO"));
}

// COLORCHART runs the colour chart editor on the system chart over the picture.
TEST_F(FrameEditorTest, ColorChartOpensTheChartEditor) {
  WriteDocument("CHARTS", {"COLORCHART K", "CHART K = 5, 6, 7"});
  HeadlessType("charts");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyF8);
  HeadlessExtendedKey(kKeyRight);  // the editor starts on colour 10; one group right is 26
  HeadlessKey(kKeyEnter);
  HeadlessKey(kKeyEnter);  // the processing time
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  FrameEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_EQ((*config->colours.colorChart)[78], 5);
  EXPECT_EQ((*config->colours.colorChart)[80], 7);
}

// Enter on the frame details opens the script text editor; the new line is saved on leaving.
TEST_F(FrameEditorTest, FrameDetailsAreEditedAndSaved) {
  HeadlessType("newclip");
  HeadlessKey(kKeyEnter);  // a name without a file: a new document
  HeadlessKey(kKeyEnter);  // the frame details
  HeadlessType("SCREEN 9");
  HeadlessKey(kKeyEsc);    // out of the script text editor
  HeadlessKey(kKeyEsc);
  HeadlessType("y");       // "Exit video frame editor ? (Y/N)"
  HeadlessType("y");       // "Save NEWCLIP ? (Y/N)"
  FrameEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  FrameDocument document = NewFrameDocument("NEWCLIP");
  ASSERT_EQ(ReadFrameDocument("C:\\WORK\\NEWCLIP.WVF", document).status, DocumentReadStatus::Complete);
  EXPECT_EQ(document.lines, (ScriptLines{"SCREEN 9"}));
}

}  // namespace
}  // namespace quendix
