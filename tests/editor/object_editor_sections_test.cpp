// The Object Editor's four sections: the part list and the script text editor, from key to file.
#include <gtest/gtest.h>

#include "documents/object_file.h"
#include "editor/object_editor.h"
#include "editor/script_editor_harness.h"
#include "frontends/headless/headless_frontend.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

using ObjectEditorSectionsTest = ScriptEditorTest;

// Writes text into the sections of the Object Editor by keys and compares the result with the
// saved file, and in the first test with the screens too. All keys are queued before the editor
// runs. While queuing, Next() gives the number of a coming screen, and after the run At() looks at
// the screen under that number, so the place of each Next() between the keys decides which screen
// is checked. The file is read back last, to show that the text reached the disk.
TEST_F(ObjectEditorSectionsTest, EverySectionIsWrittenInItsEditorAndSaved) {
  Type("robot");
  Key(kKeyEnter);  // a new document; "Object details" is selected
  Key(kKeyEnter);
  std::size_t list = Next();
  Type("arm");
  Key(kKeyEnter);
  std::size_t part = Next();
  // The part editor needs Down before the script is typed, while the other three sections take
  // text at once.
  Ext(kKeyDown);
  Type("PLOT 1, 2, 3");
  Key(kKeyEsc);  // the editor
  Key(kKeyEsc);  // the list
  std::size_t afterList = Next();
  Ext(kKeyDown);
  Key(kKeyEnter);
  std::size_t action = Next();
  Type("COMPILE");
  Key(kKeyEsc);
  Ext(kKeyDown);
  Key(kKeyEnter);
  std::size_t camera = Next();
  Type("FOCUS 2");
  Key(kKeyEnter);
  Type("POSITION 0, 0, -5");
  Key(kKeyEsc);
  Ext(kKeyDown);
  Key(kKeyEnter);
  std::size_t light = Next();
  Type("LIGHT CAMERA");
  Key(kKeyEsc);
  std::size_t counts = Next();
  Key(kKeyEsc);
  Type("y");  // exit
  Type("y");  // save
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_EQ(WindowDepth(), 0);

  EXPECT_EQ(At(list).Row(7, 12, 28), "Object part index");
  EXPECT_EQ(At(part).Row(8, 13, 31), "Object part details");
  EXPECT_EQ(At(part).Row(10, 6, 14), "Part: ARM");
  EXPECT_EQ(At(afterList).Row(23, 8, 28), "\xB3Object details\xC3\xC4 1  ");
  EXPECT_EQ(At(afterList).Row(6, 11, 23), "Object Editor");
  EXPECT_EQ(At(afterList).Row(7, 12, 28), std::string(17, ' '));  // the list's page is closed
  for (auto [index, title] : {std::pair{action, "Action details"}, std::pair{camera, "Camera details"},
                              std::pair{light, "Light details"}}) {
    // The last column follows from the title: "Light details" has 13 characters, so columns 12 to
    // 24 are read.
    std::string shown = At(index).Row(7, 12, 11 + static_cast<int>(std::string(title).size()));
    EXPECT_EQ(shown, title);
    EXPECT_EQ(At(index).Attr(12, 7), 0x7F);
    EXPECT_EQ(At(index).Row(7, 64, 69), "line 1");
    EXPECT_EQ(At(index).Attr(5, 9), 0xDB);  // the first line's field, on page 2
  }
  // The literal is split because a hexadecimal escape takes in every hex digit after it, and the A
  // of Action, like the C of Camera below, is one.
  EXPECT_EQ(At(counts).Row(28, 8, 28), "\xB3" "Action details\xC3\xC4 1  ");
  EXPECT_EQ(At(counts).Row(33, 8, 28), "\xB3" "Camera details\xC3\xC4 2  ");
  EXPECT_EQ(At(counts).Row(38, 8, 27), "\xB3Light details\xC3\xC4 1  ");

  ObjectDocument file = NewObjectDocument("ROBOT", ColorChart{});
  ASSERT_EQ(ReadObjectDocument("C:\\WORK\\ROBOT.WBJ", file).status, DocumentReadStatus::Complete);
  ASSERT_EQ(file.parts.size(), 1u);
  EXPECT_EQ(std::string(file.parts[0].name.data()), "ARM");
  EXPECT_EQ(file.parts[0].lines, ScriptLines{"PLOT 1, 2, 3"});
  EXPECT_EQ(file.actionLines, ScriptLines{"COMPILE"});
  EXPECT_EQ(file.cameraLines, (ScriptLines{"FOCUS 2", "POSITION 0, 0, -5"}));
  EXPECT_EQ(file.lightLines, ScriptLines{"LIGHT CAMERA"});
}

TEST_F(ObjectEditorSectionsTest, CameraAndLightDetailsHoldThirtyLinesAndActionDetailsAHundred) {
  std::string clip;
  for (int i = 1; i <= 40; ++i) clip += "X = " + std::to_string(i) + "\r\n";
  WriteHostFile("QUENDIX.TXT", clip);
  Type("robot");
  Key(kKeyEnter);
  for (int section = 0; section < 3; ++section) {
    // Down comes first, so the loop passes over Object details and visits the action, camera and
    // light details.
    Ext(kKeyDown);
    Key(kKeyEnter);
    Ext(kKeyF8);  // on the row after the last line, which becomes an empty line first
    Type("y");
    Key(kKeyEsc);
  }
  Key(kKeyEsc);
  Type("y");
  Type("y");
  ObjectEditor(*config);
  ObjectDocument file = NewObjectDocument("ROBOT", ColorChart{});
  ASSERT_EQ(ReadObjectDocument("C:\\WORK\\ROBOT.WBJ", file).status, DocumentReadStatus::Complete);
  EXPECT_EQ(file.actionLines.size(), 40u);
  // The empty line counts towards the limit while pasting but is not in the file: 30 - 1 = 29
  // lines fit. The action details take 40 + 1 = 41, below their hundred, and keep all 40.
  EXPECT_EQ(file.cameraLines.size(), 29u);
  EXPECT_EQ(file.lightLines.size(), 29u);
  EXPECT_EQ(file.cameraLines.back(), "X = 29");
}

}  // namespace
}  // namespace quendix
