// The Object Editor screen: the name, four descriptions, four section items and the function keys.
#include "editor/object_editor.h"

#include <array>

#include "core/configuration_files.h"
#include "editor/document_check_screen.h"
#include "editor/document_files.h"
#include "editor/editor_screen_keys.h"
#include "editor/object_execute_screen.h"
#include "editor/open_document.h"
#include "editor/part_list.h"
#include "editor/script_text_editor.h"
#include "editor/section_box.h"
#include "textui/edit_field.h"
#include "textui/help_viewer.h"
#include "textui/hint_lines.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/questions.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"
#include "vga/graphics_mode.h"
#include "platform/machine.h"

namespace quendix {

namespace {

constexpr const char* kKeyHints = "02X";
constexpr const char* kFunctionKeys = "12569L";

// Items: 0 the name, 1..4 the descriptions, 5..8 the sections, 9 the function-key line.
constexpr int kNameItem = 0;
constexpr int kFirstSectionItem = 5;
constexpr int kFunctionKeyItem = 9;

struct SectionItem {
  const char* title;
  int row;  // the box's first row, at column 8
};
constexpr std::array<SectionItem, 4> kSections = {{
    {"Object details", 22},
    {"Action details", 27},
    {"Camera details", 32},
    {"Light details", 37},
}};

int SectionCount(const ObjectDocument& document, int section) {
  switch (section) {
    case 0: return static_cast<int>(document.parts.size());
    case 1: return static_cast<int>(document.actionLines.size());
    case 2: return static_cast<int>(document.cameraLines.size());
    default: return static_cast<int>(document.lightLines.size());
  }
}

void DrawPage(const ObjectDocument& document) {
  DrawPageTitle(1, "Object Editor");
  GoTo(8, 12, kAttrPage);
  PutText("Object file : ");
  PutText(FieldView(document.name));
  DrawDescriptionLines(document.descriptions, 15);
}

void DrawSections(const ObjectDocument& document) {
  for (int section = 0; section < 4; ++section) {
    DrawSectionBox(8, kSections[section].row, kSections[section].title, SectionCount(document, section));
  }
}

// Enter on "Object details": the part list, which leaves its page for this screen to close.
void OpenPartList(SystemConfig& config, ObjectDocument& document) {
  EditPartList(document.parts, kPartListObjectParts, "Object part index", document.saved, config);
  PopWindow();
}

// Enter on action, camera or light details: page 2 with the section's title and the script text editor.
void OpenScriptSection(SystemConfig& config, ObjectDocument& document, int section) {
  struct Section {
    ScriptLines& lines;
    int capacity;
    ScriptSection kind;
  };
  const Section sections[] = {{document.actionLines, kMaxActionLines, kSectionAction},
                              {document.cameraLines, kMaxCameraLines, kSectionCamera},
                              {document.lightLines, kMaxLightLines, kSectionLight}};
  const Section& chosen = sections[section - 1];
  OpenPage(2);
  DrawPageTitle(2, kSections[section].title);
  PartName noName{};
  EditSection(chosen.lines, chosen.capacity, chosen.kind, noName, document.saved, 2, config);
  PopWindow();
}

// F5: the document check; "No problems" when it passes, otherwise the check showed its message.
void CheckDocument(SystemConfig&, ObjectDocument& document) {
  if (ShowObjectDocumentCheck(document) == 0) ShowMessage("No problems", kAttrMessage, 1);
}

// F6: the check, then the execution, which shows the picture and reports.
void ExecuteDocument(SystemConfig& config, ObjectDocument& document) {
  if (ShowObjectDocumentCheck(document) == 0) ExecuteObject(document, config);
}

// F1: the help viewer at page level 2.
void ShowHelp(SystemConfig& config) { HelpViewer(config, 2); }

// Enter on a section item opens it and leaves the item where it is.
int ReadSectionKey(SystemConfig& config, ObjectDocument& document, int section) {
  HighlightSectionTitle(8, kSections[section].row, kSections[section].title);
  int key = ReadKey();
  if (key != kKeyEnter) return key;
  if (section == 0) {
    OpenPartList(config, document);
  } else {
    OpenScriptSection(config, document, section);
  }
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
  return 0;
}

// The key of one pass: from the item's input field, section or the function-key line.
int ReadItemKey(SystemConfig& config, ObjectDocument& document, int item) {
  if (item == kNameItem) return EditField(document.name, 22, 12, 8, kEditName, document.saved);
  if (item < kFirstSectionItem) {
    return EditField(document.descriptions[item - 1], 22, 14 + item, 46, kEditText, document.saved);
  }
  if (item < kFunctionKeyItem) return ReadSectionKey(config, document, item - kFirstSectionItem);
  return SelectFunctionKey(kKeyHints, kFunctionKeys);
}

// F9: the stored picture on the graphics screen until a key.
void DisplayStoredPicture(const SystemConfig& config, const ObjectDocument& document) {
  if (document.picture.data.empty()) return;
  PushWindow(TextRect{1, 1, 80, 50});
  SetGraphicsMode(document.chart);
  ShowFrameRecord(document.picture, TheDisplay().graphics.data());
  ReadKey();
  SetTextMode(config);
  PopWindow();
}

// Esc: the exit question, then the save question for a changed document. Returns Esc to leave.
int AskToLeave(SystemConfig& config, ObjectDocument& document) {
  if (!AskToExit(config, "Exit object editor ? (Y/N)")) return 0;
  if (document.saved == 0 && SaveObjectFile(config, document) == kKeyEsc) return 0;
  return kKeyEsc;
}

// The function keys and Esc, tested in this order; returns the key, 0 when it was used up.
int HandleKey(SystemConfig& config, ObjectDocument& document, int key) {
  if (key == kKeyF2) SaveObjectFile(config, document);
  if (key == kKeyF5) CheckDocument(config, document);
  if (key == kKeyF6) ExecuteDocument(config, document);
  if (key == kKeyF9) DisplayStoredPicture(config, document);
  if (key == kKeyF10) EditDocumentChart(config, document.chart, document.saved);
  key = AnswerChartKeys(config, document.chart, document.saved, key);
  if (key == kKeyEsc) key = AskToLeave(config, document);
  if (key == kKeyF1) {
    ShowHelp(config);
    DrawHintLines(kKeyHints, kFunctionKeys, 0);
  }
  return key;
}

}  // namespace

void ObjectEditor(SystemConfig& config) {
  std::unique_ptr<ObjectDocument> document = LoadObjectFile(config);
  if (!document) return;
  const OpenDocumentScope shared(*document);
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
  DrawPage(*document);
  int item = kFirstSectionItem;
  int key = 0;
  do {
    GoToStartDirectory(config.folders);
    DrawSections(*document);
    key = ReadItemKey(config, *document, item);
    MoveItem(key, item, kFunctionKeyItem);
    key = HandleKey(config, *document, key);
  } while (key != kKeyEsc);
  PopWindow();  // page 1, opened by LoadObjectFile
}

}  // namespace quendix
