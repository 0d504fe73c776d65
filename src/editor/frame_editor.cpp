// The Video Frame Editor screen: the name, four descriptions, the frame details and the function keys.
#include "editor/frame_editor.h"

#include "core/configuration_files.h"
#include "editor/color_chart_editor.h"
#include "editor/document_files.h"
#include "editor/editor_screen_keys.h"
#include "editor/open_document.h"
#include "editor/script_text_editor.h"
#include "editor/section_box.h"
#include "interpreter/document_checks.h"
#include "frames/frame_engine.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "textui/edit_field.h"
#include "textui/error_report.h"
#include "textui/help_viewer.h"
#include "textui/hint_lines.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/questions.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

constexpr const char* kKeyHints = "02X";
constexpr const char* kFunctionKeys = "128";
constexpr const char* kSectionTitle = "Frame details";

// Items: 0 the name, 1..4 the descriptions, 5 the frame details, 6 the function-key line.
constexpr int kNameItem = 0;
constexpr int kSectionItem = 5;
constexpr int kFunctionKeyItem = 6;
constexpr int kSectionColumn = 8;
constexpr int kSectionRow = 22;

void DrawPage(const FrameDocument& document) {
  DrawPageTitle(1, "Video Frame Editor");
  GoTo(8, 12, kAttrPage);
  // The 19-character label from column 8 ends just before column 27, where ReadItemKey edits the
  // name.
  PutText("Video editor file: ");
  PutText(FieldText(document.name));
  DrawDescriptionLines(document.descriptions, 16);
}

// Enter on "Frame details": page 2 with the section's title and the script text editor.
void EditFrameDetails(SystemConfig& config, FrameDocument& document) {
  OpenPage(2);
  DrawPageTitle(2, kSectionTitle);
  PartName noName{};
  EditSection(document.lines, kMaxFrameLines, kSectionFrame, noName, document.saved, 2, config);
  PopWindow();
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
}

int ReadItemKey(SystemConfig& config, FrameDocument& document, int item) {
  if (item == kNameItem) return EditField(document.name, 27, 12, 8, kEditName, document.saved);
  // Item 1 edits descriptions[0] on row 16 and item 4 descriptions[3] on row 19, the rows where
  // DrawPage put them.
  if (item < kSectionItem) return EditField(document.descriptions[item - 1], 22, 15 + item, 46, kEditText, document.saved);
  if (item == kFunctionKeyItem) return SelectFunctionKey(kKeyHints, kFunctionKeys);
  HighlightSectionTitle(kSectionColumn, kSectionRow, kSectionTitle);
  const int key = ReadKey();
  if (key != kKeyEnter) return key;
  EditFrameDetails(config, document);
  // Enter is used up here; returned as it is, it would make MoveItem step on to the function-key
  // line.
  return 0;
}

void MoveItem(int key, int& item) {
  if ((key == kKeyDown || key == kKeyEnter) && item != kFunctionKeyItem) ++item;
  if (key == kKeyUp && item != kNameItem) --item;
  if (key == kKeyPgUp || key == kKeyHome) item = kNameItem;
  if (key == kKeyEnd || key == kKeyPgDn) item = kFunctionKeyItem;
}

// Esc: the exit question, then the save question for a changed document. Returns Esc to leave.
int AskToLeave(SystemConfig& config, FrameDocument& document) {
  // With the prompt off, 'Y' goes through the same test as a typed answer.
  const int answer = SettingIsNo(config.settings, kSettingPromptOnExit)
                         ? 'Y'
                         : ShowMessage("Exit video frame editor ? (Y/N)", kAttrError, 1);
  if (!AnswersYes(Question::ExitOrLoad, answer)) return 0;
  // Esc here means the user backed out or the write failed, so the editor stays open; N leaves and
  // drops the changes.
  if (document.saved == 0 && SaveFrameFile(config, document) == kKeyEsc) return 0;
  return kKeyEsc;
}

// The function keys and Esc, tested in this order; returns the key, 0 when it was used up.
int HandleKey(SystemConfig& config, FrameDocument& document, int key) {
  if (key == kKeyF2) SaveFrameFile(config, document);
  if (key == kKeyF8) ExecuteFrameDocument(config, document);
  if (key == kKeyEsc) key = AskToLeave(config, document);
  if (key == kKeyF1) {
    HelpViewer(config, 2);
    DrawHintLines(kKeyHints, kFunctionKeys, 0);
  }
  return key;
}

}  // namespace

void ExecuteFrameDocument(SystemConfig& config, const FrameDocument& document) {
  const DocumentCheckResult check = CheckFrameDocument(document);
  // The check comes before the switch to graphics, so its message still appears on the text page.
  if (check.state != kFrameCheckPassed) {
    ShowMessage(check.message, kAttrError, 1);
    return;
  }
  FrameEngineHooks hooks;
  hooks.editColorChart = [](ColorChart& chart) {
    // A scratch flag: chart changes made during a run do not mark the document as changed.
    std::int16_t changed = 1;
    return EditColorChart(chart, changed);
  };
  PushWindow(TextRect{1, 1, kTextColumns, kTextRows});
  const std::int64_t start_ms = ElapsedTimeMs();
  RunFrameDetails(config, document.lines, hooks, TheDisplay().graphics.data());
  const std::int64_t end_ms = ElapsedTimeMs();
  // Text mode must be back before PopWindow puts the saved page on the screen.
  SetTextMode(config);
  ResetMouse(SettingText(config.settings, kSettingMouseDriver));
  PopWindow();
  // A key waiting after the run is taken as the code of what stopped it; reading it also keeps it
  // from the editor's next key read.
  if (KeyWaiting()) {
    ReportError(config, ReadKey());
  } else {
    // Whole seconds plus one, so a short run never shows 0: 400 ms gives 1 and 2500 ms gives 3.
    ReportProcessingTime(static_cast<std::int32_t>((end_ms - start_ms) / 1000 + 1), 0);
  }
}

void FrameEditor(SystemConfig& config) {
  std::unique_ptr<FrameDocument> document = LoadFrameFile(config);
  // The chooser was left with Esc; page 1 was not opened, so there is nothing to pop.
  if (!document) return;
  // Declared after document, so it is destroyed first and does not outlive the document it was
  // given.
  const OpenDocumentScope shared(*document);
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
  DrawPage(*document);
  int item = kSectionItem;
  int key = 0;
  do {
    // Loading and saving make the work directory current, so each round goes back to the start
    // directory.
    GoToStartDirectory(config.folders);
    DrawSectionBox(kSectionColumn, kSectionRow, kSectionTitle, static_cast<int>(document->lines.size()));
    key = ReadItemKey(config, *document, item);
    // MoveItem gets the key before HandleKey, which can turn a refused Esc into 0 and so keep the
    // loop running.
    MoveItem(key, item);
    key = HandleKey(config, *document, key);
  } while (key != kKeyEsc);
  PopWindow();  // page 1, opened by LoadFrameFile
}

}  // namespace quendix
