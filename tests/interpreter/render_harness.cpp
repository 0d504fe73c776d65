// The renderer test fixture: documents from text, passes on kept records, keys on a condition.
#include "interpreter/render_harness.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <tuple>

#include "core/error_channel.h"
#include "core/error_report_text.h"
#include "frontends/headless/headless_frontend.h"
#include "interpreter/execute_state.h"
#include "interpreter/object_render.h"
#include "interpreter/render_run.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "render/depth_buffer.h"
#include "script/format_number.h"
#include "script/keywords.h"
#include "script/random_generator.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "vga/graphics_mode.h"

namespace quendix {

// Splits at each newline, so a text with n newlines gives n + 1 lines: "A\nB\n" becomes "A", "B"
// and an empty line. Only a wholly empty text gives no lines at all.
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
    // The reference holds only until the next `emplace_back`, which may move the parts, so each
    // part is filled before another is added.
    ObjectPart& added = made.emplace_back();
    SetFieldText(added.name, part.name);
    added.lines = Lines(part.lines);
  }
  return made;
}

ObjectDocument TestDocument(const std::vector<PartText>& parts, std::string_view action, std::string_view camera,
                            std::string_view light) {
  // All four sections are assigned below, so whatever lines a new document starts with do not
  // reach the tests.
  ObjectDocument document = NewObjectDocument("TEST", ColorChart{});
  document.parts = Parts(parts);
  document.actionLines = Lines(action);
  document.cameraLines = Lines(camera);
  document.lightLines = Lines(light);
  return document;
}

// Joins the report texts with " | " between them; a run without a report gives an empty string.
std::string RunOutcome::Report() const {
  std::string joined;
  for (const std::string& text : report) joined += (joined.empty() ? "" : " | ") + text;
  return joined;
}

void RenderTest::SetUp() {
  ScreenTest::SetUp();
  SeedRandom(1);
  buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
}

namespace {

// Whether a run of the document can be made twice alike: no line reads or writes a data file or
// stops at DIAGNOSE for a key.
bool RunsAlikeTwice(const ObjectDocument& document) {
  std::vector<const ScriptLines*> sections{&document.actionLines, &document.cameraLines, &document.lightLines};
  for (const ObjectPart& part : document.parts) sections.push_back(&part.lines);
  for (const ScriptLines* lines : sections) {
    // Each line is copied because tokenizing may change letters in place, and the document must
    // reach the runs as the test wrote it.
    for (std::string text : *lines) {
      std::optional<TokenLine> tokens = TokenizeLine(text.data());
      // A line that cannot be tokenized counts as not repeatable, so such a document is run once.
      if (!tokens) return false;
      for (const Token& token : *tokens) {
        if (token.kind == kKeywordRead || token.kind == kKeywordWrite || token.kind == kKeywordDiagnose) return false;
      }
    }
  }
  return true;
}

// What a run leaves behind, for the comparison of two ways of running it.
struct RunRecord {
  RunOutcome outcome;
  std::vector<std::uint8_t> picture;
  std::vector<float> depths;
  std::vector<std::uint8_t> lusters;
  std::vector<float> globalValues;
  std::vector<std::string> globalNames;
  std::vector<ScriptLines> texts;  // the tokenizer and the lookups upper-case letters in place
  // The generator's state shows when one run has drawn more random numbers than another, even if
  // the picture is the same.
  std::uint32_t random = 0;
  std::int16_t errorLine = 0;
  DrawCounts counts;
};

// Must be called right after the run, because the screen, buffers, globals and generator are
// shared and the next run resets them.
RunRecord Record(const RunOutcome& outcome, const RenderBuffers& buffers, const GlobalTable& globals,
                 const ObjectDocument& document, const SystemConfig& config, const DrawCounts& counts) {
  RunRecord record;
  record.counts = counts;
  record.outcome = outcome;
  record.picture.assign(TheDisplay().graphics.begin(), TheDisplay().graphics.end());
  record.depths.assign(buffers.depth.begin(), buffers.depth.end());
  record.lusters.assign(buffers.luster.begin(), buffers.luster.end());
  // Every slot is recorded, used or not, so a stray write past the globals in use shows up too.
  // The count goes in as one more value at the end.
  for (int k = 0; k < kGlobalLimit; ++k) {
    record.globalNames.emplace_back(globals.names[static_cast<std::size_t>(k)].data());
    record.globalValues.push_back(globals.values[static_cast<std::size_t>(k)]);
  }
  record.globalValues.push_back(static_cast<float>(globals.globalCount));
  record.texts = {document.actionLines, document.cameraLines, document.lightLines};
  for (const ObjectPart& part : document.parts) record.texts.push_back(part.lines);
  record.random = TheRandomGenerator().state;
  record.errorLine = config.errors.line;
  return record;
}

void ExpectSameRecords(const RunRecord& reference, const RunRecord& compiled) {
  EXPECT_EQ(compiled.outcome.code, reference.outcome.code) << "compiled expressions end the run otherwise";
  EXPECT_EQ(compiled.outcome.report, reference.outcome.report);
  EXPECT_TRUE(compiled.picture == reference.picture) << "compiled expressions draw another picture";
  // Floats are compared bit by bit: equal NaN patterns match, and 0 differs from -0, where ==
  // would judge both the other way round. The lengths agree because both records come from the
  // same buffers.
  EXPECT_EQ(std::memcmp(compiled.depths.data(), reference.depths.data(), compiled.depths.size() * sizeof(float)), 0)
      << "compiled expressions leave other depths";
  EXPECT_TRUE(compiled.lusters == reference.lusters) << "compiled expressions leave other lusters";
  EXPECT_EQ(compiled.globalNames, reference.globalNames);
  EXPECT_EQ(std::memcmp(compiled.globalValues.data(), reference.globalValues.data(),
                        compiled.globalValues.size() * sizeof(float)),
            0)
      << "compiled expressions leave other global values";
  EXPECT_EQ(compiled.texts, reference.texts);
  EXPECT_EQ(compiled.random, reference.random);
  EXPECT_EQ(compiled.errorLine, reference.errorLine);
  EXPECT_EQ(compiled.counts.samples, reference.counts.samples);
  EXPECT_EQ(compiled.counts.plotted, reference.counts.plotted);
  EXPECT_EQ(compiled.counts.segments, reference.counts.segments);
  EXPECT_EQ(compiled.counts.triangles, reference.counts.triangles);
}

}  // namespace

RunOutcome RenderTest::Run(ObjectDocument& document) {
  TheExecuteState().parallelLitPixels = 0;  // independent light details take the threads at any size
  // Keys are used up by the first run that reads them and data files may change between runs, so
  // these documents get a single run with the evaluator and thread settings as they stand.
  if (keysOnCondition_ || HeadlessPendingEvents() != 0 || !RunsAlikeTwice(document)) return RunOnce(document);
  // A run on a copy of the document with the evaluator's choice and the light threads given; the
  // reduction runs with the light formulas whole as well, the compiled runs share their parts.
  auto runOnCopy = [&](bool compiled, int lightWorkers, ObjectDocument& copy) {
    TheScriptState().evaluation.compiledExpressions = compiled;
    TheExecuteState().sharedLightFormulas = compiled;
    TheExecuteState().lightWorkers = lightWorkers;
    const RunOutcome outcome = RunOnce(copy);
    return std::make_pair(outcome, Record(outcome, *buffers, globals, copy, *config, drawCounts));
  };
  // The copies are made before any run, since a run changes letters in the texts it is given.
  ObjectDocument byReduction = document;
  ObjectDocument inOneThread = document;
  const RunRecord reference = runOnCopy(false, 1, byReduction).second;
  const RunRecord oneThread = runOnCopy(true, 1, inOneThread).second;
  // The caller's own document goes last, so the picture, globals, counts and texts a test looks at
  // afterwards come from the compiled run on every thread. Comparing it with both other records
  // tells a difference of the evaluator from one of the threads.
  const auto [outcome, everyThread] = runOnCopy(true, 0, document);
  SCOPED_TRACE("the compiled run on every thread against the reduction on one");
  ExpectSameRecords(reference, everyThread);
  SCOPED_TRACE("the compiled run on every thread against the compiled run on one");
  ExpectSameRecords(oneThread, everyThread);
  return outcome;
}

// Resets all the state a run builds on, the random seed included, so that consecutive runs of one
// document start alike.
RunOutcome RenderTest::RunOnce(ObjectDocument& document) {
  globals = GlobalTable{};
  drawCounts = DrawCounts{};
  drawing = DrawingState{};
  view = CameraView{};
  SetGraphicsMode(document.chart);
  ClearRenderBuffers(*buffers);
  buffers->picture = TheDisplay().graphics.data();
  SeedRandom(1);
  RunOutcome outcome;
  // When preparation fails no pass is run; the counts and drawing state keep their fresh values
  // and the pending error supplies the code.
  if (PrepareObjectRender(document)) {
    RenderRun run{*config, globals, view, *buffers};
    RunObjectPasses(document, run);
    drawCounts = run.drawCounts;
    drawing = run.drawing;
  }
  // The code is -1 when nothing is pending. An error goes before a waiting key, which then stays
  // in the keyboard queue.
  outcome.code = PendingErrorCode();
  if (outcome.code >= 0) {
    TakePendingError();
  } else if (KeyWaiting()) {
    outcome.code = ReadRawKey();
    // An extended key arrives as 0 followed by a second code. Both are read, or the second would
    // be left waiting as a key for the next run.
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

// An unknown name gives NaN, which equals no number, so an equality check on a misspelt global
// fails where a 0 might have passed.
float RenderTest::Global(const std::string& name) const {
  const int k = FindGlobal(globals, name.c_str());
  return k < 0 ? std::nanf("") : globals.values[static_cast<std::size_t>(k)];
}

// Gives "name=value" pairs separated by spaces, in the order asked for. A global that is missing
// and one that holds NaN both show as "?".
std::string RenderTest::Globals(const std::vector<std::string>& names) const {
  std::string text;
  for (const std::string& name : names) {
    const float value = Global(name);
    text += (text.empty() ? "" : " ") + name + "=" + (std::isnan(value) ? std::string("?") : FormatNumber(value));
  }
  return text;
}

// Sets the flag that makes `Run` go through the document once, since the condition may come true
// at another point in a repeated run.
void RenderTest::TypeKeyWhen(std::function<bool()> condition, std::uint8_t key) {
  keysOnCondition_ = true;
  // The qualification is needed: the member hides the free function, and a plain call would call
  // itself without end.
  quendix::TypeKeyWhen(std::move(condition), key);
}

// Reads the display memory row by row, so column 5 of row 2 is entry 2 * kScreenWidth + 5. The
// position is not checked: a column past the right edge reads from the next row.
std::uint8_t RenderTest::PixelAt(int column, int row) const {
  return TheDisplay().graphics[static_cast<std::size_t>(row * kScreenWidth + column)];
}

}  // namespace quendix
