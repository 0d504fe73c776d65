// Fuzz target: an animation document and the object file it moves, both in the text form,
// compiled as the Animation Editor's compile key compiles them (the check first), with the
// shipped glyphs, at most a few frames, and a budget of key polls.
//
// Input: the animation, then the object, joined by the part separator. The object is saved under
// the name of every entry of the animation's object list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/shipped_files.h"
#include "core/error_channel.h"
#include "documents/object_file.h"
#include "editor/animation_compile_screen.h"
#include "compile/animation_compile.h"
#include "interpreter/document_checks.h"
#include "fuzz_machine.h"
#include "platform/console.h"
#include "script/glyph_file.h"
#include "shell/program_start.h"
#include "textui/window_stack.h"
#include "whole_script.h"

namespace quendix {
namespace {

// Each frame is compressed whole into the video however small its script: a few are enough.
constexpr int kMostFrames = 3;

void SaveObjectUnderEveryName(const AnimationDocument& animation, const ObjectDocument& object) {
  for (const ObjectPart& entry : animation.parts) {
    const std::string name = FieldText(entry.name);
    if (!name.empty()) WriteObjectDocument("C:\\WORK\\" + name + ".WBJ", object);
  }
}

// The check and the compile each read the frame count; the field is cut when either reads more.
void LimitFrames(AnimationDocument& document) {
  if (AnimationFrameCount(document) > kMostFrames || ReadAnimationTiming(document).frames > kMostFrames) {
    SetFieldText(document.frameCount, std::to_string(kMostFrames));
  }
}

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzInput();
  std::vector<std::string_view> parts = SplitParts(InputText(data, size), 2);
  std::optional<AnimationDocument> animation = DocumentOfKind<AnimationDocument>(parts[0]);
  std::optional<ObjectDocument> object = DocumentOfKind<ObjectDocument>(parts[1]);
  if (!animation || !object) return 0;
  SaveObjectUnderEveryName(*animation, *object);
  LimitFrames(*animation);
  if (CheckAnimationDocument(*animation, config).state != 0) return 0;
  LoadGlyphText(config, ShippedGlyphText());
  SetUpTextScreen(config);
  TypeKeyAfterPolls(kScriptPollBudget, 27);
  CompileAnimation(*animation, config);
  FuzzCheck(WindowDepth() == 0, "the compile closes the page it opened");
  TakePendingError();
  return 0;
}
