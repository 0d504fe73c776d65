// Fuzz target: an object document, written in the text form, executed as the Object Editor's
// Execute does it (the check first, then the render, the framed picture and the report), with the
// shipped glyphs and a budget of key polls so that a script that never ends is interrupted.
//
// Input: the document, and optionally the bytes of a configuration file after the part
// separator, whose settings start the drawing state (colour, luster, quality, modes).
#include <cstddef>
#include <cstdint>

#include "app/shipped_files.h"
#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "editor/object_execute_screen.h"
#include "interpreter/document_checks.h"
#include "fuzz_machine.h"
#include "platform/console.h"
#include "script/glyph_file.h"
#include "whole_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzInput();
  std::vector<std::string_view> parts = SplitParts(InputText(data, size), 2);
  std::optional<ObjectDocument> document = DocumentOfKind<ObjectDocument>(parts[0]);
  if (!document || CheckObjectDocument(*document).state != 0) return 0;
  if (!parts[1].empty()) DecodeConfiguration(std::vector<std::uint8_t>(parts[1].begin(), parts[1].end()), config);
  LoadGlyphText(config, ShippedGlyphText());
  TypeKeyAfterPolls(kScriptPollBudget, 27);
  ExecuteObject(*document, config);
  FuzzCheck(document->picture.dataLength == 0 || FrameRecordIsSound(document->picture), "a stored picture is sound");
  TakePendingError();
  return 0;
}
