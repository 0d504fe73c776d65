// The item moves and the questions of F11, F12 and Esc on the editor screens.
#include "editor/editor_screen_keys.h"

#include <memory>

#include "textui/key_codes.h"
#include "textui/messages.h"
#include "textui/text_screen.h"

namespace quendix {
namespace {

bool IsYes(int key) { return key == 'y' || key == 'Y'; }

void AskSaveChartToSystem(SystemConfig& config, const ColorChart& chart) {
  if (!IsYes(ShowMessage("Save color chart to system ? (Y/N)", kAttrError, 1))) return;
  if (!config.colorChart) config.colorChart = std::make_unique<ColorChart>();
  *config.colorChart = chart;
  ShowMessage("Saved", kAttrMessage, 1);
}

void AskLoadSystemChart(const SystemConfig& config, ColorChart& chart, std::int16_t& savedFlag) {
  if (!IsYes(ShowMessage("Load system color chart ? (Y/N)", kAttrError, 1))) return;
  savedFlag = 0;
  if (config.colorChart) chart = *config.colorChart;
  ShowMessage("Loaded", kAttrMessage, 1);
}

}  // namespace

void MoveItem(int key, int& item, int lastItem) {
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

bool AskToExit(const SystemConfig& config, std::string_view question) {
  const int answer = SettingIsNo(config, kSettingPromptOnExit) ? 'Y' : ShowMessage(question, kAttrError, 1);
  return IsYes(answer) || answer == kKeyEnter;
}

}  // namespace quendix
