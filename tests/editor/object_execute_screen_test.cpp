// Execute on the headless machine: the framed picture until a key, the stored copy, the report of
// the processing time, and every way a render can fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "documents/object_file.h"
#include "editor/object_editor.h"
#include "editor/object_execute_screen.h"
#include "interpreter/render_harness.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "render/render_context.h"
#include "textui/key_codes.h"
#include "textui/keyboard.h"
#include "textui/text_page.h"
#include "textui/window_stack.h"
#include "video/frame_record.h"

namespace quendix {
namespace {

// Renders small documents on the headless machine and checks what the user sees, what is stored
// and what state is left behind. One observer runs at each wait for a key and sorts it by display
// mode: a graphics screen is kept as a picture, a text screen as the message on it. The keys are
// queued before the render, one for each wait, so a finished render takes three: for the picture,
// the processing time and the memory size. The failure tests read the same two lists, where a
// missing picture matters as much as the messages.
struct Shown {
  std::string text;
  std::uint8_t attribute;
};

class ObjectExecuteScreenTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SystemConfig changed = DefaultTestConfiguration();
    SetFieldText(changed.settings[kSettingObjectColor], "15");
    WriteConfiguration(changed);
    OpenPage(1);
    ObserveEachWait([this] {
      if (TheDisplay().mode == DisplayMode::Graphics) {
        pictures.push_back(TheDisplay().graphics);
        return;
      }
      int first = 2;
      while (first < 76 && AttrAt(first, 41) == 0x7A) ++first;
      std::string row = RowText(41, first + 2, 73);
      row.erase(row.find_last_not_of(' ') + 1);
      shown.push_back({row, AttrAt(first, 41)});
    });
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& box : shown) texts.push_back(box.text);
    return texts;
  }
  // Start and end of the render, as the processor clock reads them.
  void ClockReads(std::int64_t start_ms, std::int64_t end_ms) {
    auto reads = std::make_shared<std::vector<std::int64_t>>(std::vector<std::int64_t>{start_ms, end_ms});
    OverrideElapsedTime([reads] {
      const std::int64_t value = reads->front();
      if (reads->size() > 1) reads->erase(reads->begin());
      return value;
    });
  }

  std::vector<Shown> shown;
  std::vector<std::array<std::uint8_t, kGraphicsMemoryBytes>> pictures;
};

const PartText kSquare{"SQUARE", "POLYGON -1, -1, 10 : 1, -1, 10 : 1, 1, 10 : -1, 1, 10"};

// Both corners are part of the rectangle: 4, 190 to 27, 196 covers 24 by 7 = 168 pixels. Letters
// fill only part of it, so the tests for lettering ask for a lower bound.
int CountInRect(const std::array<std::uint8_t, kGraphicsMemoryBytes>& picture, int x1, int y1, int x2, int y2,
                int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += picture[static_cast<std::size_t>(y * 320 + x)] == colour ? 1 : 0;
  }
  return count;
}

TEST_F(ObjectExecuteScreenTest, ShowsTheFramedPictureStoresItAndReportsTheTime) {
  ObjectDocument document = TestDocument({kSquare}, "COLOR 12\nCOMPILE", "SCREEN 1");
  DrawClock();  // every key wait draws it; the clock of the tests stands still
  const auto textBefore = TheDisplay().text;
  const int depthBefore = WindowDepth();
  // The difference of 2500 ms is reported as 3 seconds; the 400 ms of the next test are reported
  // as 1 second.
  ClockReads(1000, 3500);
  HeadlessType("abc");
  ExecuteObject(document, *config);

  ASSERT_EQ(pictures.size(), 1u);
  const auto& shownPicture = pictures[0];
  EXPECT_EQ(shownPicture[0], 15);                 // the frame, top left
  EXPECT_EQ(shownPicture[199 * 320 + 319], 15);   // and bottom right
  EXPECT_EQ(shownPicture[100 * 320 + 160], 12);   // the square
  EXPECT_EQ(shownPicture[50 * 320 + 50], 1);      // the SCREEN colour
  EXPECT_GT(CountInRect(shownPicture, 4, 190, 27, 196, 15), 10);     // "TEST"
  EXPECT_GT(CountInRect(shownPicture, 260, 190, 313, 196, 15), 20);  // "<ANY KEY>"

  // The stored copy has the frame and the name, but not "<ANY KEY>".
  ASSERT_GT(document.picture.dataLength, 0);
  std::array<std::uint8_t, kGraphicsMemoryBytes> stored{};
  ASSERT_TRUE(DecodeFrameRecord(document.picture, stored.data()));
  EXPECT_EQ(CountInRect(stored, 260, 190, 313, 196, 15), 0);
  // Compares rows 0 to 188, which is 189 * 320 = 60480 pixels; the rows below hold the lettering
  // and differ.
  EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 189 * 320, shownPicture.begin()));
  EXPECT_EQ(document.saved, 0);

  EXPECT_EQ(Texts(), (std::vector<std::string>{"Processing time 3 seconds",
                                               "Memory size " + std::to_string(document.picture.dataLength) + " bytes"}));
  EXPECT_EQ(shown[0].attribute, 0x1E);
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
  EXPECT_EQ(TheDisplay().text, textBefore);
  EXPECT_EQ(WindowDepth(), depthBefore);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
}

// Execute of the same document, before and after Execute of others in the same run of the
// environment: the same stored picture every time.
TEST_F(ObjectExecuteScreenTest, TheSameDocumentStoresTheSamePictureWhateverRanBefore) {
  for (const char* name : {"GLOSSY", "TORUS", "SCENE"}) {
    std::filesystem::copy_file(std::filesystem::path(QUENDIX_BINARY_DIR) / "home" / "WORK" / (std::string(name) + ".WBJ"),
                               HostPath(std::string("WORK/") + name + ".WBJ"));
  }
  auto execute = [this](const char* name) {
    ObjectDocument document = NewObjectDocument(name, *config->colours.colorChart);
    EXPECT_EQ(ReadObjectDocument(std::string("C:\\WORK\\") + name + ".WBJ", document).status,
              DocumentReadStatus::Complete);
    GoToWorkDirectory(config->folders);
    HeadlessType("abc");  // the picture, the processing time, the memory size
    ExecuteObject(document, *config);
    EXPECT_GT(document.picture.dataLength, 0) << name;
    return document.picture.data;
  };
  const std::vector<std::uint8_t> first = execute("GLOSSY");
  const std::vector<std::uint8_t> scene = execute("SCENE");
  execute("TORUS");
  EXPECT_TRUE(execute("GLOSSY") == first);
  EXPECT_TRUE(execute("SCENE") == scene);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
}

TEST_F(ObjectExecuteScreenTest, AnEmptyDocumentRendersAnEmptyFramedPictureInOneSecond) {
  ObjectDocument document = TestDocument({}, "");
  ClockReads(0, 400);
  HeadlessType("abc");
  ExecuteObject(document, *config);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0][100 * 320 + 160], 0);
  EXPECT_EQ(pictures[0][0], 15);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Processing time 1 second");
}

TEST_F(ObjectExecuteScreenTest, AFailingPassIsReportedAndNothingIsStored) {
  ObjectDocument document = TestDocument({kSquare}, "COLOR 12\nCOMPILE\nX = 1 / 0");
  FrameRecordHandle earlier = CaptureRect(TheDisplay().graphics.data(), 0, 0, 320, 200);
  ASSERT_TRUE(earlier);
  document.picture = *earlier;
  ASSERT_GT(document.picture.dataLength, 0);
  HeadlessType("abcd");
  ExecuteObject(document, *config);
  EXPECT_TRUE(pictures.empty());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Error in action details", "Mathematical error", "Divide by zero", "Line 3"}));
  EXPECT_EQ(shown[0].attribute, 0x4E);
  EXPECT_EQ(document.picture.dataLength, 0);
  EXPECT_TRUE(document.picture.data.empty());
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
}

TEST_F(ObjectExecuteScreenTest, AKeyDuringTheActionDetailsInterrupts) {
  // The key comes as soon as the square is on the screen; the part would go on for a long while.
  TypeKeyWhen([] { return TheDisplay().graphics[100 * 320 + 160] != 0; });
  ObjectDocument document =
      TestDocument({kSquare}, "COLOR 12\nCOMPILE\nSET NN = 0\nWHILE NN < 1000000\n  NN = NN + 1");
  HeadlessType("a");
  ExecuteObject(document, *config);
  EXPECT_EQ(Texts(), std::vector<std::string>{"User interrupt"});
  EXPECT_TRUE(document.picture.data.empty());
  // A finished render sets this mark to 0, but an interrupted one leaves it at 1.
  EXPECT_EQ(document.saved, 1);
}

// A typed control character has the value of an error code; it still reads as an interruption.
TEST_F(ObjectExecuteScreenTest, ATypedKeyIsNeverReadAsAnErrorCode) {
  // Only the key value, 24, differs from the test above, and the expected text stays the same.
  TypeKeyWhen([] { return TheDisplay().graphics[100 * 320 + 160] != 0; }, 24);
  ObjectDocument document =
      TestDocument({kSquare}, "COLOR 12\nCOMPILE\nSET NN = 0\nWHILE NN < 1000000\n  NN = NN + 1");
  HeadlessType("a");
  ExecuteObject(document, *config);
  EXPECT_EQ(Texts(), std::vector<std::string>{"User interrupt"});
}

TEST_F(ObjectExecuteScreenTest, ACodeWaitingBeforeTheRenderStaysForTheEditor) {
  ObjectDocument document = TestDocument({kSquare}, "COLOR 12\nCOMPILE");
  RaiseError(kErrorOutOfMemory);
  // No key is queued: the call must come back without a wait and without taking the code.
  ExecuteObject(document, *config);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
  EXPECT_EQ(TakePendingError(), kErrorOutOfMemory);
}

TEST_F(ObjectExecuteScreenTest, F6InTheEditorRendersAndF9ShowsThePictureAgain) {
  ObjectDocument cube = TestDocument({kSquare}, "COLOR 12\nCOMPILE", "SCREEN 1");
  ASSERT_TRUE(WriteObjectDocument("C:\\WORK\\CUBE.WBJ", cube));
  HeadlessType("cube");
  HeadlessKey(kKeyEnter);
  HeadlessExtendedKey(kKeyF6);
  HeadlessType("abc");             // the picture, the processing time, the memory size
  HeadlessExtendedKey(kKeyF9);
  HeadlessKey(' ');                // the stored picture again
  HeadlessKey(kKeyEsc);
  HeadlessType("yy");              // leave, and save the new picture
  ObjectEditor(*config);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0][100 * 320 + 160], 12);
  EXPECT_EQ(CountInRect(pictures[1], 260, 190, 313, 196, 15), 0);  // stored before "<ANY KEY>"
  EXPECT_TRUE(std::equal(pictures[1].begin(), pictures[1].begin() + 189 * 320, pictures[0].begin()));
  const std::vector<std::string> texts = Texts();
  // Searched for, because each text wait of the chooser and the editor adds an entry of its own.
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Processing time"); }));

  ObjectDocument saved = NewObjectDocument("CUBE", ColorChart{});
  ASSERT_EQ(ReadObjectDocument("C:\\WORK\\CUBE.WBJ", saved).status, DocumentReadStatus::Complete);
  std::array<std::uint8_t, kGraphicsMemoryBytes> stored{};
  ASSERT_TRUE(DecodeFrameRecord(saved.picture, stored.data()));
  // The picture in the saved file decodes to exactly what F9 showed, frame and name included.
  EXPECT_EQ(stored, pictures[1]);
}

}  // namespace
}  // namespace quendix
