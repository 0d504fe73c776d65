// Document checks: the states and their order of priority, the recorded part or object, the
// object files looked up in the work directory, and the listing of failing lines.
#include "interpreter/document_checks.h"
#include "script/syntax_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/temporary_drive.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace quendix {
namespace {

const std::string kBad = "PLOT 1, 2";  // fails everywhere

ObjectPart Part(const std::string& name, ScriptLines lines) {
  ObjectPart part;
  SetFieldText(part.name, name);
  part.lines = std::move(lines);
  return part;
}

ObjectDocument Object(std::vector<ObjectPart> parts, ScriptLines actions, ScriptLines camera, ScriptLines lights) {
  ObjectDocument document = NewObjectDocument("BALL", ColorChart{});
  document.parts = std::move(parts);
  document.actionLines = std::move(actions);
  document.cameraLines = std::move(camera);
  document.lightLines = std::move(lights);
  return document;
}

// Faults are switched on one by one; each row shows which state then stands.
TEST(CheckObjectDocumentTest, LaterStatesReplaceEarlierOnes) {
  struct Faults {
    bool noParts, noActions, noCamera, badPart, badCamera, badLight, badAction;
    int state;
    std::string message;
  };
  const Faults rows[] = {
      {false, false, false, false, false, false, false, 0, ""},
      {false, false, true, false, false, false, false, 7, "No camera details"},
      {false, true, true, false, false, false, false, 8, "No action details"},
      {true, true, true, false, false, false, false, 4, "No object parts"},
      {false, true, true, true, false, false, false, 1, "Syntax error in WHEEL"},
      {false, false, false, true, true, false, false, 2, "Syntax error in camera details"},
      {false, false, false, true, true, true, false, 3, "Syntax error in light details"},
      {false, false, false, true, true, true, true, 5, "Syntax error in action details"},
      {true, false, false, false, false, false, true, 5, "Syntax error in action details"},
  };
  for (const Faults& f : rows) {
    std::vector<ObjectPart> parts;
    if (!f.noParts) parts = {Part("AXLE", {"PLOT 0, 0, 0"}), Part("WHEEL", {"PLOT 1, 1, 1", f.badPart ? kBad : ""})};
    ScriptLines actions;
    if (!f.noActions) actions = {"COMPILE", f.badAction ? kBad : "COLOR 5"};
    ScriptLines camera;
    if (!f.noCamera) camera = {"FOCUS 200", f.badCamera ? kBad : "POSITION 0, 0, -100"};
    ScriptLines lights = {"LIGHT CAMERA"};
    if (f.badLight) lights.push_back(kBad);
    ObjectDocument document = Object(parts, actions, camera, lights);
    DocumentCheckResult result = CheckObjectDocument(document);
    EXPECT_EQ(result.state, f.state) << f.message;
    EXPECT_EQ(result.message, f.message);
  }
}

TEST(CheckObjectDocumentTest, NamesTheFirstFailingPartInDocumentOrder) {
  ObjectDocument document = Object({Part("BASE", {"PLOT 0, 0, 0"}), Part("ARM", {kBad}), Part("HAND", {"X = (1"})},
                                   {"COMPILE"}, {"FOCUS 100"}, {});
  EXPECT_EQ(CheckObjectDocument(document).message, "Syntax error in ARM");
  // A faulty third part and faulty action details: the action details are reported.
  document.parts[1].lines = {"PLOT 0, 0, 0"};
  document.actionLines.push_back(kBad);
  EXPECT_EQ(CheckObjectDocument(document).message, "Syntax error in action details");
  // Lines are checked in the section they stand in: a camera statement fails in an object part.
  ObjectDocument misplaced = Object({Part("BASE", {"FOCUS 100"})}, {"COMPILE"}, {"FOCUS 100"}, {});
  EXPECT_EQ(CheckObjectDocument(misplaced).message, "Syntax error in BASE");
}

TEST(CheckObjectDocumentTest, EmptyDocumentHasNoObjectParts) {
  ObjectDocument document = NewObjectDocument("NEW", ColorChart{});
  DocumentCheckResult result = CheckObjectDocument(document);
  EXPECT_EQ(result.state, kObjectNoParts);
  EXPECT_EQ(result.message, "No object parts");
}

// A drive with C:\WORK holding BALL.WBJ and CONE.WBJ, and the configuration pointing at it.
class CheckAnimationDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    CreateDosDirectory("C:\\WORK");
    drive.WriteFile("WORK/BALL.WBJ", "object");
    drive.WriteFile("WORK/cone.wbj", "object");
    drive.WriteFile("ROOT.WBJ", "outside the work directory");
    SetFieldText(config.folders.startDirectory, "C:\\");
    SetFieldText(config.folders.workDirectory, "C:\\WORK");
  }
  // An animation of 10 frames moving BALL and CONE, with a camera and a light.
  AnimationDocument Animation() {
    AnimationDocument document = NewAnimationDocument("WALK", ColorChart{});
    SetFieldText(document.frameCount, "10");
    document.parts = {Part("BALL", {"SHIFT X, TIME", "COMPILE"}), Part("CONE", {"ROTATE Z, 5 * COUNT", "COMPILE"})};
    document.cameraLines = {"POSITION 0, -200, 50", "FOCUS 300"};
    document.lightLines = {"LIGHT 1, 1, 1"};
    return document;
  }
  DocumentCheckResult Check(AnimationDocument document) { return CheckAnimationDocument(document, config); }

  TemporaryDriveC drive;
  SystemConfig config;
};

TEST_F(CheckAnimationDocumentTest, CorrectAnimationPasses) {
  DocumentCheckResult result = Check(Animation());
  EXPECT_EQ(result.state, 0);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(CurrentDirectory(), "C:\\WORK");
}

TEST_F(CheckAnimationDocumentTest, MissingObjectFileIsNamed) {
  AnimationDocument document = Animation();
  document.parts.push_back(Part("ROOT", {"COMPILE"}));  // there is a ROOT.WBJ, but not in C:\WORK
  DocumentCheckResult result = Check(document);
  EXPECT_EQ(result.state, kAnimationObjectMissing);
  EXPECT_EQ(result.message, "ROOT file not found");
}

// A name from the document is a base name only: no path reaches outside the work directory.
TEST_F(CheckAnimationDocumentTest, NameWithAPathNamesNoFile) {
  for (const char* name : {"..\\ROOT", "C:ROOT", "..", "ROOT.WBJ", "LONGERNAME"}) {
    AnimationDocument document = Animation();
    document.parts[0] = Part(name, {"COMPILE"});
    EXPECT_EQ(Check(document).message, std::string(name) + " file not found");
  }
}

TEST_F(CheckAnimationDocumentTest, StatesAndTheObjectRecorded) {
  struct Row {
    std::string description;
    void (*change)(AnimationDocument&);
    int state;
    std::string message;
  };
  const Row rows[] = {
      {"0 frames and no camera", [](AnimationDocument& d) { SetFieldText(d.frameCount, "0"); d.cameraLines.clear(); },
       7, "No camera details"},
      {"frame count not a number", [](AnimationDocument& d) { SetFieldText(d.frameCount, "ten"); }, 9,
       "Frame count in time details"},
      {"frame count with blanks", [](AnimationDocument& d) { SetFieldText(d.frameCount, "  3"); }, 0, ""},
      {"no objects, no frames", [](AnimationDocument& d) { d.parts.clear(); SetFieldText(d.frameCount, "-1"); }, 9,
       "Frame count in time details"},
      {"no objects", [](AnimationDocument& d) { d.parts.clear(); }, 3, "No objects to compile"},
      {"two failing objects: the last one visited",
       [](AnimationDocument& d) { d.parts[0].lines.push_back(kBad); d.parts[1].lines.push_back(kBad); }, 1,
       "Syntax error in CONE action details"},
      {"no actions", [](AnimationDocument& d) { d.parts[1].lines.clear(); }, 8, "No action details in CONE"},
      {"a missing file after a failing object",
       [](AnimationDocument& d) { d.parts[1].lines = {kBad}; d.parts.push_back(Part("GONE", {"COMPILE"})); }, 2,
       "GONE file not found"},
      {"a missing file, then an empty camera",
       [](AnimationDocument& d) { d.parts.push_back(Part("GONE", {"COMPILE"})); d.cameraLines.clear(); }, 7,
       "No camera details"},
      {"object part statements in actions", [](AnimationDocument& d) { d.parts[0].lines = {"PLOT 1, 2, 3"}; }, 1,
       "Syntax error in BALL action details"},
      {"faulty camera", [](AnimationDocument& d) { d.cameraLines.push_back(kBad); }, 4,
       "Syntax error in camera details"},
      {"faulty camera and light",
       [](AnimationDocument& d) { d.cameraLines.push_back(kBad); d.lightLines.push_back(kBad); }, 5,
       "Syntax error in light details"},
      {"objects after the end marker are not looked at",
       [](AnimationDocument& d) {
         d.parts.push_back(Part("\xC4\xC4\xC4", {}));
         d.parts.push_back(Part("GONE", {kBad}));
       },
       0, ""},
  };
  for (const Row& row : rows) {
    AnimationDocument document = Animation();
    row.change(document);
    DocumentCheckResult result = Check(document);
    EXPECT_EQ(result.state, row.state) << row.description;
    EXPECT_EQ(result.message, row.message) << row.description;
  }
}

TEST(CheckFrameDocumentTest, OneFaultyLinePreventsExecution) {
  FrameDocument document = NewFrameDocument("FADE");
  EXPECT_EQ(CheckFrameDocument(document).message, "Nothing to execute");
  document.lines = {"LOAD \"CLIP\" FRAME 0", "FILTER 2", "SAVE \"OUT\" DELTA"};
  EXPECT_EQ(CheckFrameDocument(document).state, 0);
  document.lines.insert(document.lines.begin() + 1, "PLOT 1, 2, 3");  // no frame statement
  DocumentCheckResult result = CheckFrameDocument(document);
  EXPECT_EQ(result.state, kFrameSyntax);
  EXPECT_EQ(result.message, "Syntax Error");
}

// The checks tokenize the document's own lines, as an execution does: single letters and the
// contents of string literals are upper-cased in them, names and keywords stay as typed. The
// frame editor's execute key checks copies and leaves its document as it is.
TEST(DocumentLinesTest, ChecksUpperCaseTheDocumentsLinesAsExecutionDoes) {
  ObjectDocument object = Object({Part("BALL", {"x = sin a", "print \"ok\", speed"})}, {"position 0, 0, z", "COMPILE"},
                                 {"FOCUS 1"}, {"ambience b"});
  EXPECT_EQ(CheckObjectDocument(object).state, kObjectCheckPassed);
  EXPECT_EQ(object.parts[0].lines, (ScriptLines{"X = sin A", "print \"OK\", speed"}));
  EXPECT_EQ(object.actionLines[0], "position 0, 0, Z");
  EXPECT_EQ(object.lightLines[0], "ambience B");

  std::string line = "color c";
  EXPECT_EQ(CheckDocumentLine(SectionKind::ActionDetails, line), 0);
  EXPECT_EQ(line, "color C");
  std::string failing = "plot q, \"r\"";
  EXPECT_NE(CheckDocumentLine(SectionKind::ActionDetails, failing), 0);  // a failing line is changed too
  EXPECT_EQ(failing, "plot Q, \"R\"");

  FrameDocument frames = NewFrameDocument("FADE");
  frames.lines = {"load \"clip\" frame n"};
  CheckFrameDocument(frames);
  EXPECT_EQ(frames.lines[0], "load \"clip\" frame n");
}

TEST(FindFailingLinesTest, ListsEveryFailingLineWithItsPlace) {
  ObjectDocument object = Object({Part("BASE", {"PLOT 0, 0, 0", kBad}), Part("WHEEL", {kBad, "", kBad})},
                                 {"COMPILE", "FOCUS 1"}, {"FOCUS 100"}, {"LIGHT CAMERA, 1"});
  std::vector<FailingLine> lines = FindFailingLines(object);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].place, "object part BASE");
  EXPECT_EQ(lines[0].line, 2);
  EXPECT_EQ(lines[0].text, kBad);
  EXPECT_EQ(lines[2].place, "object part WHEEL");
  EXPECT_EQ(lines[2].line, 3);
  EXPECT_EQ(lines[3].place, "action details");
  EXPECT_EQ(lines[3].text, "FOCUS 1");
  EXPECT_EQ(lines[4].place, "light details");

  AnimationDocument animation = NewAnimationDocument("WALK", ColorChart{});
  animation.parts = {Part("BALL", {"COMPILE", kBad}), Part("\xC4\xC4\xC4", {}), Part("GONE", {kBad})};
  animation.cameraLines = {kBad};
  lines = FindFailingLines(animation);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].place, "BALL action details");
  EXPECT_EQ(lines[0].line, 2);
  EXPECT_EQ(lines[1].place, "camera details");

  FrameDocument frames = NewFrameDocument("FADE");
  frames.lines = {"FILTER", "FILTER 1, 2"};
  lines = FindFailingLines(frames);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].place, "frame details");
  EXPECT_EQ(lines[0].line, 2);
}

}  // namespace
}  // namespace quendix
