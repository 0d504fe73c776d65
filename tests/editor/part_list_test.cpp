// The part list with real key sequences: new entries and separators, opening, moving, copying, deleting.
#include <gtest/gtest.h>

#include <functional>

#include "editor/part_list.h"
#include "editor/script_editor_harness.h"
#include "frontends/headless/headless_frontend.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

// A separator is an ordinary ObjectPart with this name and no lines, so the tests recognise one by
// comparing names.
const std::string kSeparator = "\xC4\xC4\xC4";

ObjectPart Part(const std::string& name, ScriptLines lines = {}) {
  ObjectPart part;
  SetFieldText(part.name, name);
  part.lines = std::move(lines);
  return part;
}

// Part number i gets i lines, so P3 carries three lines. The line count therefore shows whether a
// part's text stayed with its name after a move or a copy.
std::vector<ObjectPart> Parts(int n) {
  std::vector<ObjectPart> parts;
  for (int i = 1; i <= n; ++i) parts.push_back(Part("P" + std::to_string(i), NumberedLines(i)));
  return parts;
}

std::vector<std::string> Names(const std::vector<ObjectPart>& parts) {
  std::vector<std::string> names;
  for (const ObjectPart& part : parts) names.emplace_back(part.name.data());
  return names;
}

class PartListTest : public ScriptEditorTest {
 protected:
  // Queue every key before calling this, since EditPartList runs the whole session on the queued
  // events. It returns with the list's page still open, which is why the depth is checked before
  // PopWindow. The event check then catches a session that ended earlier than the test expected.
  int RunList(std::vector<ObjectPart>& parts, PartListMode mode = kPartListObjectParts) {
    int n = EditPartList(parts, mode, mode == kPartListObjectParts ? "Object part index" : "Object index", saved,
                         *config);
    EXPECT_EQ(WindowDepth(), 1);  // the list's page, for the caller to close
    PopWindow();
    EXPECT_EQ(HeadlessPendingEvents(), 0u) << "keys were left over";
    EXPECT_EQ(n, static_cast<int>(parts.size()));
    return n;
  }
  // The selection as the screen shows it: the row of the arrow at column 10, from 0.
  static int ArrowRow(const ScreenCopy& screen) {
    // Entry 0 stands on screen row 10, so an arrow on row 39 gives 29, the last place in a list of
    // 30. The result is -1 if no row shows the two arrow characters.
    for (int row = 10; row <= 40; ++row) {
      if (screen.Char(10, row) == 0xC4 && screen.Char(11, row) == 0x10) return row - 10;
    }
    return -1;
  }
};

TEST_F(PartListTest, ANewNameOpensTheEditorAndTheEntryKeepsItsLines) {
  std::vector<ObjectPart> parts;
  // Next() is called while the keys are being queued and gives a mark. At() turns the mark into
  // the screen of that moment, so it is used only after RunList has played the keys.
  std::size_t emptyList = Next();
  Type("wheel");
  Key(kKeyEnter);
  std::size_t editor = Next();
  Ext(kKeyDown);  // from the header row to the first line
  Type("PLOT 1, 2, 3");
  Key(kKeyEsc);
  std::size_t back = Next();
  // The Esc before this one closed the editor and returned to the list; this one leaves the list.
  Key(kKeyEsc);
  RunList(parts);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(Names(parts), std::vector<std::string>{"WHEEL"});
  EXPECT_EQ(parts[0].lines, ScriptLines{"PLOT 1, 2, 3"});
  // Changing the list clears saved, while a session that changes nothing leaves it at 1, as the
  // full list test expects.
  EXPECT_EQ(saved, 0);

  // Row takes the row first and then the first and last column, both inclusive: columns 12 to 28
  // hold the 17 characters of the title. Attr takes the column first and then the row.
  EXPECT_EQ(At(emptyList).Row(7, 12, 28), "Object part index");
  EXPECT_EQ(At(emptyList).Attr(12, 7), 0x7F);
  EXPECT_EQ(At(emptyList).Row(10, 10, 11), "\xC4\x10");
  EXPECT_EQ(At(emptyList).Row(50, 1, 33), "\x18\x19 <Enter>-Select <Ctrl \x18\x19>-Move ");
  EXPECT_EQ(At(editor).Row(8, 13, 31), "Object part details");
  EXPECT_EQ(At(editor).Attr(13, 8), 0x7F);
  EXPECT_EQ(At(editor).Row(10, 6, 16), "Part: WHEEL");
  // The number at column 7 is the entry's line count, not its position: one line was typed into
  // WHEEL, and a separator shows 0.
  EXPECT_EQ(At(back).Row(10, 7, 16), "1  \xC4\x10WHEEL");
  EXPECT_EQ(At(back).Row(8, 13, 31), std::string(19, ' '));  // page 3 is gone
  EXPECT_EQ(At(back).Row(50, 1, 2), "\x18\x19");  // the list's hints again
}

TEST_F(PartListTest, AnEmptyNameMakesASeparatorThatOpensNothing) {
  std::vector<ObjectPart> parts = Parts(1);
  Ext(kKeyDown);
  Key(kKeyEnter);  // no name: a separator
  std::size_t onSeparator = Next();
  Key(kKeyEnter);  // opens nothing
  std::size_t after = Next();
  Key(kKeyEsc);
  RunList(parts);
  EXPECT_EQ(Names(parts), (std::vector<std::string>{"P1", kSeparator}));
  EXPECT_TRUE(parts[1].lines.empty());
  EXPECT_EQ(ArrowRow(At(onSeparator)), 1);
  EXPECT_EQ(At(onSeparator).Row(11, 7, 14), "0  \xC4\x10" + kSeparator);
  // The title row of the editor page is the same before and after the second Enter, so no page was
  // opened over it.
  EXPECT_EQ(At(after).Row(8, 13, 31), At(onSeparator).Row(8, 13, 31));  // no page 3
  EXPECT_EQ(ArrowRow(At(after)), 1);
}

TEST_F(PartListTest, AFullListHasNoEmptyRow) {
  std::vector<ObjectPart> parts = Parts(30);
  // With fewer entries End goes to the empty row after the last one; with 30 there is no such row,
  // so it stops on P30 at index 29.
  Ext(kKeyEnd);
  std::size_t atEnd = Next();
  Ext(kKeyIns);  // a copy would not fit: no question
  Ext(kKeyDown);
  std::size_t after = Next();
  Key(kKeyEsc);
  RunList(parts);
  EXPECT_EQ(parts.size(), 30u);
  EXPECT_EQ(ArrowRow(At(atEnd)), 29);
  EXPECT_EQ(At(atEnd).Row(39, 7, 14), "30 \xC4\x10P30");
  EXPECT_EQ(ArrowRow(At(after)), 29);
  EXPECT_EQ(At(after).Message(2), "");
  EXPECT_EQ(saved, 1);
}

TEST_F(PartListTest, InsAsksAndInsertsACompleteCopyAboveTheEntry) {
  std::vector<ObjectPart> parts = Parts(3);
  Ext(kKeyDown);
  Ext(kKeyIns);
  std::size_t question = Next();
  // The refused question must leave the list as it was. Only the second Ins adds an entry, so the
  // result has four names and not five.
  Type("n");
  Ext(kKeyIns);
  Type("y");
  std::size_t after = Next();
  Key(kKeyEsc);
  RunList(parts);
  EXPECT_EQ(At(question).Message(2), "Copy P2 ? (Y/N)");
  EXPECT_EQ(At(question).Attr(66, 42), 0x1E);
  EXPECT_EQ(Names(parts), (std::vector<std::string>{"P1", "P2", "P2", "P3"}));
  EXPECT_EQ(parts[1].lines, NumberedLines(2));
  EXPECT_EQ(parts[2].lines, NumberedLines(2));
  // The copy takes index 1 and pushes the original down to 2, so the selection keeps its index and
  // now stands on the copy.
  EXPECT_EQ(ArrowRow(At(after)), 1);
  EXPECT_EQ(saved, 0);
}

TEST_F(PartListTest, DeletingTheLastEntryLeavesTheSelectionOnTheEmptyRow) {
  std::vector<ObjectPart> parts = Parts(2);
  // PgDn goes to the empty row at index 2, and Up steps back to P2 at index 1. Once P2 is deleted,
  // index 1 is itself the empty row.
  Ext(kKeyPgDn);
  Ext(kKeyUp);
  Ext(kKeyDel);
  std::size_t question = Next();
  Type("Y");
  std::size_t after = Next();
  Ext(kKeyDel);  // on the empty row: nothing
  Key(kKeyEsc);
  RunList(parts);
  EXPECT_EQ(At(question).Message(2), "Delete P2 ? (Y/N)");
  EXPECT_EQ(At(question).Attr(66, 42), 0x4E);
  EXPECT_EQ(Names(parts), std::vector<std::string>{"P1"});
  EXPECT_EQ(ArrowRow(At(after)), 1);
  EXPECT_EQ(At(after).Row(11, 12, 13), "  ");  // the deleted name is wiped
  EXPECT_EQ(At(after).Attr(12, 11), 0xDB);     // the name field of the empty row
}

TEST_F(PartListTest, EntriesMoveWithCtrlArrows) {
  struct MoveCase {
    const char* what;
    std::function<void()> keys;
    std::vector<std::string> names;
    int selection;
  };
  // The selection travels with the moved entry: two Ctrl-Down take P1 from index 0 to 2. In the
  // third case End reaches the empty row at index 3 and Up returns to P3, which cannot go lower.
  const MoveCase cases[] = {
      {"Ctrl-Right as Ctrl-Down", [&] { Ext(kKeyCtrlRight); }, {"P2", "P1", "P3"}, 1},
      {"Ctrl-Down twice", [&] { Ext(kKeyCtrlDown, 2); }, {"P2", "P3", "P1"}, 2},
      {"the last one stays", [&] { Ext(kKeyEnd); Ext(kKeyUp); Ext(kKeyCtrlRight); }, {"P1", "P2", "P3"}, 2},
      {"Ctrl-Left as Ctrl-Up", [&] { Ext(kKeyDown, 2); Ext(kKeyCtrlLeft); }, {"P1", "P3", "P2"}, 1},
      {"the first one stays", [&] { Ext(kKeyCtrlUp); }, {"P1", "P2", "P3"}, 0},
  };
  for (const MoveCase& c : cases) {
    NewRun();
    // RunList passes saved on to the list, which may have cleared it in the case before, so each
    // case sets it again.
    saved = 1;
    std::vector<ObjectPart> parts = Parts(3);
    c.keys();
    std::size_t after = Next();
    Key(kKeyEsc);
    RunList(parts);
    EXPECT_EQ(Names(parts), c.names) << c.what;
    EXPECT_EQ(ArrowRow(At(after)), c.selection) << c.what;
    // The digit in the name equals the number of lines the part was made with, so this fails if a
    // move swaps names without their lines.
    for (const ObjectPart& part : parts) EXPECT_EQ(part.lines.size(), static_cast<std::size_t>(part.name[1] - '0'));
    // With three entries, P1 and P2 in the first two places mean the order is unchanged, and only
    // then may saved still be 1.
    EXPECT_EQ(saved, c.names[0] == "P1" && c.names[1] == "P2" ? 1 : 0) << c.what;
  }
}

TEST_F(PartListTest, HomeEndAndTheArrowsMoveTheSelection) {
  std::vector<ObjectPart> parts = Parts(4);
  // Each step starts where the one before it ended. The four entries have indexes 0 to 3, so 4 is
  // the empty row, and Down there or Up at 0 changes nothing.
  const std::pair<std::uint8_t, int> steps[] = {
      {kKeyDown, 1}, {kKeyEnd, 4}, {kKeyDown, 4}, {kKeyUp, 3}, {kKeyHome, 0}, {kKeyUp, 0}, {kKeyPgDn, 4}, {kKeyPgUp, 0},
  };
  std::vector<std::size_t> marks;
  for (const auto& [key, selection] : steps) {
    Ext(key);
    marks.push_back(Next());
  }
  Key(kKeyEsc);
  RunList(parts);
  for (std::size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(ArrowRow(At(marks[i])), steps[i].second) << i;
}

TEST_F(PartListTest, TheCountTurnsBrightWhileCtrlIsHeld) {
  std::vector<ObjectPart> parts = Parts(2);
  std::size_t before = Next();
  HeadlessCtrl(true);
  // HeadlessCtrl is called directly and not through the fixture's own key helpers, so queued is
  // advanced by hand to keep the marks from Next() in step with the events.
  ++queued;
  std::size_t held = Next();
  HeadlessCtrl(false);
  ++queued;
  std::size_t released = Next();
  Key(kKeyEsc);
  RunList(parts);
  EXPECT_EQ(At(before).Attr(7, 10), 0x7A);
  EXPECT_EQ(At(held).Attr(7, 10), 0x7F);
  EXPECT_EQ(At(held).Attr(10, 10), 0x7A);  // the arrow keeps its colour
  EXPECT_EQ(At(released).Attr(7, 10), 0x7A);
}

TEST_F(PartListTest, EnterOpensAnEntryWhoseHeaderRenamesIt) {
  std::vector<ObjectPart> parts = Parts(2);
  Ext(kKeyDown);
  Key(kKeyEnter);
  std::size_t editor = Next();
  // The typed letter is added after the existing name and stored as a capital, which turns P2 into
  // P2X.
  Type("x");  // the name, on the header row
  Ext(kKeyDown, 3);  // past L1 and L2 to the row after the last line
  Type("Z = 1");
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunList(parts);
  EXPECT_EQ(At(editor).Row(10, 6, 13), "Part: P2");
  EXPECT_EQ(At(editor).Row(11, 6, 7), "L1");
  EXPECT_EQ(Names(parts), (std::vector<std::string>{"P1", "P2X"}));
  EXPECT_EQ(parts[1].lines, (ScriptLines{"L1", "L2", "Z = 1"}));
}

TEST_F(PartListTest, AnimationObjectsTakeFileNames) {
  std::vector<ObjectPart> parts;
  // In this mode the hyphen is dropped and the letters become capitals, so robot-9 is stored as
  // ROBOT9.
  Type("robot-9");
  Key(kKeyEnter);
  std::size_t editor = Next();
  Key(kKeyEsc);
  std::size_t back = Next();
  Key(kKeyEsc);
  RunList(parts, kPartListAnimationObjects);
  EXPECT_EQ(Names(parts), std::vector<std::string>{"ROBOT9"});
  // The mode also changes the editor's wording: the title and the header label differ from those
  // of an object part.
  EXPECT_EQ(At(editor).Row(8, 13, 26), "Action details");
  EXPECT_EQ(At(editor).Row(10, 6, 19), "Object: ROBOT9");
  EXPECT_EQ(At(back).Row(10, 7, 19), "0  \xC4\x10ROBOT9  ");
  EXPECT_EQ(At(back).Row(7, 12, 23), "Object index");
}

}  // namespace
}  // namespace quendix
