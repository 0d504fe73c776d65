// The file chooser and its list: movement rules, letter jumps, delete, the dialog's name field.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/file_chooser.h"
#include "editor/file_list.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

struct MoveCase {
  const char* what;
  int count;
  FileListView from;
  int key;
  FileListView to;
};

TEST(FileListMovement, FollowsTheRulesOfEachKey) {
  const MoveCase cases[] = {
      {"End of 40", 40, {0, 0}, kKeyEnd, {6, 33}},
      {"End of 10", 10, {0, 3}, kKeyEnd, {0, 9}},
      {"PgUp after End selects the first row", 40, {6, 33}, kKeyPgUp, {6, 0}},
      {"a second PgUp shows the start", 40, {6, 0}, kKeyPgUp, {0, 0}},
      {"PgUp from far down", 100, {50, 0}, kKeyPgUp, {17, 0}},
      {"Down at the end", 40, {6, 33}, kKeyDown, {6, 33}},
      {"Down on the last row scrolls", 40, {0, 33}, kKeyDown, {1, 33}},
      {"Down", 40, {0, 5}, kKeyDown, {0, 6}},
      {"Up on the first row scrolls", 40, {3, 0}, kKeyUp, {2, 0}},
      {"Up at the start", 40, {0, 0}, kKeyUp, {0, 0}},
      {"Home", 40, {6, 20}, kKeyHome, {0, 0}},
      {"PgDn to the last row", 40, {0, 5}, kKeyPgDn, {0, 33}},
      {"PgDn a page on", 100, {0, 33}, kKeyPgDn, {33, 33}},
      {"PgDn to the end", 100, {40, 33}, kKeyPgDn, {66, 33}},
      {"PgDn on a short list", 10, {0, 2}, kKeyPgDn, {0, 9}},
      {"PgDn near the end", 40, {20, 4}, kKeyPgDn, {20, 19}},
  };
  for (const MoveCase& c : cases) {
    FileListView view = c.from;
    MoveFileListView(view, c.key, c.count);
    EXPECT_EQ(view.top, c.to.top) << c.what;
    EXPECT_EQ(view.row, c.to.row) << c.what;
  }
}

TEST(FileListMovement, DeletingMovesTheViewAsTheListDoes) {
  std::vector<std::string> entries = {"A", "B", "C", "D"};
  FileListView view{1, 1};  // C, not the last
  RemoveSelectedEntry(entries, view);
  EXPECT_EQ(entries, (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(view.row, 1);
  view = FileListView{0, 2};  // D, the last
  RemoveSelectedEntry(entries, view);
  EXPECT_EQ(view.row, 1);
  view = FileListView{1, 0};  // B, the last, on the first row
  RemoveSelectedEntry(entries, view);
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(view.row, 0);
}

class FileChooserTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  }
  // 20 names with A, 10 with M, 10 with Z: 40 object files, given in no particular order.
  void WriteFortyFiles() {
    for (char letter : {'Z', 'A', 'M'}) {
      for (int i = 1; i <= (letter == 'A' ? 20 : 10); ++i) {
        WriteHostFile(std::string("WORK/") + letter + (i < 10 ? "0" : "") + std::to_string(i) + ".WBJ", "");
      }
    }
    WriteHostFile("WORK/OTHER.WNM", "");
  }
  // What the list shows at each wait: its first entry and the selected row.
  void ObserveList() {
    ObserveEachWait([this] {
      int selected = -1;
      for (int row = 0; row < 34; ++row) {
        if (AttrAt(63, 7 + row) == 0x7F) selected = row;
      }
      shown.push_back({RowText(7, 63, 70), selected, RowText(41, 63, 71), AttrAt(63, 41)});
    });
  }
  struct Shown {
    std::string top;
    int row;
    std::string question;  // the cells of the delete question, columns 63..71 of row 41
    std::uint8_t questionAttribute;
  };
  std::vector<Shown> shown;
};

TEST_F(FileChooserTest, EndAndPgUpOnFortyFiles) {
  WriteFortyFiles();
  ObserveList();
  HeadlessExtendedKey(kKeyEnd);
  HeadlessExtendedKey(kKeyPgUp);
  HeadlessExtendedKey(kKeyPgUp);
  HeadlessExtendedKey(kKeyEnd);
  HeadlessExtendedKey(kKeyDown);
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(ListFiles("WBJ"), "Z10");
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[1].top, "A07     ");  // End: the 40th file on row 33, top 6
  EXPECT_EQ(shown[1].row, 33);
  EXPECT_EQ(RowText(40, 63, 70), "Z10     ");
  EXPECT_EQ(shown[2].top, "A07     ");  // PgUp: row 0, top 6
  EXPECT_EQ(shown[2].row, 0);
  EXPECT_EQ(shown[3].top, "A01     ");  // PgUp again: the start
  EXPECT_EQ(shown[5].row, 33);          // Down at the end changes nothing
}

TEST_F(FileChooserTest, LettersJumpToTheirFirstFile) {
  WriteFortyFiles();
  ObserveList();
  HeadlessType("m");
  HeadlessType("Q");  // no file begins with Q (and the letter is not PgDn, which shares its code 81)
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(ListFiles("WBJ"), "M01");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].top, "M01     ");
  EXPECT_EQ(shown[1].row, 0);
  EXPECT_EQ(shown[2].top, "M01     ");
}

TEST_F(FileChooserTest, DeleteTakesAVideoFilesVarTwin) {
  for (const char* name : {"CLIP.VDO", "CLIP.VAR", "OTHER.VDO", "OTHER.VAR", "KEEP.VAR"}) WriteHostFile(std::string("WORK/") + name, "x");
  ObserveList();
  HeadlessExtendedKey(kKeyDel);
  HeadlessType("n");  // any other answer keeps the file
  HeadlessExtendedKey(kKeyDel);
  HeadlessType("y");
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(ListFiles("VDO"), "OTHER");
  EXPECT_FALSE(HostFileExists("WORK/CLIP.VDO"));
  EXPECT_FALSE(HostFileExists("WORK/CLIP.VAR"));
  EXPECT_TRUE(HostFileExists("WORK/OTHER.VDO"));
  EXPECT_TRUE(HostFileExists("WORK/OTHER.VAR"));
  EXPECT_TRUE(HostFileExists("WORK/KEEP.VAR"));
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[1].top, "CLIP    ");  // the question is on the screen while the answer is awaited
  EXPECT_EQ(shown[1].question, " Delete ?");
  EXPECT_EQ(shown[1].questionAttribute, 0x4E);
  EXPECT_EQ(shown[2].question, std::string(9, ' '));  // after "n" nine blanks wipe it
  EXPECT_EQ(shown[2].questionAttribute, 0x7A);
  EXPECT_EQ(shown[2].top, "CLIP    ");
  EXPECT_EQ(shown.back().top, "OTHER   ");
}

TEST_F(FileChooserTest, DeletingAnObjectFileLeavesItsVarFile) {
  WriteHostFile("WORK/BALL.WBJ", "x");
  WriteHostFile("WORK/BALL.VAR", "x");
  WriteHostFile("WORK/CUBE.WBJ", "x");
  bool asked = false;
  ObserveEachWait([&] { asked = asked || (RowText(41, 63, 71) == " Delete ?" && AttrAt(63, 41) == 0x4E); });
  HeadlessExtendedKey(kKeyDel);
  HeadlessType("Y");
  HeadlessKey(kKeyEsc);
  EXPECT_EQ(ListFiles("WBJ"), "");
  EXPECT_TRUE(asked);
  EXPECT_FALSE(HostFileExists("WORK/BALL.WBJ"));
  EXPECT_TRUE(HostFileExists("WORK/BALL.VAR"));
}

TEST_F(FileChooserTest, TheTableHoldsTheFirstFiveHundredInByteOrder) {
  for (int i = 501; i >= 1; --i) WriteHostFile("WORK/F" + std::to_string(1000 + i) + ".WBJ", "");
  WriteHostFile("WORK/lower.wbj", "");  // matched ignoring case, listed upper case
  std::vector<std::string> names = MatchingBaseNames("WBJ");
  ASSERT_EQ(names.size(), 500u);
  EXPECT_EQ(names.front(), "F1001");
  EXPECT_EQ(names.back(), "F1500");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  DeleteDosFile("C:\\WORK\\F1001.WBJ");
  EXPECT_EQ(MatchingBaseNames("WBJ").back(), "F1501");
  for (int i = 2; i <= 501; ++i) DeleteDosFile("C:\\WORK\\F" + std::to_string(1000 + i) + ".WBJ");
  EXPECT_EQ(MatchingBaseNames("WBJ"), std::vector<std::string>{"LOWER"});
}

TEST_F(FileChooserTest, NoMatchingFileReturnsAtOnce) {
  EXPECT_EQ(ListFiles("WBJ"), "");
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
}

TEST_F(FileChooserTest, TheDialogReturnsATypedOrPickedNameAndRestoresTheScreen) {
  WriteHostFile("WORK/BALL.WBJ", "");
  auto area = [] {  // what the dialog covers: rows 5..43
    return std::vector<std::uint8_t>(TheDisplay().text.begin() + TextCellOffset(1, 5),
                                     TheDisplay().text.begin() + TextCellOffset(1, 44));
  };
  std::vector<std::uint8_t> before = area();
  std::string dialog;
  ObserveEachWait([&] { dialog = RowText(12, 17, 57); });
  HeadlessType("newname");
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(ChooseFile("Object editor file", "WBJ"), "NEWNAME");  // whether or not a file exists
  EXPECT_NE(dialog.find("C:\\WORK\\NEWNAME"), std::string::npos);
  EXPECT_EQ(area(), before);
  EXPECT_EQ(WindowDepth(), 0);

  HeadlessKey(kKeyEnter);  // the empty name opens the list
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(ChooseFile("Object editor file", "WBJ"), "BALL");

  HeadlessKey(kKeyEnter);  // no animation files: back on the name field
  HeadlessKey(kKeyEsc);
  EXPECT_EQ(ChooseFile("Animation editor file", "WNM"), "");
}

TEST_F(FileChooserTest, DialogLayout) {
  std::string title, path;
  std::uint8_t shade = 0, box = 0, titleAttribute = 0, pathEnd = 0, fieldStart = 0, fieldEnd = 0, afterField = 0;
  ObserveEachWait([&] {
    title = RowText(10, 28, 45);
    path = RowText(12, 25, 40);
    shade = AttrAt(5, 30);
    box = AttrAt(16, 8);
    titleAttribute = AttrAt(28, 10);
    pathEnd = AttrAt(36, 12);
    fieldStart = AttrAt(38, 12);
    fieldEnd = AttrAt(44, 12);
    afterField = AttrAt(45, 12);
  });
  HeadlessKey(kKeyEsc);
  EXPECT_EQ(ChooseFile("Object editor file", "WBJ"), "");
  EXPECT_EQ(title, "Object editor file");  // centred: column 37 - 18 / 2 = 28
  EXPECT_EQ(path.substr(4, 8), "C:\\WORK\\");  // L = 8: column 33 - 4 = 29, the name at 37
  EXPECT_EQ(shade, 0x80);
  EXPECT_EQ(box, 0x7A);
  EXPECT_EQ(titleAttribute, 0x7F);
  EXPECT_EQ(pathEnd, 0x7A);
  EXPECT_EQ(fieldStart, 0x59);  // the name field: 8 cells from column 37, its cursor on the first
  EXPECT_EQ(fieldEnd, 0x59);
  EXPECT_EQ(afterField, 0x7A);
}

}  // namespace
}  // namespace quendix
