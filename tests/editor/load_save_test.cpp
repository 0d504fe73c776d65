// The load and save operations with their questions and notices, for the three kinds.
#include <gtest/gtest.h>

#include "documents/document_samples.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "editor/document_files.h"
#include "editor/object_editor.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/dos_files.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

// Queues key presses, calls a load, a save or the whole object editor, and then checks the result,
// the files on disk and the window depth. The keys must be queued before the call, because the
// call itself reads them. A test that cares about what was asked registers ObserveMessages first;
// it records the message rows at each wait for a key, so a box that closes without a wait leaves
// no trace in it.
class LoadSaveTest : public ScreenTest {
 protected:
  void SetSetting(int index, const char* value) {
    // Each call starts again from the defaults, so a second call would undo the setting made by
    // the first.
    SystemConfig changed = DefaultTestConfiguration();
    SetFieldText(changed.settings[index], value);
    WriteConfiguration(changed);
  }
  // The texts of the message rows of levels 0 and 1 at every wait.
  void ObserveMessages() {
    ObserveEachWait([this] {
      for (int row : {40, 41}) {
        std::string text;
        for (int column = 1; column <= 80; ++column) {
          std::uint8_t attribute = AttrAt(column, row);
          if (attribute == 0x1E || attribute == 0x1F || attribute == 0x4E) text += static_cast<char>(CharAt(column, row));
        }
        if (text.find_first_not_of(' ') != std::string::npos) {
          // Two cells at each end belong to the box: a strip of 21 cells yields the 17 characters
          // of "Save WALK ? (Y/N)". The same text is stored again at each further wait while it
          // stays up.
          messages.push_back(text.substr(2, text.size() - 4));
        }
      }
    });
  }
  std::vector<std::string> messages;
};

TEST_F(LoadSaveTest, ANewAnimationWalkHasItsDefaults) {
  HeadlessType("walk");
  HeadlessKey(kKeyEnter);
  std::unique_ptr<AnimationDocument> walk = LoadAnimationFile(*config);
  ASSERT_TRUE(walk);
  EXPECT_EQ(FieldText(walk->name), "WALK");
  EXPECT_EQ(FieldText(walk->videoName), "WALK");
  EXPECT_EQ(FieldText(walk->startingTime), "0");
  EXPECT_EQ(FieldText(walk->timeIncrement), "0");
  EXPECT_EQ(FieldText(walk->frameCount), "1");
  EXPECT_EQ(walk->chart, *config->colours.colorChart);
  // A new document counts as saved although it has no file yet.
  EXPECT_EQ(walk->saved, 1);
  EXPECT_EQ(WindowDepth(), 1);  // page 1 stays open for the editor
  EXPECT_EQ(CurrentDirectory(), "C:\\WORK");
  // The test stands in for the editor here and closes the page the load left open.
  PopWindow();
}

TEST_F(LoadSaveTest, EscInTheChooserLoadsNothing) {
  HeadlessKey(kKeyEsc);
  EXPECT_FALSE(LoadFrameFile(*config));
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(LoadSaveTest, SavingWithoutPromptShowsOnlyTheNotice) {
  SetSetting(kSettingPromptOnSave, "N");
  FrameDocument frame = SampleFrameDocument();
  // Zero marks the document as changed; the save must set it back to 1.
  frame.saved = 0;
  EXPECT_EQ(SaveFrameFile(*config, frame), kKeyEnter);  // no key was read: no question
  EXPECT_EQ(frame.saved, 1);
  EXPECT_EQ(WindowDepth(), 0);  // the notice is gone
  FrameDocument loaded = NewFrameDocument("TITLES");
  EXPECT_EQ(ReadFrameDocument("C:\\WORK\\TITLES.WVF", loaded).status, DocumentReadStatus::Complete);
  ExpectSameFrame(frame, loaded);
}

TEST_F(LoadSaveTest, TheSaveQuestionTakesEverythingButEscAndN) {
  ObserveMessages();
  AnimationDocument walk = SampleAnimationDocument();
  walk.saved = 0;
  // The refused saves leave the flag at 0, so the same document serves for each answer.
  for (int answer : {static_cast<int>(kKeyEsc), static_cast<int>('n'), static_cast<int>('N')}) {
    HeadlessKey(static_cast<std::uint8_t>(answer));
    // The answering key is returned, which lets a caller tell Esc from a plain no.
    EXPECT_EQ(SaveAnimationFile(*config, walk), answer);
    EXPECT_EQ(walk.saved, 0);
  }
  EXPECT_FALSE(HostFileExists("WORK/WALK.WNM"));
  HeadlessType("x");
  EXPECT_EQ(SaveAnimationFile(*config, walk), 'x');
  EXPECT_EQ(walk.saved, 1);
  EXPECT_TRUE(HostFileExists("WORK/WALK.WNM"));
  // Stops the test before back() is called on an empty vector.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Save WALK ? (Y/N)");
}

TEST_F(LoadSaveTest, AnEmptyNameIsSavedAsNoname) {
  SetSetting(kSettingPromptOnSave, "N");
  ObjectDocument document = NewObjectDocument("", *config->colours.colorChart);
  SaveObjectFile(*config, document);
  // The fallback name goes into the document itself, not just into the file name.
  EXPECT_EQ(FieldText(document.name), "NONAME");
  EXPECT_TRUE(HostFileExists("WORK/NONAME.WBJ"));
}

TEST_F(LoadSaveTest, AFailedSaveIsReportedAndTheEditorStaysOpen) {
  // A directory already holds the file's name.
  ASSERT_TRUE(CreateDosDirectory("C:\\WORK\\CUBE.WBJ"));  // the file cannot be created
  ObserveMessages();
  HeadlessType("cube");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyUp);  // description 4
  HeadlessType("changed");
  HeadlessKey(kKeyEsc);
  HeadlessType("y");             // exit
  HeadlessType("y");             // save
  HeadlessKey(kKeyEnter);        // "Cannot save CUBE.WBJ": the editor stays
  // The failed save left the document changed, so leaving asks both questions again.
  HeadlessKey(kKeyEsc);
  HeadlessType("y");
  HeadlessType("n");             // leave without saving
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  // Searched for in the whole list, since the exit and save questions follow the notice.
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Cannot save CUBE.WBJ"), messages.end());
  EXPECT_EQ(WindowDepth(), 0);
}

TEST_F(LoadSaveTest, AnUnreadableFileSendsTheUserBackToTheChooser) {
  WriteHostFile("WORK/TITLES.WVF", std::string(100, 'x'));  // shorter than the header
  ObserveMessages();
  HeadlessType("titles");
  HeadlessKey(kKeyEnter);
  HeadlessKey(kKeyEnter);        // "TITLES.WVF is not a video frame editor file"
  HeadlessKey(kKeyEsc);
  // The null result comes from Esc in the reopened chooser, not directly from the bad file.
  EXPECT_FALSE(LoadFrameFile(*config));
  EXPECT_NE(std::find(messages.begin(), messages.end(), "TITLES.WVF is not a video frame editor file"),
            messages.end());
  EXPECT_EQ(WindowDepth(), 0);
}

}  // namespace
}  // namespace quendix
