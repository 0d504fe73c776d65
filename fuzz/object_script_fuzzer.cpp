// Fuzz target: an object document, written in the text form, executed as the Object Editor's
// Execute does it (the check first, then the render, the framed picture and the report), with the
// shipped glyphs and a budget of key polls so that a script that never ends is interrupted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "app/shipped_files.h"
#include "core/error_channel.h"
#include "documents/document_text.h"
#include "editor/object_execute_screen.h"
#include "execute/document_checks.h"
#include "fuzz_machine.h"
#include "platform/console.h"
#include "script/glyph_file.h"

namespace quendix {
namespace {

// Polls before the budget's Esc: a few full-screen renders' worth, far beyond the samples.
constexpr std::int64_t kPollBudget = 200000;

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzInput();
  std::string problem;
  std::optional<AnyDocument> parsed = ParseDocumentText(InputText(data, size), "FUZZ", problem);
  if (!parsed || !std::holds_alternative<ObjectDocument>(*parsed)) return 0;
  ObjectDocument& document = std::get<ObjectDocument>(*parsed);
  if (CheckObjectDocument(document).state != 0) return 0;
  LoadGlyphText(config, ShippedGlyphText());
  TypeKeyAfterPolls(kPollBudget, 27);
  ExecuteObject(document, config);
  FuzzCheck(document.picture.dataLength == 0 || FrameRecordIsSound(document.picture), "a stored picture is sound");
  TakePendingError();
  return 0;
}
