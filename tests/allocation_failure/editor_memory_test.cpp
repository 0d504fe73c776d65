// Running out of memory in the script text editor and the part list: "Out of memory", nothing changed.
#include <gtest/gtest.h>

#include <functional>

#include "allocation_failure/failing_allocation.h"
#include "editor/part_list.h"
#include "editor/script_editor_harness.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

constexpr std::uint8_t kCtrlK = 11;

class EditorMemoryTest : public ScriptEditorTest {
 protected:
  void TearDown() override {
    StopFailingAllocations();
    ScriptEditorTest::TearDown();
  }
  // True when some screen showed "Out of memory" in its own colours.
  bool SawOutOfMemory() const {
    for (const ScreenCopy& screen : screens) {
      if (screen.Message(1) == "Out of memory" && screen.Attr(62, 41) == 0x6E) return true;
    }
    return false;
  }
};

// Each case: the lines, the keys that make the allocation of `size` bytes (after skipping `skip`
// of that size) and the lines as they must stay. The key that ran out is followed by Enter, which
// takes the message away, and Esc.
struct MemoryCase {
  const char* what;
  ScriptLines lines;
  std::function<void(EditorMemoryTest&)> keys;
  std::size_t size;
  int skip;
};

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

TEST_F(EditorMemoryTest, AnOperationThatRunsOutLeavesTheLinesAsTheyWere) {
  const std::string a40 = Repeat('a', 40), b60 = Repeat('b', 60), c100 = Repeat('c', 100);
  const MemoryCase cases[] = {
      // (typed lines stay within the 72 cells: a field that scrolls ends its edit, and the line is stored)
      {"storing an edited line", {"A"}, [](EditorMemoryTest& t) { t.Type(Repeat('x', 60)); t.Ext(kKeyDown); }, 62, 0},
      {"a new last line", {"A"}, [](EditorMemoryTest& t) { t.Ext(kKeyDown); t.Type(Repeat('x', 60)); t.Ext(kKeyUp); },
       61, 0},
      {"the second half of a split", {a40 + b60},
       [](EditorMemoryTest& t) { t.Ext(kKeyRight, 40); t.Key(kKeyEnter); }, 61, 0},
      {"a join", {c100, c100}, [](EditorMemoryTest& t) { t.Ext(kKeyEnd); t.Ext(kKeyRight); t.Ext(kKeyDel); }, 201, 0},
      {"the last copy of a block", {Repeat('d', 100), Repeat('e', 110), Repeat('f', 120), "END"},
       [](EditorMemoryTest& t) { t.Ext(kKeyCtrlPgDn, 3); t.Key(kCtrlK); }, 121, 0},
      {"the second replaced line", {Repeat('g', 100), Repeat('g', 100)},
       [](EditorMemoryTest& t) {
         t.Ext(kKeyF4);
         t.Type("g");
         t.Key(kKeyEnter);
         t.Type("h");
         t.Key(kKeyEnter);
       },
       121, 1},  // each rebuilt line grows to 120 characters of room
  };
  for (const MemoryCase& c : cases) {
    NewRun();
    saved = 1;
    ScriptLines lines = c.lines;
    c.keys(*this);
    Key(kKeyEnter);  // the message
    Key(kKeyEsc);
    FailAllocationOfSize(c.size, c.skip);
    Run(lines, kSectionAction);
    EXPECT_EQ(RefusedAllocations(), 1) << c.what;
    EXPECT_TRUE(SawOutOfMemory()) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(saved, 1) << c.what;
  }
}

TEST_F(EditorMemoryTest, RecallThatRunsOutInsertsNothing) {
  WriteHostFile("QUENDIX.TXT", Repeat('r', 100) + "\r\n" + Repeat('s', 120) + "\r\n");
  ScriptLines lines{"A = 1"};
  Ext(kKeyF8);
  Type("y");
  Key(kKeyEnter);
  Key(kKeyEsc);
  FailAllocationOfSize(121, 1);  // the second line, as it grows past 60 characters
  Run(lines, kSectionAction);
  EXPECT_EQ(RefusedAllocations(), 1);
  EXPECT_TRUE(SawOutOfMemory());
  EXPECT_EQ(lines, ScriptLines{"A = 1"});
}

TEST_F(EditorMemoryTest, AnEditorWithoutRoomForItsLinesSaysSoAndChangesNothing) {
  ScriptLines lines{"A = 1"};
  Key(kKeyEnter);  // the message; the editor is gone
  FailAllocationOfSize(100 * sizeof(std::string));
  EXPECT_EQ(Run(lines, kSectionAction), 1);
  EXPECT_EQ(RefusedAllocations(), 1);
  EXPECT_TRUE(SawOutOfMemory());
  EXPECT_EQ(lines, ScriptLines{"A = 1"});
}

TEST_F(EditorMemoryTest, ACopyOfAnEntryThatRunsOutLeavesTheList) {
  std::vector<ObjectPart> parts(2);
  SetFieldText(parts[0].name, "ARM");
  SetFieldText(parts[1].name, "LEG");
  parts[1].lines = NumberedLines(7);
  Ext(kKeyDown);
  Ext(kKeyIns);
  Type("y");
  Key(kKeyEnter);  // the message
  Key(kKeyEsc);
  FailAllocationOfSize(7 * sizeof(std::string));
  EditPartList(parts, kPartListObjectParts, "Object part index", saved, *config);
  PopWindow();
  EXPECT_EQ(RefusedAllocations(), 1);
  EXPECT_TRUE(SawOutOfMemory());
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(std::string(parts[1].name.data()), "LEG");
  EXPECT_EQ(parts[1].lines, NumberedLines(7));
  EXPECT_EQ(saved, 1);
}

}  // namespace
}  // namespace quendix
