// The Object Editor in the scripted-screen harness: a session from the chooser to the file on disk.
#include <gtest/gtest.h>

#include <set>

#include "app/batch_dispatch.h"
#include "documents/document_samples.h"
#include "documents/object_file.h"
#include "editor/object_editor.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "shell/main_menu.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {


namespace {

class ObjectEditorTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ObserveEachWait([this] {
      for (int row : {40, 41}) {  // message boxes at page levels 0 and 1
        std::string text = MessageOnRow(row, {0x1E, 0x1F, 0x4E});
        if (!text.empty()) messages.insert(text);
      }
    });
  }
  // Sets a setting and reloads the configuration.
  void SetSetting(int index, const char* value) {
    SystemConfig changed = DefaultTestConfiguration();
    SetFieldText(changed.settings[index], value);
    WriteConfiguration(changed);
  }
  ObjectDocument ReadBack(const std::string& name) {
    ObjectDocument document = NewObjectDocument(name, ColorChart{});
    EXPECT_EQ(ReadObjectDocument("C:\\WORK\\" + name + ".WBJ", document).status, DocumentReadStatus::Complete);
    return document;
  }
  std::set<std::string> messages;  // every message box seen while a key was awaited
};

TEST_F(ObjectEditorTest, SessionWritesTheNewDocument) {
  std::string title, nameLine, box, highlighted;
  ObserveEachWait([&] {
    if (!title.empty() || RowText(6, 11, 23) != "Object Editor") return;
    title = RowText(6, 11, 23);
    nameLine = RowText(12, 8, 26);
    box = RowText(22, 8, 23) + "|" + RowText(23, 8, 28) + "|" + RowText(24, 8, 23);
    highlighted = AttrAt(9, 23) == 0x7F && AttrAt(9, 28) == 0x7A ? "object details" : "";
  });
  HeadlessType("robot");
  HeadlessKey(kKeyEnter);            // a name without a file: a new document, item 5 selected
  HeadlessExtendedKey(kKeyPgUp);     // the name
  HeadlessExtendedKey(kKeyDown);     // description 1
  HeadlessType("A walking robot");
  HeadlessKey(kKeyEnter);            // description 2
  HeadlessExtendedKey(kKeyF2);
  HeadlessType("y");                 // "Save ROBOT ? (Y/N)"
  HeadlessKey(kKeyEsc);
  HeadlessType("y");                 // "Exit object editor ? (Y/N)"
  ObjectEditor(*config);

  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_EQ(title, "Object Editor");
  EXPECT_EQ(nameLine, "Object file : ROBOT");
  EXPECT_EQ(box, "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF|\xB3Object details\xC3\xC4 0  |"
                 "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(highlighted, "object details");
  EXPECT_TRUE(messages.count("Save ROBOT ? (Y/N)"));
  EXPECT_TRUE(messages.count("Exit object editor ? (Y/N)"));
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(WindowDepth(), 0);

  ASSERT_TRUE(HostFileExists("WORK/ROBOT.WBJ"));
  std::string bytes = ReadHostFile("WORK/ROBOT.WBJ");
  EXPECT_EQ(bytes.size(), 200u + 768u);  // no parts, no lines, the chart, no picture
  EXPECT_EQ(bytes.substr(0, 16), std::string("A walking robot\0", 16));
  EXPECT_EQ(bytes.substr(200), ReadHostFile("QUENDIX.RGB"));  // the system chart

  ::testing::internal::CaptureStdout();  // and its text form packs back to the same bytes
  ASSERT_EQ(RunBatch({"unpack", HostPath("WORK/ROBOT.WBJ")}, folder), 0);
  std::fflush(stdout);
  std::string text = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(text.find("description: A walking robot\n"), std::string::npos) << text;  // read as typed
  WriteHostFile("ROBOT.TXT", text);
  ASSERT_EQ(RunBatch({"pack", HostPath("ROBOT.TXT"), "-o", HostPath("COPY.WBJ")}, folder), 0);
  EXPECT_EQ(ReadHostFile("COPY.WBJ"), bytes);
}

TEST_F(ObjectEditorTest, ALoadedDocumentShowsItsDescriptionsAndCounts) {
  ASSERT_TRUE(WriteObjectDocument("C:\\WORK\\BALL.WBJ", SampleObjectDocument(false)));
  std::vector<std::string> screens;
  std::vector<std::uint8_t> objectTitle, actionTitle;
  ObserveEachWait([&] {
    if (RowText(6, 11, 23) != "Object Editor") return;
    std::string screen;
    for (int row : {15, 16, 17, 18}) screen += RowText(row, 8, 52) + "|";
    for (int row : {23, 28, 33, 38}) screen += RowText(row, 8, 28) + "|";
    screens.push_back(screen);
    objectTitle.push_back(AttrAt(9, 23));
    actionTitle.push_back(AttrAt(9, 28));
  });
  HeadlessType("ball");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyDown);   // Action details
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  ObjectEditor(*config);
  ASSERT_EQ(screens.size(), 3u);
  auto padded = [](std::string text) { return text + std::string(45 - text.size(), ' ') + "|"; };
  EXPECT_EQ(screens[0], padded("Description : A ball on a plane, r\xFD = x\xFD + y\xFD") +
                            padded("            : C:\\WORK holds it") + padded("            : X") +
                            padded("            : Hi") +
                            "\xB3Object details\xC3\xC4 2  |\xB3" "Action details\xC3\xC4 3  |"
                            "\xB3" "Camera details\xC3\xC4 1  |\xB3Light details\xC3\xC4 2   |");
  EXPECT_EQ(objectTitle[0], 0x7F);
  EXPECT_EQ(actionTitle[0], 0x7A);
  EXPECT_EQ(objectTitle[1], 0x7A);  // the highlight follows the item
  EXPECT_EQ(actionTitle[1], 0x7F);
}

TEST_F(ObjectEditorTest, EscOnTheSaveQuestionStaysAndNLeavesWithoutSaving) {
  HeadlessType("cube");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyUp);     // description 4
  HeadlessType("x");
  HeadlessKey(kKeyEsc);
  HeadlessType("y");               // exit: yes
  HeadlessKey(kKeyEsc);            // save: Esc, the editor stays
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  HeadlessType("n");               // save: no, the editor closes
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_TRUE(messages.count("Save CUBE ? (Y/N)"));
  EXPECT_FALSE(HostFileExists("WORK/CUBE.WBJ"));
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(ObjectEditorTest, LeavingUnchangedWithoutExitPromptAsksNothing) {
  SetSetting(kSettingPromptOnExit, "N");
  HeadlessType("cube");
  HeadlessKey(kKeyEnter);
  HeadlessKey(kKeyEsc);
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_TRUE(messages.empty()) << *messages.begin();
  EXPECT_FALSE(HostFileExists("WORK/CUBE.WBJ"));
}

TEST_F(ObjectEditorTest, ChartKeysAndTheSavedFlag) {
  ObjectDocument ball = SampleObjectDocument(false);
  ASSERT_TRUE(WriteObjectDocument("C:\\WORK\\BALL.WBJ", ball));
  const ColorChart systemChart = *config->colours.colorChart;
  HeadlessType("ball");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyF11);
  HeadlessType("y");               // "Save color chart to system ? (Y/N)"
  HeadlessKey(kKeyEnter);          // "Saved"
  HeadlessKey(kKeyEsc);
  HeadlessType("y");               // F11 left the document unchanged: no save question
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_TRUE(messages.count("Save color chart to system ? (Y/N)"));
  EXPECT_TRUE(messages.count("Saved"));
  EXPECT_FALSE(messages.count("Save BALL ? (Y/N)"));
  EXPECT_EQ(*config->colours.colorChart, ball.chart);
  EXPECT_EQ(ReadHostFile("QUENDIX.RGB"), std::string(systemChart.begin(), systemChart.end()));  // not written

  *config->colours.colorChart = ball.chart;  // F12 with equal charts still marks the document changed
  messages.clear();
  HeadlessType("ball");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyF12);
  HeadlessType("Y");
  HeadlessKey(kKeyEnter);          // "Loaded"
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  HeadlessType("y");               // "Save BALL ? (Y/N)"
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_TRUE(messages.count("Loaded"));
  EXPECT_TRUE(messages.count("Save BALL ? (Y/N)"));
  ExpectSameObject(ball, ReadBack("BALL"));
}

TEST_F(ObjectEditorTest, F10EditsTheDocumentsChartAndF1OpensHelp) {
  ObjectDocument ball = SampleObjectDocument(false);
  ASSERT_TRUE(WriteObjectDocument("C:\\WORK\\BALL.WBJ", ball));
  WriteHostFile("quendix.lex", std::string("WORD\0", 5));
  WriteHostFile("quendix.hlp", std::string("\xB1\xB1\xB1\xB1 Help index\0\x01", 17));
  bool grid = false;
  int firstRed = -1;
  std::string helpRow;
  ObserveEachWait([&] {
    if (TheDisplay().mode == DisplayMode::Graphics) {
      grid = grid || TheDisplay().graphics[63 * kScreenWidth + 39] == 10;
      if (firstRed < 0) firstRed = TheDisplay().dac[10].red;
    }
    if (RowText(7, 12, 27) == "Help information") helpRow = RowText(8, 4, 19);
  });
  HeadlessType("ball");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyF10);
  HeadlessKey(kKeyEnter);          // unchanged: the document stays saved
  HeadlessExtendedKey(kKeyF10);
  HeadlessType("r+");              // colour 10, red one up
  HeadlessKey(kKeyEsc);
  HeadlessExtendedKey(kKeyF1);
  HeadlessKey(kKeyEsc);
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  HeadlessType("y");               // "Save BALL ? (Y/N)": the chart changed
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_TRUE(grid) << "the swatches";
  EXPECT_EQ(firstRed, ball.chart[30]) << "in the document's colours";
  EXPECT_EQ(helpRow, "\xB1\xB1\xB1\xB1 Help index ") << "help on page 2";
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
  EXPECT_TRUE(messages.count("Save BALL ? (Y/N)"));
  ObjectDocument saved = ReadBack("BALL");
  ball.chart[30] = static_cast<std::uint8_t>(ball.chart[30] + 1);
  EXPECT_EQ(saved.chart, ball.chart);
  EXPECT_EQ(WindowDepth(), 0);
}

// Enter answers the exit question with yes, but the chart questions take only "y" and "Y".
TEST_F(ObjectEditorTest, EnterLeavesTheEditorButCopiesNoChart) {
  ObjectDocument ball = SampleObjectDocument(false);
  ASSERT_TRUE(WriteObjectDocument("C:\\WORK\\BALL.WBJ", ball));
  const ColorChart systemChart = *config->colours.colorChart;
  HeadlessType("ball");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyF11);
  HeadlessKey(kKeyEnter);          // "Save color chart to system ? (Y/N)": no
  HeadlessExtendedKey(kKeyF12);
  HeadlessKey(kKeyEnter);          // "Load system color chart ? (Y/N)": no, the document stays unchanged
  HeadlessKey(kKeyEsc);
  HeadlessKey(kKeyEnter);          // "Exit object editor ? (Y/N)": yes
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_TRUE(messages.count("Load system color chart ? (Y/N)"));
  EXPECT_FALSE(messages.count("Saved"));
  EXPECT_FALSE(messages.count("Loaded"));
  EXPECT_FALSE(messages.count("Save BALL ? (Y/N)"));
  EXPECT_EQ(*config->colours.colorChart, systemChart);
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(ObjectEditorTest, F9ShowsTheStoredPictureOfALoadedFile) {
  ObjectDocument ball = SampleObjectDocument(true);
  ASSERT_TRUE(WriteObjectDocument("C:\\WORK\\BALL.WBJ", ball));
  std::array<std::uint8_t, kGraphicsMemoryBytes> expected = TheDisplay().graphics;  // the striped picture
  TheDisplay().graphics.fill(0);
  bool shown = false;
  ObserveEachWait([&] {
    if (TheDisplay().mode != DisplayMode::Graphics) return;
    shown = TheDisplay().graphics == expected && TheDisplay().dac[1].red == ball.chart[3] &&
            TheDisplay().dac[255].blue == ball.chart[767];
  });
  HeadlessType("ball");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyF9);
  HeadlessKey(' ');                // any key ends the display
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  ObjectEditor(*config);
  EXPECT_TRUE(shown);
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_FALSE(messages.count("Save BALL ? (Y/N)"));
}

TEST_F(ObjectEditorTest, NavigationMovesOverTheItems) {
  std::vector<std::uint8_t> nameField, description1, functionLine;
  ObserveEachWait([&] {
    nameField.push_back(AttrAt(22, 12));
    description1.push_back(AttrAt(23, 15));
    functionLine.push_back(AttrAt(14, 48));
  });
  HeadlessType("cube");
  HeadlessKey(kKeyEnter);          // wait 1: item 5
  HeadlessKey(kKeyEnter);          // Enter on a section opens it, here the part list; wait 2: the list
  HeadlessKey(kKeyEsc);            // the list closes and the item stays; wait 3: item 5
  HeadlessExtendedKey(kKeyHome);   // wait 4: the name
  HeadlessKey(kKeyEnter);          // wait 5: Enter on the name moves to description 1
  HeadlessExtendedKey(kKeyPgDn);   // wait 6: the function-key line (End stays in the field)
  HeadlessExtendedKey(kKeyRight);  // wait 7: F2 selected
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  ObjectEditor(*config);
  ASSERT_EQ(nameField.size(), 13u);  // five in the chooser, eight in the editor
  const std::size_t start = 5;
  EXPECT_EQ(nameField[start + 3], 0x59) << "the name field is edited";
  EXPECT_EQ(description1[start + 4], 0x59) << "Enter on the name moves to description 1";
  EXPECT_EQ(functionLine[start + 6], 0x0F) << "F2's description is highlighted";
  EXPECT_FALSE(HostFileExists("WORK/CUBE.WBJ"));
}

TEST_F(ObjectEditorTest, DamagedAndForeignFilesAreReported) {
  ASSERT_TRUE(WriteObjectDocument("C:\\WORK\\BALL.WBJ", SampleObjectDocument(false)));
  std::string whole = ReadHostFile("WORK/BALL.WBJ");
  WriteHostFile("WORK/BALL.WBJ", whole.substr(0, 260));
  WriteHostFile("WORK/JUNK.WBJ", std::string(300, '\x7F'));
  HeadlessType("junk");
  HeadlessKey(kKeyEnter);
  HeadlessKey(kKeyEnter);          // "JUNK.WBJ is not an object editor file": the chooser again
  HeadlessType("ball");
  HeadlessKey(kKeyEnter);
  HeadlessKey(kKeyEnter);          // "BALL.WBJ is damaged, loaded in part"
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  EXPECT_TRUE(messages.count("JUNK.WBJ is not an object editor file"));
  EXPECT_TRUE(messages.count("BALL.WBJ is damaged, loaded in part"));
  EXPECT_EQ(ReadHostFile("WORK/BALL.WBJ"), whole.substr(0, 260));  // nothing written unasked
}

TEST_F(ObjectEditorTest, MainMenuItemOneOpensTheEditor) {
  std::set<std::string> titles;
  ObserveEachWait([&] { titles.insert(RowText(10, 28, 45)); });
  HeadlessType("1");
  HeadlessKey(kKeyEsc);            // leave the chooser: back in the menu
  HeadlessType("6");
  HeadlessType("y");
  EXPECT_THROW(MainMenu(*config), ProgramExit);
  EXPECT_TRUE(titles.count("Object editor file"));
}

}  // namespace
}  // namespace quendix
