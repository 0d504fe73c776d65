// The renderer test fixture: documents from text, passes on kept records, keys on a condition.
#include "execute/render_harness.h"

#include <cmath>
#include <sstream>

#include "core/error_channel.h"
#include "core/error_report_text.h"
#include "execute/object_render.h"
#include "execute/render_run.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "render/depth_buffer.h"
#include "script/format_number.h"
#include "script/random_generator.h"
#include "vga/graphics_mode.h"

namespace quendix {

// Splits at each newline, and a trailing newline adds an empty last line: "a\n" gives "a" and "",
// while empty text gives no lines at all.
ScriptLines Lines(std::string_view text) {
  ScriptLines lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

std::vector<ObjectPart> Parts(const std::vector<PartText>& parts) {
  std::vector<ObjectPart> made;
  for (const PartText& part : parts) {
    ObjectPart& added = made.emplace_back();
    SetFieldText(added.name, part.name);
    added.lines = Lines(part.lines);
  }
  return made;
}

ObjectDocument TestDocument(const std::vector<PartText>& parts, std::string_view action, std::string_view camera,
                            std::string_view light) {
  ObjectDocument document = NewObjectDocument("TEST", ColorChart{});
  document.parts = Parts(parts);
  document.actionLines = Lines(action);
  document.cameraLines = Lines(camera);
  document.lightLines = Lines(light);
  return document;
}

std::string RunOutcome::Report() const {
  std::string joined;
  for (const std::string& text : report) joined += (joined.empty() ? "" : " | ") + text;
  return joined;
}

void RenderTest::SetUp() {
  ScreenTest::SetUp();
  ResetLastPlotted();
  SeedRandom(1);
  buffers = AllocateRenderBuffers();
}

// Globals, counts and view are reset at the start rather than the end, so a test can look at what
// the run left in them until its next Run.
RunOutcome RenderTest::Run(ObjectDocument& document) {
  globals = GlobalTable{};
  drawCounts = DrawCounts{};
  view = CameraView{};
  SetGraphicsMode(document.chart);
  // The passes draw straight into the display's memory, which is also where PixelAt looks.
  buffers->picture = TheDisplay().graphics.data();
  // SetUp seeded the generator already; seeding again gives a second Run in the same test the same
  // random sequence as the first.
  SeedRandom(1);
  RunOutcome outcome;
  if (PrepareObjectRender(document)) {
    RenderRun run{*config, globals, view, *buffers};
    RunObjectPasses(document, run);
    drawCounts = run.drawCounts;
  }
  // A pending error wins over a waiting key. With neither, the code stays negative and the report
  // empty.
  outcome.code = PendingErrorCode();
  if (outcome.code >= 0) {
    TakePendingError();
  } else if (KeyWaiting()) {
    outcome.code = ReadRawKey();
    // A first read of 0 announces a key with a second code, which is read too so that it does not
    // stay behind as another key.
    if (outcome.code == 0) outcome.code = ReadRawKey();
    outcome.code = 27;  // a typed key is reported as an interruption
  }
  if (outcome.code >= 0) outcome.report = ErrorReportTexts(*config, outcome.code);
  return outcome;
}

RunOutcome RenderTest::RunActions(std::string_view action, const std::vector<PartText>& parts) {
  ObjectDocument document = TestDocument(parts, action);
  return Run(document);
}

float RenderTest::Global(const std::string& name) const {
  const int k = FindGlobal(globals, name.c_str());
  // NaN marks an unknown name and equals nothing, so a comparison with an expected value fails;
  // Globals shows it as "?".
  return k < 0 ? std::nanf("") : globals.values[static_cast<std::size_t>(k)];
}

std::string RenderTest::Globals(const std::vector<std::string>& names) const {
  std::string text;
  for (const std::string& name : names) {
    const float value = Global(name);
    text += (text.empty() ? "" : " ") + name + "=" + (std::isnan(value) ? std::string("?") : FormatNumber(value));
  }
  return text;
}

void RenderTest::TypeKeyWhen(std::function<bool()> condition, std::uint8_t key) {
  // The namespace is spelled out because the bare name would find this method and call it again
  // without end.
  quendix::TypeKeyWhen(std::move(condition), key);
}

std::uint8_t RenderTest::PixelAt(int column, int row) const {
  // Pixels lie row after row: at 320 columns, column 11 of row 179 is byte 57291.
  return TheDisplay().graphics[static_cast<std::size_t>(row * kScreenWidth + column)];
}

}  // namespace quendix
