// The main menu: its layout, the selection rules, the function-key line and the exit request.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "shell/main_menu.h"
#include "shell/program_start.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

class MainMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetUpTextScreen(*config);
  }

  // Runs the menu until the key script is used up; the exit code when the program ended, else -1.
  int RunMenu() {
    // MainMenu does not return by itself here: either a wait with no key left throws, and the
    // screen stays as it was for the test to inspect, or the exit request throws with its code.
    try {
      MainMenu(*config);
    } catch (const HeadlessInputExhausted&) {
      return -1;
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    // -2 marks a plain return, which no test expects.
    return -2;
  }
};

constexpr const char* kNames[] = {"Object Editor", "Animation Editor", "Video Frame Editor",
                                  "Video Playback", "Configuration", "Exit Program"};

// The item whose name is highlighted, 0 for none.
int HighlightedItem() {
  int found = 0;
  for (int k = 1; k <= 6; ++k) {
    // Items are 4 rows apart: item 1 on row 13, item 6 on row 33.
    int row = 13 + 4 * (k - 1);
    // Both the name at column 11 and the number at column 7 must be lit. A second lit item gives
    // -1, so two highlights at once cannot pass as one.
    if (AttrAt(11, row) == 0x7F && AttrAt(7, row) == 0x7F) found = found == 0 ? k : -1;
  }
  return found;
}

TEST_F(MainMenuTest, TheMenuLayout) {
  // With no key queued the menu draws itself and stops at its first wait.
  EXPECT_EQ(RunMenu(), -1);
  EXPECT_EQ(RowText(5, 10, 18), "Main Menu");
  EXPECT_EQ(AttrAt(10, 5), 0x7F);
  // 0xDA and 0xD9 are the upper left and lower right frame corners of code page 437, so the menu
  // frame spans columns 1 to 76 and rows 5 to 43.
  EXPECT_EQ(CharAt(1, 5), 0xDA);
  EXPECT_EQ(CharAt(76, 43), 0xD9);
  EXPECT_EQ(AttrAt(40, 30), 0x7A);
  for (int k = 1; k <= 6; ++k) {
    int r = 13 + 4 * (k - 1);
    EXPECT_EQ(RowText(r - 1, 6, 8), "\xDA\xC4\xBF");
    EXPECT_EQ(RowText(r, 6, 9), std::string("\xB3") + char('0' + k) + "\xC3\xC4");
    EXPECT_EQ(RowText(r + 1, 6, 8), "\xC0\xC4\xD9");
    EXPECT_EQ(FindOnRow(r, kNames[k - 1]), 11);
    EXPECT_EQ(AttrAt(6, r), 0x7A);
    EXPECT_EQ(AttrAt(8, r), 0x7A);
  }
  EXPECT_EQ(HighlightedItem(), 1);
  EXPECT_EQ(RowText(48, 1, 9), " F1-Help ");
  EXPECT_EQ(AttrAt(4, 48), 0x03);
  EXPECT_EQ(FindOnRow(50, "<Enter>-Select <Esc>-Exit"), 4);
  EXPECT_EQ(RowText(2, 51, 77), " 9:05:07 am Wed  3 Mar 2027");
  // The menu itself does not count as an open window, so its messages appear at level 0, on row
  // 40.
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(MainMenuTest, DownSevenTimesReachesTheFunctionKeyLine) {
  std::vector<int> items;
  std::vector<std::uint8_t> helpAttrs;
  ObserveEachWait([&] {
    items.push_back(HighlightedItem());
    helpAttrs.push_back(AttrAt(4, 48));
  });
  for (int i = 0; i < 7; ++i) HeadlessExtendedKey(kKeyDown);
  HeadlessExtendedKey(kKeyUp);
  EXPECT_EQ(RunMenu(), -1);
  // One observation per key, and the last one once the script ran out.
  ASSERT_EQ(items.size(), 9u);
  // Five Downs go from item 1 to 6, the sixth leaves the items for the function-key line, where
  // none is lit, and the seventh changes nothing. One Up returns to item 6.
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 0, 0, 6}), items);
  EXPECT_EQ(helpAttrs[6], 0x0F);
  EXPECT_EQ(helpAttrs[7], 0x0F) << "Down on the line stays there";
  EXPECT_EQ(helpAttrs[8], 0x03);
  EXPECT_EQ(TheMainMenuState().selection, 6);
}

TEST_F(MainMenuTest, HomeEndAndTheirLetters) {
  std::vector<int> items;
  ObserveEachWait([&] { items.push_back(HighlightedItem()); });
  HeadlessExtendedKey(kKeyEnd);
  HeadlessExtendedKey(kKeyHome);
  HeadlessExtendedKey(kKeyPgDn);
  HeadlessExtendedKey(kKeyPgUp);
  // P, H and O are the codes 0x50, 0x48 and 0x4F, the scan codes of Down, Up and End, and the menu
  // treats the plain letters like those keys.
  HeadlessType("PPHO");
  EXPECT_EQ(RunMenu(), -1);
  EXPECT_EQ((std::vector<int>{1, 0, 1, 0, 1, 2, 3, 2, 0}), items);
}

TEST_F(MainMenuTest, EscAsksTheExitQuestionAndYesEnds) {
  std::string question;
  std::uint8_t attribute = 0;
  ObserveEachWait([&] {
    question = RowText(40, 48, 74);
    attribute = AttrAt(50, 40);
  });
  HeadlessKey(kKeyEsc);
  HeadlessKey('y');
  // The yes ends the program through a ProgramExit exception with code 0, which RunMenu returns.
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(question, "  Exit QUENDIX 3D ? (Y/N)  ");
  EXPECT_EQ(attribute, 0x4E);
}

TEST_F(MainMenuTest, TheExitItemWithEnter) {
  for (int i = 0; i < 5; ++i) HeadlessExtendedKey(kKeyDown);
  HeadlessKey(kKeyEnter);
  // The second Enter answers the exit question, where Enter counts as yes.
  HeadlessKey(kKeyEnter);
  EXPECT_EQ(RunMenu(), 0);
}

TEST_F(MainMenuTest, AnyOtherAnswerReturnsWithTheSameItem) {
  std::vector<int> items;
  ObserveEachWait([&] { items.push_back(HighlightedItem()); });
  HeadlessExtendedKey(kKeyDown);
  HeadlessExtendedKey(kKeyDown);
  HeadlessKey(kKeyEsc);
  HeadlessKey(kKeyEsc);
  // A digit starts its item without moving the selection, so after the refused exit item 3 is
  // still lit, not 6.
  HeadlessKey('6');
  HeadlessKey('x');
  EXPECT_EQ(RunMenu(), -1);
  EXPECT_EQ(items.back(), 3);
  EXPECT_EQ(RowText(40, 48, 74), std::string(27, ' ')) << "the question is gone";
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(MainMenuTest, WithPromptOnExitOffEscEndsAtOnce) {
  SetFieldText(config->settings[kSettingPromptOnExit], "N");
  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  HeadlessKey(kKeyEsc);
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  // The exit goes back to the start directory; the menu was run from C:\WORK.
  EXPECT_EQ(CurrentDirectory(), "C:\\");
}

TEST_F(MainMenuTest, EnterOnTheFunctionKeyLineIsF1AndItemsReturn) {
  std::vector<int> items;
  std::set<std::string> pages;
  ObserveEachWait([&] {
    items.push_back(HighlightedItem());
    // Pages have their title on row 6, one below the menu's own title on row 5, so the menu is not
    // collected.
    if (AttrAt(11, 6) == 0x7F) pages.insert(RowText(6, 11, 26));
  });
  HeadlessExtendedKey(kKeyEnd);
  HeadlessExtendedKey(kKeyRight);
  HeadlessKey(kKeyEnter);            // F1: the help viewer, here without its files
  HeadlessKey(' ');                  // "Help not available"
  HeadlessExtendedKey(kKeyHome);
  HeadlessType("5");                 // the Configuration screen; 1 to 4 are tested with their screens
  HeadlessKey(kKeyEsc);
  HeadlessType("y");                 // "Exit configuration ? (Y/N)"
  HeadlessExtendedKey(kKeyF1);
  HeadlessKey(' ');
  EXPECT_EQ(RunMenu(), -1);
  // The zeros are waits at which no item is lit: on the function-key line, in the help viewer and
  // in the Configuration screen. Each 1 is the menu with item 1 selected.
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1}), items);
  EXPECT_EQ((std::set<std::string>{"Help information", "Configuration\xC4\xC4\xC4"}), pages) << "the titles on the frame line";
  EXPECT_EQ(WindowDepth(), 0);
}

// Items 3 and 4 open the choosers of their screens, in the work and the video directory.
TEST_F(MainMenuTest, ItemsThreeAndFourOpenTheirChoosers) {
  const std::vector<std::pair<std::string, std::string>> choosers = {{"Video frame editor file", "C:\\WORK\\"},
                                                                     {"Playback Video File", "C:\\VIDEO\\"}};
  std::vector<std::string> seen;  // the title and the path line of each chooser, once
  std::vector<int> selected;      // the item highlighted when the menu is back
  ObserveEachWait([&] {
    for (const auto& [title, directory] : choosers) {
      // A chooser may wait more than once; comparing with the last title seen keeps one entry for
      // each opening. FindOnRow gives 0 for a text that is not there.
      if (FindOnRow(10, title) == 0 || (!seen.empty() && seen.back().starts_with(title))) continue;
      seen.push_back(title + "|" + (RowText(12).find(directory) != std::string::npos ? directory : "?"));
    }
    selected.push_back(HighlightedItem());
  });
  HeadlessExtendedKey(kKeyDown);
  HeadlessExtendedKey(kKeyDown);
  HeadlessKey(kKeyEnter);  // item 3
  HeadlessKey(kKeyEsc);    // its chooser
  HeadlessExtendedKey(kKeyDown);
  HeadlessKey(kKeyEnter);  // item 4
  HeadlessKey(kKeyEsc);
  EXPECT_EQ(RunMenu(), -1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Video frame editor file|C:\\WORK\\", "Playback Video File|C:\\VIDEO\\"}));
  EXPECT_EQ(selected.back(), 4);
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(MainMenuTest, TheMouseMovesTheSelectionOnlyWhenSwitchedOn) {
  std::vector<int> items;
  ObserveEachWait([&] { items.push_back(HighlightedItem()); });
  // A motion of 20 downwards moves the selection by one item.
  HeadlessMouseMotion(0, 20);
  HeadlessMouseClick(1);  // the right button is Esc: the exit question
  HeadlessKey('n');
  EXPECT_EQ(RunMenu(), -1);
  EXPECT_EQ(items.back(), 2);

  // The selection outlives a run of the menu, so it is put back before the second half.
  TheMainMenuState() = MainMenuState{};
  SetFieldText(config->settings[kSettingMouseDriver], "N");
  items.clear();
  StartHeadlessFrontend(true);
  ObserveEachWait([&] { items.push_back(HighlightedItem()); });
  HeadlessMouseMotion(0, 20);
  HeadlessKey('P');
  EXPECT_EQ(RunMenu(), -1);
  // Had the motion counted as well, P would have ended on item 3.
  EXPECT_EQ(items.back(), 2) << "only the key moved it";
}

TEST_F(MainMenuTest, TheConfigurationItemResetsTheMouse) {
  SetFieldText(config->settings[kSettingMouseDriver], "N");
  std::vector<int> items;
  ObserveEachWait([&] { items.push_back(HighlightedItem()); });
  HeadlessMouseMotion(0, 20);
  HeadlessType("5");
  for (int i = 0; i < 9; ++i) HeadlessExtendedKey(kKeyDown);  // Mouse driver
  HeadlessExtendedKey(kKeyHome);
  HeadlessType("y");
  HeadlessKey(kKeyEsc);
  HeadlessType("yn");  // leave, but do not save
  HeadlessMouseMotion(0, 20);
  EXPECT_EQ(RunMenu(), -1);
  // Refusing the save does not undo the edit: the new value stays in memory and the menu uses it.
  EXPECT_EQ(SettingText(config->settings, kSettingMouseDriver), "Y");
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items[1], 1) << "the mouse was off before";
  EXPECT_EQ(items.back(), 2) << "and moves the selection after the Configuration screen";
}

}  // namespace
}  // namespace quendix
