// Fuzz target: a frame editor document, written in the text form, run as the Video Frame
// Editor's execute key runs it, on two videos of the input, with a budget of key polls.
//
// Input: the document, then the videos CLIP.VDO and SUNTITLE.VDO, joined by the part separator
// (an empty part is no file).
#include <cstddef>
#include <cstdint>

#include "app/shipped_files.h"
#include "core/error_channel.h"
#include "editor/frame_editor.h"
#include "fuzz_machine.h"
#include "platform/console.h"
#include "script/glyph_file.h"
#include "shell/program_start.h"
#include "textui/window_stack.h"
#include "whole_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzInput();
  std::vector<std::string_view> parts = SplitParts(InputText(data, size), 3);
  std::optional<FrameDocument> document = DocumentOfKind<FrameDocument>(parts[0]);
  if (!document) return 0;
  if (!parts[1].empty()) WriteDriveFile("VIDEO/CLIP.VDO", parts[1]);
  if (!parts[2].empty()) WriteDriveFile("VIDEO/SUNTITLE.VDO", parts[2]);
  LoadGlyphText(config, ShippedGlyphText());
  SetUpTextScreen(config);
  TypeKeyAfterPolls(kScriptPollBudget, 27);
  ExecuteFrameDocument(config, *document);
  FuzzCheck(WindowDepth() == 0, "the frame script's run closes the page it opened");
  TakePendingError();
  return 0;
}
