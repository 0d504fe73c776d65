// The Animation Editor in the scripted-screen harness: its page, the time details window, the
// sections, the keys it uses and the ones it does not, and F7 compiling into a real video file.
#include "editor/animation_editor.h"

#include <gtest/gtest.h>

#include "documents/animation_file.h"
#include "editor/script_editor_harness.h"
#include "compile/animation_harness.h"
#include "video/video_file.h"
#include "frontends/headless/headless_frontend.h"
#include "editor/animation_compile_screen.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "shell/main_menu.h"
#include "textui/key_codes.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

class AnimationEditorTest : public ScriptEditorTest {
 protected:
  void SetUp() override {
    ScriptEditorTest::SetUp();
    OverrideElapsedTime([] { return std::int64_t{0}; });  // every compile reads 1 second
  }
  void Run() {
    AnimationEditor(*config);
    EXPECT_EQ(HeadlessPendingEvents(), 0u) << "keys were left over";
    EXPECT_EQ(WindowDepth(), 0);
  }
  // Writes WORK/WALK.WNM: the object DOT, a camera line, the time details given.
  void WriteWalk(const TimeDetails& time, const std::string& camera = "FOCUS 90\xF8") {
    WriteObjectFile(*config, "DOT", {{"DOT", "COLOR 9\nPLOT 0.5, 0, 160"}});
    AnimationDocument walk = TestAnimation("WALK", {{"DOT", "COMPILE"}}, camera, "", time);
    SetFieldText(walk.name, "WALK");
    ASSERT_TRUE(WriteAnimationDocument("C:\\WORK\\WALK.WNM", walk));
  }
  AnimationDocument ReadWalk() {
    AnimationDocument walk = NewAnimationDocument("WALK", ColorChart{});
    EXPECT_EQ(ReadAnimationDocument("C:\\WORK\\WALK.WNM", walk).status, DocumentReadStatus::Complete);
    return walk;
  }
  // The messages shown from event `from` on, in order, each once.
  std::vector<std::string> MessagesFrom(std::size_t from) const {
    std::vector<std::string> seen;
    for (std::size_t i = from; i < screens.size(); ++i) {
      const std::string text = screens[i].Message(1);
      if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
    }
    return seen;
  }
};

TEST_F(AnimationEditorTest, ANewDocumentShowsItsPageAndTimeDetails) {
  Type("walk");
  Key(kKeyEnter);  // a new document; "Object action details" is selected
  const std::size_t page = Next();
  Ext(kKeyDown, 3);
  const std::size_t timeItem = Next();
  Key(kKeyEnter);
  const std::size_t window = Next();
  Key(kKeyEnter);
  Key(kKeyEnter);
  const std::size_t lastField = Next();
  Key(kKeyEnter);  // Enter on the last field stays on it
  const std::size_t stillLast = Next();
  Key(kKeyEsc);
  const std::size_t closed = Next();
  Key(kKeyEsc);
  Type("y");
  Run();

  const ScreenCopy& shown = At(page);
  EXPECT_EQ(shown.Row(6, 11, 26), "Animation Editor");
  EXPECT_EQ(shown.Attr(11, 6), 0x7F);
  EXPECT_EQ(shown.Row(12, 8, 28), "Animation file : WALK");
  EXPECT_EQ(shown.Row(14, 8, 24), "Video file : WALK");
  EXPECT_EQ(shown.Row(17, 8, 21), "Description : ");
  EXPECT_EQ(shown.Row(20, 20, 21), ": ");
  EXPECT_EQ(shown.Row(24, 8, 35), "\xB3Object action details\xC3\xC4 0  ");
  EXPECT_EQ(shown.Row(29, 8, 28), "\xB3" "Camera details\xC3\xC4 0  ");
  EXPECT_EQ(shown.Row(34, 8, 27), "\xB3Light details\xC3\xC4 0  ");
  EXPECT_EQ(shown.Row(38, 8, 21), "\xDA" + std::string(12, '\xC4') + "\xBF");
  EXPECT_EQ(shown.Row(39, 8, 21), "\xB3Time details\xB3");
  EXPECT_EQ(shown.Row(40, 8, 21), "\xC0" + std::string(12, '\xC4') + "\xD9");
  EXPECT_EQ(shown.Attr(9, 24), 0x7F);  // the selected section
  EXPECT_EQ(At(timeItem).Attr(9, 24), 0x7A);
  EXPECT_EQ(At(timeItem).Attr(9, 39), 0x7F);

  const ScreenCopy& time = At(window);
  EXPECT_EQ(time.Row(34, 50, 61), "Time details");
  EXPECT_EQ(time.Attr(50, 34), 0x7F);
  EXPECT_EQ(time.Char(46, 34), 0xDA);
  EXPECT_EQ(time.Char(75, 42), 0xD9);
  EXPECT_EQ(time.Row(36, 48, 67), "Starting time    : 0");
  EXPECT_EQ(time.Row(38, 48, 67), "Time increment   : 0");
  EXPECT_EQ(time.Row(40, 48, 67), "Number of frames : 1");
  EXPECT_EQ(time.Attr(67, 36), 0x59);                       // the first field is edited
  EXPECT_EQ(time.Attr(10, 12), 0x80);                       // the page went dark, its text kept
  EXPECT_EQ(time.Row(12, 8, 21), "Animation file");
  EXPECT_EQ(time.Attr(78, 20), shown.Attr(78, 20));         // the shadow stripe is not touched
  EXPECT_EQ(At(lastField).Attr(67, 40), 0x59);
  EXPECT_EQ(At(stillLast).Attr(67, 40), 0x59);
  EXPECT_EQ(At(stillLast).Attr(67, 36), 0x7A);
  EXPECT_EQ(At(closed).Row(36, 46, 75), shown.Row(36, 46, 75));  // the window is gone
  EXPECT_EQ(At(closed).Attr(10, 12), 0x7A);
}

// The field of the window is kept from one opening to the next, and the typed times are saved.
TEST_F(AnimationEditorTest, TheTimeDetailsKeepTheirFieldAndAreSaved) {
  Type("walk");
  Key(kKeyEnter);
  Ext(kKeyDown, 3);
  Key(kKeyEnter);
  Key(kKeyBackspace);
  Type("1.5");
  Ext(kKeyDown);
  Key(kKeyBackspace);
  Type("0.25");
  Key(kKeyEsc);
  Key(kKeyEnter);  // open again
  const std::size_t again = Next();
  Ext(kKeyDown);
  Key(kKeyBackspace);
  Type("24");
  Key(kKeyEsc);
  Key(kKeyEsc);
  Type("y");  // exit
  Type("y");  // save
  Run();
  EXPECT_EQ(At(again).Attr(67, 38), 0x59);  // the time increment, where the window was left
  const AnimationDocument walk = ReadWalk();
  EXPECT_EQ(FieldText(walk.startingTime), "1.5");
  EXPECT_EQ(FieldText(walk.timeIncrement), "0.25");
  EXPECT_EQ(FieldText(walk.frameCount), "24");
}

TEST_F(AnimationEditorTest, F6AndF9DoNothing) {
  Type("walk");
  Key(kKeyEnter);
  const std::size_t before = Next();
  Ext(kKeyF6);
  Ext(kKeyF9);
  const std::size_t after = Next();
  Key(kKeyEsc);
  Type("y");
  Run();
  EXPECT_EQ(At(after).cells, At(before).cells);
  EXPECT_EQ(At(after).Message(1), "");
}

TEST_F(AnimationEditorTest, TheFunctionKeyLineComesAfterTheTimeDetails) {
  Type("walk");
  Key(kKeyEnter);
  Ext(kKeyDown, 4);  // past the time details
  const std::size_t line = Next();
  Ext(kKeyRight, 3);
  Key(kKeyEnter);    // "F7": the check of an empty document, whose last state is the camera's
  const std::size_t check = Next();
  Key(kKeyEnter);
  Ext(kKeyUp);
  Key(kKeyEsc);
  Type("y");
  Run();
  const std::string row = At(line).Row(48);
  std::size_t at = 0;
  for (const char* entry : {"F1", "F2", "F5", "F7", "F10/11/12"}) {
    at = row.find(entry, at);
    EXPECT_NE(at, std::string::npos) << entry << " in " << row;
  }
  EXPECT_EQ(row.find("F6"), std::string::npos);
  EXPECT_EQ(At(check).Message(1), "No camera details");
}

// Enter on the sections: the object list with its title and the action details of an object,
// the camera and light details in the script text editor; everything reaches the file.
TEST_F(AnimationEditorTest, EverySectionIsWrittenInItsEditorAndSaved) {
  Type("walk");
  Key(kKeyEnter);
  Key(kKeyEnter);
  const std::size_t list = Next();
  Type("dot");
  Key(kKeyEnter);
  const std::size_t object = Next();
  Ext(kKeyDown);
  Type("COMPILE");
  Key(kKeyEsc);
  Key(kKeyEsc);
  Ext(kKeyDown);
  Key(kKeyEnter);
  const std::size_t camera = Next();
  Type("FOCUS 2");
  Key(kKeyEsc);
  Ext(kKeyDown);
  Key(kKeyEnter);
  const std::size_t light = Next();
  Type("AMBIENCE 1");
  Key(kKeyEsc);
  const std::size_t counts = Next();
  Key(kKeyEsc);
  Type("y");
  Type("y");
  Run();
  EXPECT_EQ(At(list).Row(7, 12, 23), "Object index");
  EXPECT_EQ(At(object).Row(10, 6, 16), "Object: DOT");
  EXPECT_EQ(At(camera).Row(7, 12, 25), "Camera details");
  EXPECT_EQ(At(light).Row(7, 12, 24), "Light details");
  EXPECT_EQ(At(counts).Row(24, 8, 35), "\xB3Object action details\xC3\xC4 1  ");
  EXPECT_EQ(At(counts).Row(29, 8, 28), "\xB3" "Camera details\xC3\xC4 1  ");
  const AnimationDocument walk = ReadWalk();
  ASSERT_EQ(walk.parts.size(), 1u);
  EXPECT_EQ(FieldText(walk.parts[0].name), "DOT");
  EXPECT_EQ(walk.parts[0].lines, ScriptLines{"COMPILE"});
  EXPECT_EQ(walk.cameraLines, ScriptLines{"FOCUS 2"});
  EXPECT_EQ(walk.lightLines, ScriptLines{"AMBIENCE 1"});
}

TEST_F(AnimationEditorTest, F7CompilesAndReportsTheTimeAndTheSize) {
  WriteWalk({"0", "1", "3"});
  Type("walk");
  Key(kKeyEnter);
  const std::size_t from = Next();
  Ext(kKeyF7);
  Key(kKeyEnter);  // "Processing time 1 second"
  Key(kKeyEnter);  // "Memory size ..."
  Key(kKeyEsc);
  Type("y");
  Run();
  const VideoContents video = ReadVideoContents("C:\\VIDEO\\WALK.VDO");
  ASSERT_EQ(video.frames.size(), 3u);
  EXPECT_EQ(video.frames[2][100 * 320 + 160], 9);
  std::int32_t bytes = 0;
  CountVideoFrames("C:\\VIDEO\\WALK.VDO", bytes);
  EXPECT_EQ(MessagesFrom(from),
            (std::vector<std::string>{"Processing time 1 second", "Memory size " + std::to_string(bytes) + " bytes",
                                      "Exit animation editor ? (Y/N)"}));
}

// An existing video file: the delete question, then the continue question; Esc leaves either.
TEST_F(AnimationEditorTest, F7AsksAboutAnExistingVideoFile) {
  WriteWalk({"0", "1", "2"});
  struct Case {
    std::string answers;
    std::size_t frames;  // in the file afterwards
    std::vector<std::string> questions;
  };
  const std::string remove = "Delete WALK video file ? (Y/N)";
  const std::string goOn = "Continue previous compile ? (Y/N)";
  const Case cases[] = {
      {"\x1B", 2, {remove}},
      {"n\x1B", 2, {remove, goOn}},
      {"y", 2, {remove}},        // compiled anew
      {"nn", 4, {remove, goOn}},  // a new run appended
      {"ny", 2, {remove, goOn}},  // continued: both frames are there already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    NewRun();
    std::remove(HostPath("VIDEO/WALK.VDO").c_str());
    Type("walk");
    Key(kKeyEnter);
    Ext(kKeyF7);  // the first compile
    Key(kKeyEnter);
    Key(kKeyEnter);
    const std::size_t from = Next();
    Ext(kKeyF7);
    Type(c.answers);
    const bool compiles = c.answers.back() != '\x1B';
    if (compiles) {
      Key(kKeyEnter);
      Key(kKeyEnter);
    }
    Key(kKeyEsc);
    Type("y");
    Run();
    EXPECT_EQ(ReadVideoContents("C:\\VIDEO\\WALK.VDO").frames.size(), c.frames);
    std::vector<std::string> expected = c.questions;
    expected.push_back(compiles ? "Processing time 1 second" : "Exit animation editor ? (Y/N)");
    std::vector<std::string> seen = MessagesFrom(from);
    seen.resize(std::min(seen.size(), expected.size()));
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(AnimationEditorTest, AVideoFileOfAnotherVersionIsNotCompiled) {
  WriteWalk({"0", "1", "1"});
  WriteHostFile("VIDEO/WALK.VDO", std::string("\x03\x00", 2) + std::string(782, '\0'));
  Type("walk");
  Key(kKeyEnter);
  Ext(kKeyF7);
  const std::size_t error = Next();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Type("y");
  Run();
  EXPECT_EQ(At(error).Message(1), "Video file error");
  EXPECT_EQ(At(error).Attr(60, 41), 0x4F);
  EXPECT_EQ(ReadHostFile("VIDEO/WALK.VDO").size(), 784u);
}

// A break: the frame, the object, then the error's own boxes; nothing is appended.
TEST_F(AnimationEditorTest, AnErrorInAFrameIsReportedWithTheBreakMessages) {
  WriteWalk({"0", "1", "3"}, "FOCUS 1 / (1 - COUNT)");
  Type("walk");
  Key(kKeyEnter);
  const std::size_t from = Next();
  Ext(kKeyF7);
  for (int box = 0; box < 6; ++box) Key(kKeyEnter);
  Key(kKeyEsc);
  Type("y");
  Run();
  EXPECT_EQ(MessagesFrom(from), (std::vector<std::string>{"Break in frame 2", "Break in object DOT",
                                                           "Error in camera details", "Mathematical error",
                                                           "Divide by zero", "Line 1", "Exit animation editor ? (Y/N)"}));
  EXPECT_EQ(ReadVideoContents("C:\\VIDEO\\WALK.VDO").frames.size(), 1u);
}

// CompileAnimation on its own, without the check before it: the object file is gone when the
// frame loads it.
TEST_F(AnimationEditorTest, AMissingObjectFileShowsBothBreakMessagesAndFileNotFound) {
  AnimationDocument walk = TestAnimation("WALK", {{"GONE", "COMPILE"}}, "FOCUS 1", "", {"0", "1", "2"});
  for (int box = 0; box < 3; ++box) Key(kKeyEnter);
  CompileAnimation(walk, *config);
  EXPECT_EQ(MessagesFrom(0), (std::vector<std::string>{"Break in frame 1", "Break in object GONE", "File not found"}));
  EXPECT_EQ(ReadHostFile("VIDEO/WALK.VDO"), "");
  EXPECT_EQ(CurrentDirectory(), "C:\\WORK");
}

// A key typed while the second frame is drawn ends the compile there; the file keeps one frame.
// The key arrives at the first input fetch once the second frame has begun, and input is fetched
// at most once a millisecond: the frame's loop is long enough to outlast that at any evaluator speed.
TEST_F(AnimationEditorTest, AKeyInTheMiddleOfAFrameIsAUserInterrupt) {
  WriteObjectFile(*config, "DOT", {{"DOT", "COLOR 9\nPLOT 0.5, 0, 160"}});
  AnimationDocument walk = TestAnimation("WALK", {{"DOT", "FOR I = 1 TO 30000\n  J = I\nCOMPILE"}},
                                         "SCREEN COUNT + 1\nFOCUS 90\xF8", "", {"0", "1", "3"});
  // The second frame's camera details have painted its background: its action details run.
  TypeKeyWhen([this] { return HostFileExists("VIDEO/WALK.VDO") && TheDisplay().graphics[0] == 2; });
  for (int box = 0; box < 3; ++box) Key(kKeyEnter);
  CompileAnimation(walk, *config);
  EXPECT_EQ(MessagesFrom(0), (std::vector<std::string>{"Break in frame 2", "Break in object DOT", "User interrupt"}));
  EXPECT_EQ(ReadVideoContents("C:\\VIDEO\\WALK.VDO").frames.size(), 1u);
}

// A file that ends inside a frame cannot be continued: compiled anew after "Y", else reported.
TEST_F(AnimationEditorTest, ADamagedVideoFileIsOnlyCompiledAnew) {
  WriteWalk({"0", "1", "2"});
  AnimationDocument walk = ReadWalk();
  Key(kKeyEnter);
  Key(kKeyEnter);
  CompileAnimation(walk, *config);
  const std::string whole = ReadHostFile("VIDEO/WALK.VDO");
  const std::string cut = whole.substr(0, whole.size() - 5);
  WriteHostFile("VIDEO/WALK.VDO", cut);

  NewRun();
  Type("n");
  Key(kKeyEnter);
  CompileAnimation(walk, *config);
  EXPECT_EQ(MessagesFrom(0), (std::vector<std::string>{"Delete WALK video file ? (Y/N)", "Video frame error"}));
  EXPECT_EQ(ReadHostFile("VIDEO/WALK.VDO"), cut);

  NewRun();
  Type("y");
  Key(kKeyEnter);
  Key(kKeyEnter);
  CompileAnimation(walk, *config);
  EXPECT_EQ(ReadHostFile("VIDEO/WALK.VDO"), whole);
}

TEST_F(AnimationEditorTest, TheChartKeysAndTheExitQuestion) {
  WriteWalk({"0", "1", "1"});
  AnimationDocument stored = ReadWalk();
  Type("walk");
  Key(kKeyEnter);
  const std::size_t from = Next();
  Ext(kKeyF11);
  Type("y");
  Key(kKeyEnter);  // "Saved"
  Ext(kKeyF12);
  Type("n");       // refused: the document stays unchanged
  Key(kKeyEsc);
  Type("y");       // exit without a save question
  Run();
  EXPECT_EQ(MessagesFrom(from), (std::vector<std::string>{"Save color chart to system ? (Y/N)", "Saved",
                                                           "Load system color chart ? (Y/N)",
                                                           "Exit animation editor ? (Y/N)"}));
  EXPECT_EQ(*config->colours.colorChart, stored.chart);
}

TEST_F(AnimationEditorTest, F10EditsTheDocumentsChartAndF1OpensHelp) {
  WriteWalk({"0", "1", "1"});
  const AnimationDocument stored = ReadWalk();
  WriteHostFile("quendix.lex", std::string("WORD\0", 5));
  WriteHostFile("quendix.hlp", std::string("\xB1\xB1\xB1\xB1 Help index\0\x01", 17));
  Type("walk");
  Key(kKeyEnter);
  Ext(kKeyF10);
  Type("r+");  // colour 10, red one up
  Key(kKeyEsc);
  Ext(kKeyF1);
  const std::size_t help = Next();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Type("y");
  Type("y");  // "Save WALK ? (Y/N)": the chart changed
  Run();
  EXPECT_EQ(At(help).Row(7, 12, 27), "Help information");
  ColorChart expected = stored.chart;
  expected[30] = static_cast<std::uint8_t>(expected[30] + 1);
  EXPECT_EQ(ReadWalk().chart, expected);
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
}

TEST_F(AnimationEditorTest, MainMenuItemTwoOpensTheAnimationEditorsChooser) {
  Type("2");
  const std::size_t chooser = Next();
  Key(kKeyEsc);  // the chooser left: back in the menu, which then waits with nothing left
  EXPECT_THROW(MainMenu(*config), HeadlessInputExhausted);
  bool titled = false;
  for (int row = 1; row <= 50; ++row) titled = titled || At(chooser).Row(row).find("Animation editor file") != std::string::npos;
  EXPECT_TRUE(titled);
}

}  // namespace
}  // namespace quendix
