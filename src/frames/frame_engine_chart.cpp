// The colour chart statements of frame scripts: CHART, COLORCHART and SAVECHART.
#include <algorithm>
#include <new>
#include <vector>

#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "core/whole_numbers.h"
#include "frames/frame_run.h"
#include "platform/machine.h"
#include "script/keywords.h"

namespace quendix {
namespace {

int LetterAt(const TokenLine& tokens, int index) {
  const int kind = KindAt(tokens, index);
  return IsLetterToken(kind) ? kind - kTokenLetterA : -1;
}

void SetLetter(FrameRun& run, const TokenLine& tokens, int index, float value) {
  const int letter = LetterAt(tokens, index);
  if (letter >= 0) run.scope->letters[letter] = value;
}

// The low 6 bits of a component: what the DAC shows is what the chart keeps.
std::uint8_t ChartComponent(float value) { return static_cast<std::uint8_t>(TruncateToInt16(value) & 63); }

// CHART n = r, g, b: entries 16 to 255 take the colour and the screen shows it at once.
void SetChartEntry(FrameRun& run, const TokenLine& tokens, int entry, int equals) {
  int green = 0, blue = 0, end = 0;
  const float r = EvaluateAt(run, tokens, equals + 1, green);
  const float g = EvaluateAt(run, tokens, green + 1, blue);
  const float b = EvaluateAt(run, tokens, blue + 1, end);
  if (ExpressionsFailed(run) || entry <= 15) return;  // the text colours 0 to 15 stay
  ColorChart& chart = SystemChart(run);
  const std::size_t at = static_cast<std::size_t>(entry) * 3;
  chart[at] = ChartComponent(r);
  chart[at + 1] = ChartComponent(g);
  chart[at + 2] = ChartComponent(b);
  LoadDacBlock(0, 256, chart.data());
}

}  // namespace

// CHART n = r, g, b / CHART n TO R, G, B
void RunChartStatement(FrameRun& run, const TokenLine& tokens) {
  int next = 0;
  const float n = EvaluateAt(run, tokens, 1, next);
  if (ExpressionsFailed(run)) return;
  const std::int32_t entry = TruncateToInt32(n);
  if (entry < 0 || entry > 255) {
    FailFrameRun(run, "Chart entry 0 to 255");
    return;
  }
  if (KindAt(tokens, next) == kTokenEqual) {
    SetChartEntry(run, tokens, entry, next);
  } else if (KindAt(tokens, next) == kKeywordTo) {
    const ColorChart& chart = SystemChart(run);
    for (int component = 0; component < 3; ++component) {
      SetLetter(run, tokens, next + 1 + 2 * component, chart[static_cast<std::size_t>(entry) * 3 + component]);
    }
  }
}

// COLORCHART X: the chart editor over the picture, which comes back afterwards; X takes the
// colour the user left it on. The picture is kept as it is, not compressed: a busy picture
// may not fit one record, and would be lost under the editor.
void RunColorChartStatement(FrameRun& run, const TokenLine& tokens) {
  if (!run.hooks.editColorChart) {
    FailFrameRun(run, "Color chart editor not available");
    return;
  }
  std::vector<std::uint8_t> picture;
  try {
    picture.assign(run.picture, run.picture + kGraphicsMemoryBytes);
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorOutOfMemory);
    return;
  }
  const int colour = run.hooks.editColorChart(SystemChart(run));
  SetLetter(run, tokens, 1, static_cast<float>(colour));
  std::copy(picture.begin(), picture.end(), run.picture);
}

// SAVECHART: the system chart to the colour chart file, without a question.
void RunSaveChartStatement(FrameRun& run) {
  SystemChart(run);
  if (!WriteColorChartFile(run.config)) FailFrameRun(run, "Cannot write QUENDIX.RGB");
}

}  // namespace quendix
