// The Configuration screen and the environment colours screen, driven by keys on the headless machine.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/machine.h"
#include "shell/configuration_screen.h"
#include "shell/program_start.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

// A field as an input field leaves it: its text, the terminator, blanks up to its width, a
// terminator there; the bytes after that as they were.
template <std::size_t N>
void AsEdited(std::array<char, N>& field, const std::string& text, int width) {
  // For "0" at width 3 the field becomes '0', terminator, blank, terminator, and bytes 4 to 7 keep
  // their old content. The text may be at most width characters long, and width must be below N.
  for (int i = static_cast<int>(text.size()) + 1; i < width; ++i) field[static_cast<std::size_t>(i)] = ' ';
  text.copy(field.data(), text.size());
  field[text.size()] = '\0';
  field[static_cast<std::size_t>(width)] = '\0';
}

// Every message box seen while a key was awaited, at page levels 0 to 3.
class ConfigurationScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetUpTextScreen(*config);
    ObserveEachWait([this] { CollectMessages(); });
  }
  void CollectMessages() {
    // A message box sits one row lower for each open page: row 40 on the main menu, 41 on the
    // Configuration screen, 42 above a page opened from it.
    for (int row = 40; row <= 43; ++row) {
      std::string text = MessageOnRow(row, {0x1E, 0x4E, 0x6E});
      if (!text.empty()) messages.insert(text);
    }
  }
  // The keys must be queued before this call, as the screen runs until it is left. A key left over
  // or a window still open means the script and the screen disagreed about the path.
  void Run() {
    ConfigurationScreen(*config);
    EXPECT_EQ(HeadlessPendingEvents(), 0u);
    EXPECT_EQ(WindowDepth(), 0);
  }
  // The screen opens on item 0, so Downs(n) from there reaches item n: 4 is the wire mode, 10 the
  // work directory.
  void Downs(int n) {
    for (int i = 0; i < n; ++i) HeadlessExtendedKey(kKeyDown);
  }
  std::string FileBytes(const SystemConfig& source) {
    std::vector<std::uint8_t> bytes = EncodeConfiguration(source);
    return std::string(bytes.begin(), bytes.end());
  }
  // A set shows which questions appeared, not how often or in which order.
  std::set<std::string> messages;
};

TEST_F(ConfigurationScreenTest, ShowsEverySettingAtItsPlace) {
  std::vector<std::string> rows;
  std::uint8_t titleAttr = 0, fieldAttr = 0, itemAttr = 0;
  ObserveEachWait([&] {
    // Only the first wait is sampled; later ones have the exit question on top of the page.
    if (!rows.empty()) return;
    // Item k stands on row 14 + 2 * k up to the video directory, so the mouse driver, item 9, is
    // on row 32 and lands in rows[11].
    for (int row : {9, 11, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 39, 41}) rows.push_back(RowText(row, 8, 58));
    rows.push_back(RowText(48, 1, 40));
    rows.push_back(RowText(50, 1, 13));
    // AttrAt takes the column before the row, RowText the row before the columns.
    titleAttr = AttrAt(11, 6);
    fieldAttr = AttrAt(28, 14);
    itemAttr = AttrAt(8, 39);
  });
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  Run();
  auto padded = [](std::string text) { return text + std::string(51 - text.size(), ' '); };
  EXPECT_EQ(padded("Software version  : Quendix 3D DOS VGA AT MATHS 87"), rows[0]);
  EXPECT_EQ(padded("Resolution        : 320 x 200 pixels 256 colors"), rows[1]);
  EXPECT_EQ(padded("Object color      : 0"), rows[2]);
  EXPECT_EQ(padded("Object quality    : 5"), rows[4]);
  EXPECT_EQ(padded("System wire mode  : N"), rows[6]);
  EXPECT_EQ(padded("Playback speed    : 10"), rows[8]);
  EXPECT_EQ(padded("Mouse driver      : Y"), rows[11]);
  EXPECT_EQ(padded("Work directory    : C:\\WORK"), rows[12]);
  EXPECT_EQ(padded("Video directory   : C:\\VIDEO"), rows[13]);
  EXPECT_EQ(padded("Integrated environment colors"), rows[14]);
  EXPECT_EQ(padded("System color chart"), rows[15]);
  EXPECT_EQ(rows[16], " F1-Help F2-Save F3-Load F10-Colorchart ");
  EXPECT_EQ(rows[17], "\x18\x19 <Esc>-Exit");
  EXPECT_EQ(titleAttr, 0x7F);
  EXPECT_EQ(fieldAttr, 0x59) << "item 0 is being edited";
  EXPECT_EQ(itemAttr, 0x7A);
  EXPECT_EQ(messages, (std::set<std::string>{"Exit configuration ? (Y/N)"}));
}

TEST_F(ConfigurationScreenTest, EditedSettingsAreSavedByF2ByteForByte) {
  // Backspace removes the default "0". The letter in "3a00" is refused, which leaves 300 until
  // Ctrl-Y clears the field for 400.
  HeadlessKey(kKeyBackspace);
  HeadlessType("3a00");                 // digits only: 300 is taken and checked only when a script runs
  HeadlessKey(kKeyEnter);               // stays on the field
  HeadlessKey(25);                      // Ctrl-Y clears it
  HeadlessType("400");
  Downs(10);                            // the work directory
  HeadlessKey(kKeyTab);                 // a field of this kind ignores it
  HeadlessKey(25);                      // Ctrl-Y clears it
  // The field turns letters into capitals and drops the dot, so this becomes D:\DATA.
  HeadlessType("d:\\dat.a");
  Downs(1);
  HeadlessExtendedKey(kKeyF2);
  HeadlessType("y");                    // "Save configuration ? (Y/N)"
  HeadlessKey(kKeyEsc);
  HeadlessType("y");                    // "Exit configuration ? (Y/N)": saved, so no save question
  Run();
  SystemConfig expected = DefaultTestConfiguration();
  // "400" fills the field's width of 3, so there are no blanks behind it, and plain SetFieldText
  // gives the bytes that editing leaves.
  SetFieldText(expected.settings[kSettingObjectColor], "400");
  AsEdited(expected.folders.workDirectory, "D:\\DATA", 31);
  AsEdited(expected.folders.videoDirectory, "C:\\VIDEO", 31);  // passed over, and left by F2
  EXPECT_EQ(ReadHostFile("QUENDIX.CFG"), FileBytes(expected));
  EXPECT_EQ(messages, (std::set<std::string>{"Save configuration ? (Y/N)", "Exit configuration ? (Y/N)"}));
}

TEST_F(ConfigurationScreenTest, LeavingWithChangesAsksToSave) {
  const std::string original = ReadHostFile("QUENDIX.CFG");
  bool writtenEarly = false;
  ObserveEachWait([&] {
    CollectMessages();
    // The file may change only after the last answer, so at each wait, the last one included, it
    // must still equal the original.
    writtenEarly = writtenEarly || ReadHostFile("QUENDIX.CFG") != original;
  });
  Downs(4);                             // System wire mode
  HeadlessKey(kKeyBackspace);
  HeadlessType("xy");                   // only Y and N, made upper case
  HeadlessKey(kKeyEsc);
  HeadlessType("n");                    // "Exit configuration ? (Y/N)": stay
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  HeadlessKey(kKeyEsc);                 // "Save configuration ? (Y/N)": Esc stays too
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  HeadlessType(" ");                    // any key but Esc, N and n saves
  Run();
  EXPECT_FALSE(writtenEarly);
  SystemConfig expected = DefaultTestConfiguration();
  // This field was never typed in, yet leaving it stores the edited form: '0', terminator, blank,
  // terminator.
  AsEdited(expected.settings[kSettingObjectColor], "0", 3);
  SetFieldText(expected.settings[kSettingWireMode], "Y");
  EXPECT_EQ(ReadHostFile("QUENDIX.CFG"), FileBytes(expected));
  EXPECT_EQ(messages, (std::set<std::string>{"Exit configuration ? (Y/N)", "Save configuration ? (Y/N)"}));
}

TEST_F(ConfigurationScreenTest, ThePromptSettingsSkipTheQuestions) {
  // The record now differs from the file, but only changes made in the screen count, so the save
  // question does not come either.
  SetFieldText(config->settings[kSettingPromptOnExit], "N");
  HeadlessKey(kKeyEsc);                 // unchanged: no question at all
  Run();
  EXPECT_TRUE(messages.empty());

  SetFieldText(config->settings[kSettingPromptOnSave], "N");
  // Six down is the playback speed, "10": Backspace leaves "1" and the 5 makes it "15".
  Downs(6);
  HeadlessKey(kKeyBackspace);
  HeadlessType("5");
  HeadlessKey(kKeyEsc);                 // changed: saved without a question
  Run();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(SettingNumber(config->settings, kSettingPlaybackSpeed), 15);
  SystemConfig fromFile;
  std::string bytes = ReadHostFile("QUENDIX.CFG");
  // The file is decoded into a fresh record, whose own speed is "10", so the "15" must have come
  // from the file.
  DecodeConfiguration(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), fromFile);
  EXPECT_EQ(SettingText(fromFile.settings, kSettingPlaybackSpeed), "15");
}

TEST_F(ConfigurationScreenTest, F3ReloadsTheFileAndItsColours) {
  SystemConfig onDisk = DefaultTestConfiguration();
  SetFieldText(onDisk.folders.videoDirectory, "C:\\FILMS");
  onDisk.colours.environmentColours[0] = {1, 2, 3};
  WriteHostFile("QUENDIX.CFG", FileBytes(onDisk));
  std::string videoRow;
  ObserveEachWait([&] {
    CollectMessages();
    videoRow = RowText(36, 28, 58);
  });
  HeadlessKey(kKeyBackspace);           // a change that the reload throws away
  HeadlessType("9");
  HeadlessExtendedKey(kKeyF3);
  HeadlessType("n");                    // "Load configuration ? (Y/N)": keep
  HeadlessExtendedKey(kKeyF3);
  HeadlessKey(kKeyEnter);
  HeadlessKey(kKeyEsc);
  HeadlessType("y");                    // leaving at once asks no save question
  Run();
  EXPECT_EQ(videoRow, "C:\\FILMS" + std::string(23, ' '));
  EXPECT_EQ(SettingText(config->settings, kSettingObjectColor), "0");
  // A text colour reaches the DAC through TextColourMap, so its register is looked up there
  // instead of using the colour's own number.
  EXPECT_EQ(TheDisplay().dac[TextColourMap[0]].blue, 3) << "the page colour is in the DAC";
  EXPECT_EQ(messages, (std::set<std::string>{"Load configuration ? (Y/N)", "Exit configuration ? (Y/N)"}));
}

// Loading or saving a document leaves the work directory current; the reload still reads the
// start directory's files and keeps the start directory where it was.
TEST_F(ConfigurationScreenTest, F3ReloadsFromTheStartDirectoryWhateverIsCurrent) {
  SystemConfig onDisk = DefaultTestConfiguration();
  SetFieldText(onDisk.folders.videoDirectory, "C:\\FILMS");
  WriteHostFile("QUENDIX.CFG", FileBytes(onDisk));
  SystemConfig stray = DefaultTestConfiguration();
  SetFieldText(stray.folders.videoDirectory, "C:\\STRAY");
  WriteHostFile("WORK/QUENDIX.CFG", FileBytes(stray));
  const std::string startDirectory = FieldText(config->folders.startDirectory);
  // Loading reads the current directory and makes it the start directory. Without a switch back to
  // the start directory first, F3 here would take C:\STRAY from the copy in C:\WORK and move the
  // start directory there.
  GoToWorkDirectory(config->folders);
  HeadlessExtendedKey(kKeyF3);
  HeadlessType("y");
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  Run();
  EXPECT_EQ(FieldText(config->folders.videoDirectory), "C:\\FILMS");
  EXPECT_EQ(FieldText(config->folders.startDirectory), startDirectory);
}

TEST_F(ConfigurationScreenTest, AReloadWithoutTheFileKeepsTheValuesAndCountsAsSaved) {
  ASSERT_EQ(std::remove(HostPath("QUENDIX.CFG").c_str()), 0);
  HeadlessKey(kKeyBackspace);
  HeadlessType("7");
  HeadlessExtendedKey(kKeyF3);
  HeadlessType("Y");
  HeadlessKey(kKeyEsc);
  // This answers the exit question. A failed reload clears the changed state, so no save question
  // follows, and the 7 stays in memory alone.
  HeadlessType("y");
  Run();
  EXPECT_EQ(SettingText(config->settings, kSettingObjectColor), "7");
  EXPECT_FALSE(HostFileExists("QUENDIX.CFG")) << "no save question, nothing written";
}

TEST_F(ConfigurationScreenTest, EnvironmentColoursChangeTheDacAtOnce) {
  std::vector<std::string> screens;
  std::vector<std::uint8_t> dac7red, currentValueAttr;
  ObserveEachWait([&] {
    CollectMessages();
    // Waits on other pages are skipped, so the vectors have one entry for each key pressed on the
    // colours screen.
    if (RowText(7, 12, 40) != "Integrated environment colors") return;
    screens.push_back(RowText(9, 9, 73) + "|" + RowText(11, 9, 73));
    dac7red.push_back(TheDisplay().dac[7].red);
    currentValueAttr.push_back(AttrAt(41, 9));
  });
  config->colours.environmentColours[1] = {10, 63, 20};
  // PgDn goes to the function-key line below the items; one Up is the system chart, the second the
  // environment colours.
  HeadlessExtendedKey(kKeyPgDn);
  HeadlessExtendedKey(kKeyUp);
  HeadlessExtendedKey(kKeyUp);          // "Integrated environment colors"
  HeadlessKey(kKeyEnter);
  HeadlessType("+");                    // Page open, red 0 -> 1
  HeadlessExtendedKey(kKeyDown);
  HeadlessExtendedKey(kKeyRight);
  HeadlessType("+");                    // Page shadow, green stays at 63
  HeadlessExtendedKey(kKeyLeft);
  HeadlessType("-");                    // Page shadow, red 10 -> 9
  HeadlessKey(kKeyEsc);
  HeadlessKey(kKeyEsc);
  HeadlessType("yy");                   // leave and save
  Run();
  // Seven keys are read on this screen, from the first + to the Esc that leaves it. Entry 0 is the
  // state before any of them, so the first + shows in entry 1.
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_EQ(screens[0], "Page open" + std::string(14, ' ') + "    Red: 0       Green: 63      Blue: 0   |"
                        "Page shadow" + std::string(12, ' ') + "    Red: 10      Green: 63      Blue: 20  ");
  EXPECT_EQ(screens[1].substr(0, 36), "Page open" + std::string(14, ' ') + "    Red: 1   ");
  // Register 7 follows the red of Page open: 0 before the first key, then 1, since the later keys
  // change the Page shadow only.
  EXPECT_EQ((std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1, 1}), dac7red);
  EXPECT_EQ(currentValueAttr[0], 0x59) << "the current value looks like a field";
  EXPECT_EQ(currentValueAttr[2], 0x7A) << "after Down the role below is current";
  EXPECT_EQ(TheDisplay().dac[TextColourMap[1]].red, 9);
  EXPECT_EQ(TheDisplay().dac[TextColourMap[1]].green, 63);
  std::string saved = ReadHostFile("QUENDIX.CFG");
  ASSERT_EQ(saved.size(), 192u);
  // Colour 0 is now 1, 63, 0 and colour 1 is 9, 63, 20. The length 6 is given because the zero
  // byte would otherwise end the string after two characters.
  EXPECT_EQ(saved.substr(144, 6), std::string("\x01\x3F\x00\x09\x3F\x14", 6));
  EXPECT_TRUE(messages.count("Save configuration ? (Y/N)")) << "a colour change counts as a change";
}

TEST_F(ConfigurationScreenTest, TheEnvironmentColoursScreenHasItsSampleBoxes) {
  std::vector<std::uint8_t> cells;
  ObserveEachWait([&] {
    if (!cells.empty() || RowText(7, 12, 40) != "Integrated environment colors") return;
    // The three samples at columns 60, 67 and 74 carry the attributes 0x1E, 0x4E and 0x6E that
    // CollectMessages looks for, on one of the rows it scans. The messages are therefore tested
    // one by one, not as a whole set.
    cells = {AttrAt(12, 7), AttrAt(51, 41), AttrAt(53, 42), CharAt(53, 42), AttrAt(52, 44), AttrAt(56, 42),
             AttrAt(60, 42), AttrAt(67, 42), AttrAt(74, 42), CharAt(74, 42), AttrAt(9, 9), AttrAt(9, 11)};
  });
  HeadlessExtendedKey(kKeyPgDn);
  HeadlessExtendedKey(kKeyUp);
  HeadlessExtendedKey(kKeyUp);
  HeadlessKey(kKeyEnter);
  HeadlessKey(kKeyEsc);
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  Run();
  EXPECT_EQ((std::vector<std::uint8_t>{0x7F, 0x5A, 0xDB, 240, 0x80, 0x80, 0x1E, 0x4E, 0x6E, 240, 0x7F, 0x7A}), cells);
  EXPECT_TRUE(messages.count("Exit configuration ? (Y/N)"));
  EXPECT_FALSE(messages.count("Save configuration ? (Y/N)")) << "nothing changed";
}

TEST_F(ConfigurationScreenTest, TheSystemChartIsEditedAndSavedWhenChanged) {
  const std::string chart = ReadHostFile("QUENDIX.RGB");
  HeadlessExtendedKey(kKeyPgDn);
  HeadlessExtendedKey(kKeyUp);          // "System color chart"
  HeadlessKey(kKeyEnter);               // opens the colour chart editor like F10
  HeadlessKey(kKeyEnter);               // leaves it unchanged: nothing is written
  HeadlessExtendedKey(kKeyF10);
  HeadlessType("b-");                   // colour 10, blue one down
  HeadlessKey(kKeyEnter);
  HeadlessType("y");                    // "Save color chart ? (Y/N)"
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  Run();
  std::string expected = chart;
  // Colour 10 starts at byte 30 and blue is its third component, so byte 32 is one lower.
  expected[10 * 3 + 2] = static_cast<char>(expected[10 * 3 + 2] - 1);
  EXPECT_EQ(ReadHostFile("QUENDIX.RGB"), expected);
  // A changed chart does not count as a changed configuration: no "Save configuration ?" may
  // appear.
  EXPECT_EQ(messages, (std::set<std::string>{"Save color chart ? (Y/N)", "Exit configuration ? (Y/N)"}));
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
}

TEST_F(ConfigurationScreenTest, TheFunctionKeyLineAndHelp) {
  std::vector<std::string> helpMessages;
  HeadlessExtendedKey(kKeyPgDn);
  HeadlessExtendedKey(kKeyRight);
  HeadlessKey(kKeyEnter);               // F2 on the function-key line
  HeadlessType("n");
  HeadlessExtendedKey(kKeyF1);          // no help files here
  HeadlessKey(' ');
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  ObserveEachWait([&] {
    CollectMessages();
    // With the Configuration and the help page both open the box is on row 42, and 0x6E at its
    // column 57 tells it from the page behind.
    if (AttrAt(57, 42) == 0x6E) helpMessages.push_back(RowText(42, 57, 74));
  });
  Run();
  EXPECT_EQ(helpMessages, (std::vector<std::string>{"Help not available"})) << "at page level 2";
  EXPECT_TRUE(messages.count("Save configuration ? (Y/N)"));
}

}  // namespace
}  // namespace quendix
