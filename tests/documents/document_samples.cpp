// Sample documents and comparisons shared by the document tests.
#include "document_samples.h"

#include <algorithm>
#include <filesystem>

#include "documents/description_field.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine.h"

namespace quendix {

// The other members reach the drive through this pointer without a check, so they may be used only
// between SetUp and TearDown.
void DriveCTest::SetUp() {
  drive = std::make_unique<TemporaryDriveC>();
  folder = drive->Folder();
  ResetConsole();
}

// Ends the drive here rather than in the fixture's destructor.
void DriveCTest::TearDown() { drive.reset(); }

std::string DriveCTest::HostPath(const std::string& name) const { return drive->HostPath(name); }

std::string DriveCTest::ReadHostFile(const std::string& name) const { return drive->ReadFile(name); }

void DriveCTest::WriteHostFile(const std::string& name, const std::string& bytes) const {
  drive->WriteFile(name, bytes);
}

// Entries run through 0 to 63 in steps of 7: with seed 3, entry 10 is 73 % 64 = 9. Two seeds
// differ in every entry unless they are equal modulo 64, so the tests can tell a saved chart (3 or
// 11) from the default they pass (0).
ColorChart PatternChart(int seed) {
  ColorChart chart{};
  for (std::size_t i = 0; i < chart.size(); ++i) chart[i] = static_cast<std::uint8_t>((i * 7 + seed) % 64);
  return chart;
}

// Draws into the display's own graphics memory, replacing what was there, and compresses the
// screen from it.
FrameRecord StripedPicture() {
  auto& graphics = TheDisplay().graphics;
  // Stripes 7 columns wide, one shade higher every 10 rows: column 100 of row 50 gets 14 + 5 = 19.
  for (int i = 0; i < kGraphicsMemoryBytes; ++i) graphics[i] = static_cast<std::uint8_t>((i % 320) / 7 + (i / 3200));
  FrameRecord picture;
  CompressRect(picture, TheDisplay().graphics.data(), 0, 0, kScreenWidth, kScreenHeight);
  return picture;
}

namespace {

// A part named in the part list's input field of width cells, as the editors leave it.
ObjectPart Part(const std::string& name, ScriptLines lines, std::size_t width) {
  ObjectPart part;
  // The stored size of the name comes from PartName; width is only the number of cells edited, and
  // differs between object and animation parts.
  part.name = EditedField<std::tuple_size_v<PartName>>(name, width);
  part.lines = std::move(lines);
  return part;
}

// \xE3 is π, \xF8 the degree sign, \xFD the square, \x10 and \x11 the pointers.
Descriptions SampleDescriptions() {
  // Starts as all zeros, so bytes not set below are zero.
  Descriptions descriptions{};
  descriptions[0] = EditedDescription("A ball on a plane, r\xFD = x\xFD + y\xFD");  // as an editor leaves it
  SetFieldText(descriptions[1], "C:\\WORK holds it");  // zeros after the text
  // The text ends after the X, yet the blank at 5 must survive saving and loading too.
  descriptions[2][0] = 'X';
  descriptions[2][5] = ' ';  // a byte after the terminator
  SetFieldText(descriptions[3], "Hi");
  // Leaves the zero at 2 and puts 43 blanks at 3 to 45, the same bytes that EditedDescription
  // gives for this text.
  std::fill(descriptions[3].begin() + 3, descriptions[3].begin() + 46, ' ');  // as an input field leaves it
  return descriptions;
}

}  // namespace

// Covers an empty line, a line of blanks and a part without lines. The damaged file tests compute
// offsets from the lengths of the BALL lines, so a change to that text moves them.
ObjectDocument SampleObjectDocument(bool withPicture) {
  ObjectDocument document = NewObjectDocument("BALL", PatternChart(3));
  document.descriptions = SampleDescriptions();
  document.parts.push_back(
      Part("BALL", {"LOOP U = 0 TO 2\xE3", "", "  POINT \x10 COS(U) \x11", "ENDLOOP"}, kObjectPartNameEditWidth));
  document.parts.push_back(Part("EMPTY PART", {}, kObjectPartNameEditWidth));
  document.actionLines = {"ROTATE X 45\xF8", "COMPILE BALL", "   "};
  document.cameraLines = {"CAMERA 0,0,-10"};
  document.lightLines = {"LIGHT 1,1,1", "AMBIENT 0.2"};
  if (withPicture) document.picture = StripedPicture();
  return document;
}

AnimationDocument SampleAnimationDocument() {
  AnimationDocument document = NewAnimationDocument("WALK", PatternChart(11));
  // Differs from the document name WALK, so that a mix-up of the two shows.
  SetFieldText(document.videoName, "WALKING");
  document.descriptions = SampleDescriptions();
  document.startingTime = EditedField<std::tuple_size_v<TimeText>>("-1.5", kTimeEditWidth);
  document.timeIncrement = EditedField<std::tuple_size_v<TimeText>>("0.04", kTimeEditWidth);
  SetFieldText(document.frameCount, "250");  // zeros after it, as a program leaves it
  document.parts.push_back(Part("MAN", {"MOVE TIME*2,0,0", ""}, kAnimationObjectEditWidth));
  // The slash also ends the hex escape; a hex digit straight after E3 would be read as part of it.
  document.parts.push_back(Part("FLOOR", {"ROTATE Y \xE3/4"}, kAnimationObjectEditWidth));
  document.cameraLines = {"CAMERA 0,5,-20"};
  // No light lines, so a count of zero is saved as well.
  document.lightLines = {};
  return document;
}

FrameDocument SampleFrameDocument() {
  FrameDocument document = NewFrameDocument("TITLES");
  document.descriptions = SampleDescriptions();
  document.lines = {"LOAD \"CLIP\" 1", "", "  TEXT 10,10 \xAEHello\xAF", "SAVE \"CLIP2\""};
  return document;
}

namespace {

void ExpectSameParts(const std::vector<ObjectPart>& expected, const std::vector<ObjectPart>& actual) {
  // Stops this helper before the loop can index past the shorter list; the caller still goes on to
  // compare its other fields.
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].name, actual[i].name) << "part " << i;
    EXPECT_EQ(expected[i].lines, actual[i].lines) << "part " << i;
  }
}

}  // namespace

void ExpectSameObject(const ObjectDocument& expected, const ObjectDocument& actual) {
  EXPECT_EQ(expected.descriptions, actual.descriptions);
  ExpectSameParts(expected.parts, actual.parts);
  EXPECT_EQ(expected.actionLines, actual.actionLines);
  EXPECT_EQ(expected.cameraLines, actual.cameraLines);
  EXPECT_EQ(expected.lightLines, actual.lightLines);
  EXPECT_EQ(expected.chart, actual.chart);
  // The length is held apart from the data, so both are compared.
  EXPECT_EQ(expected.picture.dataLength, actual.picture.dataLength);
  EXPECT_EQ(expected.picture.data, actual.picture.data);
}

// The time fields are compared in all their bytes, so blanks in place of zeros after the text
// count as a difference.
void ExpectSameAnimation(const AnimationDocument& expected, const AnimationDocument& actual) {
  EXPECT_EQ(expected.videoName, actual.videoName);
  EXPECT_EQ(expected.descriptions, actual.descriptions);
  EXPECT_EQ(expected.startingTime, actual.startingTime);
  EXPECT_EQ(expected.timeIncrement, actual.timeIncrement);
  EXPECT_EQ(expected.frameCount, actual.frameCount);
  ExpectSameParts(expected.parts, actual.parts);
  EXPECT_EQ(expected.cameraLines, actual.cameraLines);
  EXPECT_EQ(expected.lightLines, actual.lightLines);
  EXPECT_EQ(expected.chart, actual.chart);
}

void ExpectSameFrame(const FrameDocument& expected, const FrameDocument& actual) {
  EXPECT_EQ(expected.descriptions, actual.descriptions);
  EXPECT_EQ(expected.lines, actual.lines);
}

}  // namespace quendix
