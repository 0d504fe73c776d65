// A picture depends on its document alone: in one process, the samples rendered again after
// other documents give the same pictures, and an animation compiled after them, or continued
// from a later frame, gives the video of a compile that ran first and whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "compile/animation_compile.h"
#include "compile/animation_harness.h"
#include "core/configuration_files.h"
#include "documents/animation_file.h"
#include "documents/object_file.h"
#include "interpreter/document_checks.h"
#include "interpreter/object_render.h"
#include "platform/machine.h"

namespace quendix {
namespace {

namespace fs = std::filesystem;

using Picture = std::array<std::uint8_t, 320 * 200>;

class PictureHistoryTest : public RenderTest {
 protected:
  void CopySample(const std::string& name) {
    fs::copy_file(fs::path(QUENDIX_BINARY_DIR) / "home" / "WORK" / name, HostPath("WORK/" + name),
                  fs::copy_options::overwrite_existing);
  }

  Picture Render(const std::string& name) {
    ObjectDocument document = NewObjectDocument(name, *config->colours.colorChart);
    EXPECT_EQ(ReadObjectDocument("C:\\WORK\\" + name + ".WBJ", document).status, DocumentReadStatus::Complete);
    GoToWorkDirectory(config->folders);
    Picture picture{};
    EXPECT_TRUE(PrepareObjectRender(document));
    EXPECT_TRUE(RenderObjectPasses(document, *config, picture.data())) << name;
    return picture;
  }

  // CAROUSEL cut to its first frames, compiled into C:\VIDEO\CAROUSEL.VDO from scratch or
  // continued; its frames in order.
  std::vector<VideoFramePicture> Compile(ExistingVideo answer, const char* frames) {
    AnimationDocument document = NewAnimationDocument("CAROUSEL", *config->colours.colorChart);
    EXPECT_EQ(ReadAnimationDocument("C:\\WORK\\CAROUSEL.WNM", document).status, DocumentReadStatus::Complete);
    SetFieldText(document.frameCount, frames);
    EXPECT_EQ(CheckAnimationDocument(document, *config).state, 0);
    EXPECT_TRUE(PrepareAnimationCompile(document));
    const VideoTarget target = DocumentVideoTarget(document);
    const CompileStart start = StartCompile(document, *config, target, InspectVideoFile(*config, target), answer);
    EXPECT_FALSE(CompileAnimationFrames(document, *config, start, TheDisplay().graphics.data()).broken);
    return ReadVideoContents("C:\\VIDEO\\CAROUSEL.VDO").frames;
  }
};

const char* const kObjects[] = {"GLOSSY", "TORUS", "SCENE", "WIREMESH", "EMBOSS"};

TEST_F(PictureHistoryTest, EverySampleGivesItsPictureWhateverWasRenderedBefore) {
  for (const char* name : kObjects) CopySample(std::string(name) + ".WBJ");
  std::vector<Picture> first;
  for (const char* name : kObjects) first.push_back(Render(name));
  for (std::size_t k = std::size(kObjects); k-- > 0;) {  // again, the others rendered in between
    SCOPED_TRACE(kObjects[k]);
    EXPECT_TRUE(Render(kObjects[k]) == first[k]);
  }
  for (const Picture& picture : first) EXPECT_NE(std::count(picture.begin(), picture.end(), 0), 320 * 200);
}

TEST_F(PictureHistoryTest, AnAnimationCompiledAfterOtherPicturesOrContinuedIsTheWholeCompile) {
  for (const char* name : {"CAROUSEL.WNM", "SCENE.WBJ", "GLOSSY.WBJ", "TORUS.WBJ"}) CopySample(name);
  const std::vector<VideoFramePicture> whole = Compile(ExistingVideo::kReplace, "4");
  ASSERT_EQ(whole.size(), 4u);
  Render("GLOSSY");
  Render("TORUS");
  EXPECT_TRUE(Compile(ExistingVideo::kReplace, "4") == whole);
  Compile(ExistingVideo::kReplace, "2");
  Render("TORUS");
  EXPECT_TRUE(Compile(ExistingVideo::kContinue, "4") == whole);
}

}  // namespace
}  // namespace quendix
