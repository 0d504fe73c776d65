// The object library on real object files: only the parts are taken, each line checked, and
// files beyond the document limits or cut short are refused rather than read past.
#include "compile/animation_objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/error_channel.h"
#include "documents/object_file.h"
#include "harness/temporary_drive.h"
#include "platform/console.h"

namespace quendix {
namespace {

// Serves two uses: with lines it is a part to be written into an object file, and without lines it
// is the animation's reference, whose name LoadAnimationObject turns into a file name.
ObjectPart Named(const std::string& name, ScriptLines lines = {}) {
  ObjectPart part;
  SetFieldText(part.name, name);
  part.lines = std::move(lines);
  return part;
}

// Low byte first, in two's complement: 300 becomes 2C 01 and -1 becomes FF FF.
std::string I16(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// An object file by hand: descriptions, the four counts, then the part records given.
std::string ObjectFileBytes(int partCount, const std::string& partRecords, int actionCount = 0) {
  // The header is 192 bytes of descriptions and 8 of counts, 200 in all. The counts are written as
  // given and need not agree with the records that follow, which is how the cases below get files
  // that lie about their contents.
  return std::string(192, '\0') + I16(partCount) + I16(actionCount) + I16(0) + I16(0) + partRecords;
}

// The name is padded with zeros to 32 bytes, so it must not be longer than that or the field would
// grow and shift what follows.
std::string PartRecord(const std::string& name, int lineCount, const std::string& lines) {
  std::string field(32, '\0');
  field.replace(0, name.size(), name);
  return field + I16(lineCount) + lines;
}

// The text has no closing zero; only the length in front tells the reader where the next record
// begins.
std::string LineRecord(const std::string& text) { return I16(static_cast<int>(text.size())) + text; }

class AnimationObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetConsole(); }
  void TearDown() override { ResetConsole(); }
  TemporaryDriveC drive;
};

TEST_F(AnimationObjectsTest, TakesOnlyTheObjectParts) {
  ObjectDocument source = NewObjectDocument("BALL", ColorChart{});
  SetFieldText(source.descriptions[0], "a ball");
  source.parts = {Named("SHELL", {"SPHERE A, B AT 0, 0, 0 SIZE 10", "  PLOT 1, 1, 1"}), Named("DOT", {"PLOT 0, 0, 0"})};
  source.actionLines = {"COMPILE"};
  source.cameraLines = {"POSITION 0, 0, -100"};
  source.lightLines = {"AMBIENCE 1"};
  // NewObjectDocument was given a chart of zeros, so only a nonzero fill can show below that the
  // file's chart was left out.
  source.chart.fill(9);
  ASSERT_TRUE(WriteObjectDocument("BALL.WBJ", source));

  std::unique_ptr<ObjectDocument> loaded = LoadAnimationObject(Named("BALL"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(PendingErrorCode(), -1);
  EXPECT_EQ(FieldText(loaded->name), "BALL.WBJ");
  EXPECT_EQ(FieldText(loaded->descriptions[0]), "a ball");
  ASSERT_EQ(loaded->parts.size(), 2u);
  EXPECT_EQ(FieldText(loaded->parts[1].name), "DOT");
  EXPECT_EQ(loaded->parts[1].lines, ScriptLines{"PLOT 0, 0, 0"});
  EXPECT_TRUE(loaded->actionLines.empty());
  EXPECT_TRUE(loaded->cameraLines.empty());
  EXPECT_TRUE(loaded->lightLines.empty());
  EXPECT_EQ(loaded->chart[0], 0);  // the file's chart is not taken
  EXPECT_EQ(loaded->picture.dataLength, 0);
  // Ownership is handed over here, so loaded must not be used afterwards.
  FreeAnimationObject(std::move(loaded));
}

// Whatever follows the parts is never read, so it may be missing altogether.
TEST_F(AnimationObjectsTest, AFileEndingAfterItsPartsLoads) {
  // The header promises five action lines and none follow.
  drive.WriteFile("CUT.WBJ", ObjectFileBytes(1, PartRecord("A", 1, LineRecord("PLOT 1, 2, 3")), 5));
  std::unique_ptr<ObjectDocument> loaded = LoadAnimationObject(Named("CUT"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(PendingErrorCode(), -1);
  EXPECT_EQ(loaded->parts.size(), 1u);
}

TEST_F(AnimationObjectsTest, NoFileOrNoPlainNameIsFileNotFound) {
  // BALL.WBJ does exist, so C:BALL must fail for its drive prefix and not for want of a file.
  // LONGNAME9 has nine characters, one more than a DOS name allows.
  drive.WriteFile("BALL.WBJ", ObjectFileBytes(0, ""));
  for (const char* name : {"GONE", "..\\BALL", "C:BALL", "LONGNAME9"}) {
    SCOPED_TRACE(name);
    ResetConsole();
    EXPECT_EQ(LoadAnimationObject(Named(name)), nullptr);
    EXPECT_EQ(PendingErrorCode(), kErrorFileNotFound);
  }
}

TEST_F(AnimationObjectsTest, AFailingLineIsASyntaxErrorInObjectDetails) {
  ObjectDocument source = NewObjectDocument("BAD", ColorChart{});
  // The faulty line lacks its third coordinate and is the last line of the last part, so a check
  // that stopped early would miss it.
  source.parts = {Named("FINE", {"PLOT 0, 0, 0"}), Named("WRONG", {"PLOT 0, 0, 0", "PLOT 1, 2"})};
  ASSERT_TRUE(WriteObjectDocument("BAD.WBJ", source));
  std::unique_ptr<ObjectDocument> loaded = LoadAnimationObject(Named("BAD"));
  // Unlike a refused file, this one still yields an object: a caller must look at the pending
  // error too, not only at the pointer.
  EXPECT_NE(loaded, nullptr);
  EXPECT_EQ(PendingErrorCode(), kErrorObjectSyntax);
}

// Files the editor never writes: each is refused with 26, nothing read beyond what is sound.
TEST_F(AnimationObjectsTest, RefusesFilesBeyondTheLimitsOrCutShort) {
  const std::string goodPart = PartRecord("A", 1, LineRecord("PLOT 1, 2, 3"));
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The line cut short claims 40 characters and brings 4, while the one of 300 brings them all, so
  // its length alone is at fault. The last case has a sound part: the action count is checked
  // although the action lines are not read.
  const Case cases[] = {
      {"31 parts", ObjectFileBytes(31, goodPart)},
      {"a negative part count", ObjectFileBytes(-1, goodPart)},
      {"101 lines in a part", ObjectFileBytes(1, PartRecord("A", 101, LineRecord("PLOT 1, 2, 3")))},
      {"a header cut short", std::string(150, '\0')},
      {"a part missing", ObjectFileBytes(2, goodPart)},
      {"a line cut short", ObjectFileBytes(1, PartRecord("A", 1, I16(40) + "PLOT"))},
      {"a line longer than 255", ObjectFileBytes(1, PartRecord("A", 1, I16(300) + std::string(300, ' ')))},
      {"an action count above 100", ObjectFileBytes(1, goodPart, 101)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    drive.WriteFile("ODD.WBJ", c.bytes);
    EXPECT_EQ(LoadAnimationObject(Named("ODD")), nullptr);
    EXPECT_EQ(PendingErrorCode(), kErrorObjectSyntax);
  }
}

}  // namespace
}  // namespace quendix
