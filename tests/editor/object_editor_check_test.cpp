// The Object Editor's F5: "No problems" for a document that passes, the check's message otherwise.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "documents/object_file.h"
#include "editor/object_editor.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "textui/key_codes.h"

namespace quendix {
namespace {

// Opens a document file in the Object Editor, presses F5 and compares the boxes that appear with
// the expected message and colour. The tests start from a document that passes, or from an empty
// one, and hand it to the helper, which queues the keys first and then runs the editor to its end.
// The observer fills the result during that run.
class ObjectEditorCheckTest : public ScreenTest {
 protected:
  // Writes BALL.WBJ, opens it, presses F5 and leaves; returns each message box seen at level 1
  // before the exit question, with the attribute of its text.
  std::vector<std::pair<std::string, int>> PressF5On(const ObjectDocument& document) {
    EXPECT_TRUE(WriteObjectDocument("C:\\WORK\\BALL.WBJ", document));
    std::vector<std::pair<std::string, int>> boxes;
    ObserveEachWait([&] {
      std::string text;
      int attribute = 0;
      for (int column = 1; column <= 80; ++column) {
        // Cells in other colours belong to the page behind the box.
        if (AttrAt(column, 41) != 0x1E && AttrAt(column, 41) != 0x4E) continue;
        attribute = AttrAt(column, 41);
        text += static_cast<char>(CharAt(column, 41));
      }
      std::size_t first = text.find_first_not_of(' ');
      // A wait without a box leaves nothing but blanks here and is skipped.
      if (first == std::string::npos) return;
      std::string message = text.substr(first, text.find_last_not_of(' ') - first + 1);
      // Esc brings up this question on the same row, so without the test it would count as a
      // second result.
      if (message != "Exit object editor ? (Y/N)") boxes.emplace_back(message, attribute);
    });
    HeadlessType("ball");
    HeadlessKey(kKeyEnter);
    HeadlessExtendedKey(kKeyF5);
    HeadlessKey(' ');  // ends the message
    HeadlessKey(kKeyEsc);
    HeadlessType("y");
    ObjectEditor(*config);
    EXPECT_EQ(HeadlessPendingEvents(), 0u);
    return boxes;
  }
  // Fills all four sections, so that F5 passes and a test can spoil the document by adding lines.
  static ObjectDocument Ball() {
    ObjectDocument document = NewObjectDocument("BALL", ColorChart{});
    ObjectPart part;
    SetFieldText(part.name, "SHELL");
    part.lines = {"DRAW U = 0 TO 1", "  DRAW V = 0 TO 2\xE3", "    DISTANCE U, V = 10"};
    document.parts.push_back(part);
    document.actionLines = {"COLOR 20", "COMPILE"};
    document.cameraLines = {"POSITION 0, 0, -100", "FOCUS 200"};
    document.lightLines = {"LIGHT CAMERA"};
    return document;
  }
};

TEST_F(ObjectEditorCheckTest, F5ShowsNoProblemsForACorrectDocument) {
  auto boxes = PressF5On(Ball());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "No problems");
  EXPECT_EQ(boxes[0].second, 0x1E);
}

TEST_F(ObjectEditorCheckTest, F5ShowsTheMessageOfTheFailedCheckAlone) {
  ObjectDocument ball = Ball();
  ball.parts[0].lines.push_back("PLOT 1, 2");
  // Lines were added to the part and to the light details, yet the light details are the one
  // named.
  ball.lightLines.push_back("LIGHT CAMERA, 1");
  auto boxes = PressF5On(ball);
  ASSERT_EQ(boxes.size(), 1u);  // no "No problems" after it
  EXPECT_EQ(boxes[0].first, "Syntax error in light details");
  EXPECT_EQ(boxes[0].second, 0x4E);
}

TEST_F(ObjectEditorCheckTest, F5OnANewDocumentSaysItHasNoParts) {
  auto boxes = PressF5On(NewObjectDocument("BALL", ColorChart{}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "No object parts");
}

}  // namespace
}  // namespace quendix
