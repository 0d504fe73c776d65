// Object documents written as text for the renderer tests, and the runs that execute them on
// the headless machine with the records kept for a look afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/script_document.h"
#include "interpreter/render_run.h"
#include "harness/screen_harness.h"
#include "render/render_context.h"
#include "script/global_table.h"

namespace quendix {

// The lines of a section, one per "\n"; "" gives no lines.
ScriptLines Lines(std::string_view text);

struct PartText {
  std::string name;
  std::string lines;
};

// The parts with their names and lines.
std::vector<ObjectPart> Parts(const std::vector<PartText>& parts);

// A document with the system chart of the test folder; empty camera details leave the camera at
// the origin looking along +z.
ObjectDocument TestDocument(const std::vector<PartText>& parts, std::string_view action, std::string_view camera = "",
                            std::string_view light = "");

// How a run ended: the report it would show, or the globals it left.
struct RunOutcome {
  int code = -1;                       // the pending code, -1 when the run ended cleanly
  std::vector<std::string> report;     // the report texts for the code
  std::string Report() const;          // the texts joined by " | "
};

class RenderTest : public ScreenTest {
 protected:
  void SetUp() override;

  // Runs the camera, action and light passes of the document as a render does, on records that
  // stay for inspection: globals, view, buffers (the picture is the display's graphics memory).
  // A run that no key and no file takes part in is made first on copies, by the reduction of the
  // slots alone and by the compiled forms with the lighting pass in one thread, and every record
  // they leave must equal the compiled run's on every thread, byte for byte.
  RunOutcome Run(ObjectDocument& document);
  // The document of the action lines (and parts) run; its outcome.
  RunOutcome RunActions(std::string_view action, const std::vector<PartText>& parts = {});

  // The value of a global after the run, or NaN when it was never defined.
  float Global(const std::string& name) const;
  // "NAME=value ..." of the named globals, values as scripts print them.
  std::string Globals(const std::vector<std::string>& names) const;

  // A key arrives (typed by the user) at the first poll where condition holds; the headless
  // script of keys keeps working.
  void TypeKeyWhen(std::function<bool()> condition, std::uint8_t key = 'x');

  std::uint8_t PixelAt(int column, int row) const;  // graphics memory, row 0 at the top

  GlobalTable globals;
  CameraView view;
  DrawCounts drawCounts;  // what the draw loops drew in the last run
  DrawingState drawing;   // the drawing state the last run left
  std::unique_ptr<RenderBuffers> buffers;

 private:
  RunOutcome RunOnce(ObjectDocument& document);
  bool keysOnCondition_ = false;  // TypeKeyWhen was used: a second run would see no key
};

}  // namespace quendix
