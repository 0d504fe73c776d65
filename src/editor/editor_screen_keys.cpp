// The item moves and the questions of F11, F12 and Esc on the editor screens.
#include "editor/editor_screen_keys.h"

#include <memory>

#include "editor/color_chart_editor.h"
#include "textui/key_codes.h"
#include "textui/messages.h"
#include "textui/questions.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"
#include "vga/graphics_mode.h"

namespace quendix {
namespace {

void AskSaveChartToSystem(SystemConfig& config, const ColorChart& chart) {
  if (!AskYes(Question::Confirm, "Save color chart to system ? (Y/N)", kAttrError, 1)) return;
  // The system chart may not exist yet, so it is created before the copy; from then on the two
  // charts are separate objects.
  if (!config.colours.colorChart) config.colours.colorChart = std::make_unique<ColorChart>();
  *config.colours.colorChart = chart;
  ShowMessage("Saved", kAttrMessage, 1);
}

void AskLoadSystemChart(const SystemConfig& config, ColorChart& chart, std::int16_t& savedFlag) {
  if (!AskYes(Question::Confirm, "Load system color chart ? (Y/N)", kAttrError, 1)) return;
  savedFlag = 0;
  if (config.colours.colorChart) chart = *config.colours.colorChart;
  ShowMessage("Loaded", kAttrMessage, 1);
}

}  // namespace

// The first label is 14 characters long with its colon at index 12, so from column 8 the colon
// falls on column 20, where the other lines start, and all four texts begin at column 22.
void DrawDescriptionLines(const Descriptions& descriptions, int row) {
  GoTo(8, row, kAttrPage);
  PutText("Description : ");
  PutText(FieldText(descriptions[0]));
  for (int line = 1; line < 4; ++line) {
    GoTo(20, row + line, kAttrPage);
    PutText(": ");
    PutText(FieldText(descriptions[line]));
  }
}

void MoveItem(int key, int& item, int lastItem) {
  // The bounds are tested before each step, so an item within 0..lastItem stays within it, with no
  // wrap from one end to the other.
  if ((key == kKeyDown || key == kKeyEnter) && item != lastItem) ++item;
  if (key == kKeyUp && item != 0) --item;
  if (key == kKeyPgUp || key == kKeyHome) item = 0;
  if (key == kKeyEnd || key == kKeyPgDn) item = lastItem;
}

int AnswerChartKeys(SystemConfig& config, ColorChart& chart, std::int16_t& savedFlag, int key) {
  if (key == kKeyF11) AskSaveChartToSystem(config, chart);
  if (key == kKeyF12) AskLoadSystemChart(config, chart, savedFlag);
  return key == kKeyF11 || key == kKeyF12 ? 0 : key;
}

void EditDocumentChart(const SystemConfig& config, ColorChart& chart, std::int16_t& savedFlag) {
  // The text page is saved before the mode switch and restored after text mode is back, so these
  // calls must keep their order.
  PushWindow(TextRect{1, 1, 80, 50});
  SetGraphicsMode(chart);
  EditColorChart(chart, savedFlag);
  SetTextMode(config);
  PopWindow();
}

bool AskToExit(const SystemConfig& config, std::string_view question) {
  // The setting is tested first, so with the prompt off no question appears.
  return SettingIsNo(config.settings, kSettingPromptOnExit) || AskYes(Question::ExitOrLoad, question, kAttrError, 1);
}

}  // namespace quendix
