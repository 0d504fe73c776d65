// The fingerprint that tells frame ranges of one animation from those of another: every input
// that changes a picture changes it, the number of frames does not.
#include "compile/animation_fingerprint.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/configuration_files.h"
#include "platform/dos_files.h"
#include "compile/animation_harness.h"
#include "script/glyph_file.h"

namespace quendix {
namespace {

// Compares fingerprints of small variations on one animation. Spin builds the same document on
// each call, SetUp writes the object file it names, and Print takes the fingerprint against the
// shared config. A test takes a base value, changes one input in the document, the config or a
// file on disk, and expects a different value, or the same one where the input has no effect on
// the frames.
class AnimationFingerprintTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    WriteBall("PLOT 0, 0, 10");
  }
  void WriteBall(const char* lines) { WriteObjectFile(*config, "BALL", {{"SHAPE", lines}}); }
  static AnimationDocument Spin() {
    return TestAnimation("SPIN", {{"BALL", "SHIFT X, TIME\nCOMPILE"}}, "FOCUS 60\xF8", "AMBIENCE 0.5",
                         {"0", "0.5", "40"});
  }
  std::uint32_t Print(const AnimationDocument& document) {
    // The object and data files are written to the work directory, so it is made current before
    // each fingerprint.
    GoToWorkDirectory(config->folders);
    return AnimationFingerprint(document, *config);
  }
};

TEST_F(AnimationFingerprintTest, EveryInputOfThePicturesCounts) {
  const std::uint32_t spin = Print(Spin());
  EXPECT_EQ(Print(Spin()), spin);
  AnimationDocument longer = Spin();
  SetFieldText(longer.frameCount, "400");  // its first 40 frames are the same frames
  EXPECT_EQ(Print(longer), spin);

  const struct {
    const char* what;
    std::function<void(AnimationDocument&, SystemConfig&)> change;
  } cases[] = {
      {"the starting time", [](AnimationDocument& d, SystemConfig&) { SetFieldText(d.startingTime, "1"); }},
      {"the time increment", [](AnimationDocument& d, SystemConfig&) { SetFieldText(d.timeIncrement, "0.25"); }},
      {"a camera line", [](AnimationDocument& d, SystemConfig&) { d.cameraLines[0] = "FOCUS 61\xF8"; }},
      {"a light line", [](AnimationDocument& d, SystemConfig&) { d.lightLines.push_back("LIGHT 1, 1, 1"); }},
      {"an action line", [](AnimationDocument& d, SystemConfig&) { d.parts[0].lines[0] = "SHIFT Y, TIME"; }},
      {"a line moved to the next part", [](AnimationDocument& d, SystemConfig&) {
         // Splits the part in two: the first keeps SHIFT X, TIME and the second gets COMPILE. The
         // lines and their order stay the same, only the border between parts moves, so a
         // fingerprint over the joined lines alone would miss it.
         d.parts.push_back(d.parts[0]);
         d.parts[1].lines.erase(d.parts[1].lines.begin());
         d.parts[0].lines.pop_back();
       }},
      {"a drawing setting", [](AnimationDocument&, SystemConfig& c) { SetFieldText(c.settings[kSettingObjectQuality], "2"); }},
      {"the glyphs", [](AnimationDocument&, SystemConfig& c) { LoadGlyphText(c, "A 1 0 0 1 1\n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationDocument changed = Spin();
    SystemConfig& settings = *config;
    // The document is made afresh for each case but the config is shared. Without putting the
    // settings and glyphs back, one changed setting would make all later cases differ from spin
    // whatever they changed.
    const auto kept = settings.settings;
    const auto glyphs = settings.glyphSlots;
    c.change(changed, settings);
    EXPECT_NE(Print(changed), spin);
    settings.settings = kept;
    settings.glyphSlots = glyphs;
  }
  // Comes after the loop because the new object file stays on disk, and the cases above need the
  // one that spin was taken with.
  WriteBall("PLOT 0, 1, 10");  // the object file the animation reads
  EXPECT_NE(Print(Spin()), spin);
}

TEST_F(AnimationFingerprintTest, TheDataFilesAReadCanReachCountByTheirBytes) {
  auto writeTable = [this](const std::string& bytes) {
    GoToWorkDirectory(config->folders);
    DosFileHandle file = OpenDosFile("TABLE.DAT", DosOpenMode::Write);
    // An ASSERT in here leaves only the lambda; the test goes on, marked as failed.
    ASSERT_NE(file, nullptr);
    WriteDosText(*file, bytes);
    ASSERT_TRUE(CloseDosFile(std::move(file)));
  };
  writeTable("1 2 3");
  const std::uint32_t plain = Print(Spin());
  writeTable("1 2 4");
  EXPECT_EQ(Print(Spin()), plain);  // nothing reads it

  AnimationDocument reader = Spin();
  reader.cameraLines.insert(reader.cameraLines.begin(), "READ \"TABLE\" FLOAT T");
  const std::uint32_t before = Print(reader);
  // The same bytes must give the same value, or the difference after the next write would prove
  // nothing.
  EXPECT_EQ(Print(reader), before);
  writeTable("1 2 5");
  EXPECT_NE(Print(reader), before);
  // Spin has no READ in its own lines, so from here the table can be reached only through the
  // object file.
  WriteBall("READ \"TABLE\" FLOAT T\nPLOT 0, 0, 10");  // a READ in the object file counts as well
  const std::uint32_t inObject = Print(Spin());
  writeTable("1 2 6");
  EXPECT_NE(Print(Spin()), inObject);
}

}  // namespace
}  // namespace quendix
