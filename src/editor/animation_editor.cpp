// The Animation Editor screen: the names, four descriptions, the object, camera and light
// sections, the time details window and the function keys.
#include "editor/animation_editor.h"

#include <array>

#include "core/configuration_files.h"
#include "editor/animation_compile_screen.h"
#include "editor/document_check_screen.h"
#include "editor/document_files.h"
#include "editor/editor_screen_keys.h"
#include "editor/open_document.h"
#include "editor/part_list.h"
#include "editor/script_text_editor.h"
#include "editor/section_box.h"
#include "textui/edit_field.h"
#include "textui/help_viewer.h"
#include "textui/hint_lines.h"
#include "textui/keyboard.h"
#include "textui/messages.h"
#include "textui/text_page.h"
#include "textui/text_screen.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

constexpr const char* kKeyHints = "02X";
constexpr const char* kFunctionKeys = "125SL";

// Items: 0 the name, 1 the video file name, 2..5 the descriptions, 6..8 the sections, 9 the
// time details, 10 the function-key line.
constexpr int kNameItem = 0;
constexpr int kVideoItem = 1;
constexpr int kFirstSectionItem = 6;
constexpr int kTimeItem = 9;
constexpr int kFunctionKeyItem = 10;

struct SectionItem {
  const char* title;
  int row;  // the box's first row, at column 8
};
constexpr std::array<SectionItem, 3> kSections = {{
    {"Object action details", 23},
    {"Camera details", 28},
    {"Light details", 33},
}};
constexpr SectionItem kTimeBox{"Time details", 38};

// The fields of the time details window, each after its label at column 48.
struct TimeField {
  const char* label;
  int row;
  int width;
  int kind;
};
constexpr std::array<TimeField, 3> kTimeFields = {{
    {"Starting time    : ", 36, 7, kEditReal},
    {"Time increment   : ", 38, 7, kEditReal},
    {"Number of frames : ", 40, 4, kEditDigits},
}};
constexpr TextRect kTimeWindow{46, 34, 75, 42};
constexpr int kTimeFieldColumn = 67;

int SectionCount(const AnimationDocument& document, int section) {
  switch (section) {
    case 0: return static_cast<int>(document.parts.size());
    case 1: return static_cast<int>(document.cameraLines.size());
    default: return static_cast<int>(document.lightLines.size());
  }
}

TimeText& TimeFieldText(AnimationDocument& document, int field) {
  switch (field) {
    case 0: return document.startingTime;
    case 1: return document.timeIncrement;
    default: return document.frameCount;
  }
}

void DrawPage(const AnimationDocument& document) {
  DrawPageTitle(1, "Animation Editor");
  GoTo(8, 12, kAttrPage);
  PutText("Animation file : ");
  PutText(FieldView(document.name));
  GoTo(8, 14, kAttrPage);
  PutText("Video file : ");
  PutText(FieldView(document.videoName));
  DrawDescriptionLines(document.descriptions, 17);
}

void DrawBoxes(const AnimationDocument& document) {
  for (int section = 0; section < 3; ++section) {
    DrawSectionBox(8, kSections[section].row, kSections[section].title, SectionCount(document, section));
  }
  DrawTitleBox(8, kTimeBox.row, kTimeBox.title);
}

// The editor page without its shadow stripe goes dark under the window, its characters kept.
void DarkenEditorPage() {
  for (int row = 6; row <= 44; ++row) {
    for (int column = 2; column <= 77; ++column) SetCellAttribute(column, row, kAttrShadow);
  }
}

void DrawTimeWindow(AnimationDocument& document) {
  FillBox(kTimeWindow, kAttrPage);
  DrawFrame(kTimeWindow, kAttrPage);
  GoTo(50, 34, kAttrPageHighlight);
  PutText(kTimeBox.title);
  for (int field = 0; field < 3; ++field) {
    GoTo(48, kTimeFields[field].row, kAttrPage);
    PutText(kTimeFields[field].label);
    PutTextPadded(FieldView(TimeFieldText(document, field)), 8);
  }
}

// Enter on "Time details": the three fields over the darkened page until Esc; field is the
// field to start on and keeps the last one for the next opening.
void EditTimeDetails(AnimationDocument& document, int& field) {
  PushWindow(TextRect{2, 6, 77, 44});
  DarkenEditorPage();
  DrawTimeWindow(document);
  int key = 0;
  do {
    const TimeField& edited = kTimeFields[field];
    key = EditField(TimeFieldText(document, field), kTimeFieldColumn, edited.row, edited.width, edited.kind,
                    document.saved);
    if ((key == kKeyDown || key == kKeyEnter) && field < 2) ++field;
    if (key == kKeyUp && field > 0) --field;
  } while (key != kKeyEsc);
  PopWindow();
}

// Enter on "Object action details": the part list, which leaves its page for this screen to close.
void OpenObjectList(SystemConfig& config, AnimationDocument& document) {
  EditPartList(document.parts, kPartListAnimationObjects, "Object index", document.saved, config);
  PopWindow();
}

// Enter on camera or light details: page 2 with the section's title and the script text editor.
void OpenScriptSection(SystemConfig& config, AnimationDocument& document, int section) {
  const bool camera = section == 1;
  OpenPage(2);
  DrawPageTitle(2, kSections[section].title);
  PartName noName{};
  EditSection(camera ? document.cameraLines : document.lightLines, camera ? kMaxCameraLines : kMaxLightLines,
              camera ? kSectionCamera : kSectionLight, noName, document.saved, 2, config);
  PopWindow();
}


// The key of a section or the time details item; Enter opens it, leaves the item where it is
// and is used up.
int ReadBoxKey(SystemConfig& config, AnimationDocument& document, int item, int& timeField) {
  const SectionItem& box = item == kTimeItem ? kTimeBox : kSections[item - kFirstSectionItem];
  HighlightSectionTitle(8, box.row, box.title);
  const int key = ReadKey();
  if (key != kKeyEnter) return key;
  if (item == kTimeItem) {
    EditTimeDetails(document, timeField);
    return 0;
  }
  if (item == kFirstSectionItem) {
    OpenObjectList(config, document);
  } else {
    OpenScriptSection(config, document, item - kFirstSectionItem);
  }
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
  return 0;
}

// The key of one pass: from the item's input field, box or the function-key line.
int ReadItemKey(SystemConfig& config, AnimationDocument& document, int item, int& timeField) {
  if (item == kNameItem) return EditField(document.name, 25, 12, 8, kEditName, document.saved);
  if (item == kVideoItem) return EditField(document.videoName, 21, 14, 8, kEditName, document.saved);
  if (item < kFirstSectionItem) {
    return EditField(document.descriptions[item - 2], 22, 15 + item, 46, kEditText, document.saved);
  }
  if (item < kFunctionKeyItem) return ReadBoxKey(config, document, item, timeField);
  return SelectFunctionKey(kKeyHints, kFunctionKeys);
}

// F5: the document check; "No problems" when it passes, otherwise the check showed its message.
void CheckDocument(const SystemConfig& config, AnimationDocument& document) {
  if (ShowAnimationDocumentCheck(document, config) == 0) ShowMessage("No problems", kAttrMessage, 1);
}

// F7: the check, then the compile, which reports its outcome itself.
void CompileDocument(SystemConfig& config, AnimationDocument& document) {
  if (ShowAnimationDocumentCheck(document, config) == 0) CompileAnimation(document, config);
}

// Esc: the exit question, then the save question for a changed document. Returns Esc to leave.
int AskToLeave(SystemConfig& config, AnimationDocument& document) {
  if (!AskToExit(config, "Exit animation editor ? (Y/N)")) return 0;
  if (document.saved == 0 && SaveAnimationFile(config, document) == kKeyEsc) return 0;
  return kKeyEsc;
}

// The function keys and Esc, tested in this order; returns the key, 0 when it was used up.
int HandleKey(SystemConfig& config, AnimationDocument& document, int key) {
  if (key == kKeyF2) SaveAnimationFile(config, document);
  if (key == kKeyF5) CheckDocument(config, document);
  if (key == kKeyF10) EditDocumentChart(config, document.chart, document.saved);
  if (key == kKeyF7) CompileDocument(config, document);
  key = AnswerChartKeys(config, document.chart, document.saved, key);
  if (key == kKeyEsc) key = AskToLeave(config, document);
  if (key == kKeyF1) {
    HelpViewer(config, 2);
    DrawHintLines(kKeyHints, kFunctionKeys, 0);
  }
  return key;
}

}  // namespace

void AnimationEditor(SystemConfig& config) {
  std::unique_ptr<AnimationDocument> document = LoadAnimationFile(config);
  if (!document) return;
  const OpenDocumentScope shared(*document);
  DrawHintLines(kKeyHints, kFunctionKeys, 0);
  DrawPage(*document);
  int item = kFirstSectionItem;
  int timeField = 0;
  int key = 0;
  do {
    GoToStartDirectory(config.folders);
    DrawBoxes(*document);
    key = ReadItemKey(config, *document, item, timeField);
    MoveItem(key, item, kFunctionKeyItem);
    key = HandleKey(config, *document, key);
  } while (key != kKeyEsc);
  PopWindow();  // page 1, opened by LoadAnimationFile
}

}  // namespace quendix
