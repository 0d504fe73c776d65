// Message boxes: a one-line box with two blanks either side, placed from the right of the page.
#include "textui/messages.h"

#include "textui/edit_field.h"
#include "textui/keyboard.h"
#include "textui/window_stack.h"

namespace quendix {

namespace {

// Shows one-line boxes sized to their text, as notices, as messages that wait for a key, or as
// input prompts. All of them open through OpenMessageBox, which pushes a window; ShowMessage and
// PromptLine pop it themselves, while ShowNotice leaves that to its caller. Text counts only up to
// its first zero byte, for the box width as for the drawing.
int Length(std::string_view text) { return static_cast<int>(std::min(text.find('\0'), text.size())); }

// The box and its shadow, saved so that popping it restores the page.
void OpenMessageBox(const TextRect& box, int attribute) {
  // One column and one row more than the box, because the shadow falls there; pushed before the
  // fill, or the box itself would be saved.
  PushWindow(TextRect{box.firstColumn, box.firstRow, box.lastColumn + 1, box.lastRow + 1});
  FillShadowBox(box, attribute);
}

}  // namespace

TextRect MessageBoxRect(int textLength, int pageLevel) {
  int n = pageLevel;
  // The right edge is fixed and the left one moves: 10 characters at level 1 give columns 62 to
  // 75, with the text in 64 to 73.
  return TextRect{n + 71 - textLength, n + 39, n + 74, n + 41};
}

void ShowNotice(std::string_view text, int attribute, int pageLevel) {
  int length = Length(text);
  OpenMessageBox(MessageBoxRect(length, pageLevel), attribute);
  GoTo(pageLevel + 73 - length, pageLevel + 40, attribute);
  PutText(text);
}

int ShowMessage(std::string_view text, int attribute, int pageLevel) {
  ShowNotice(text, attribute, pageLevel);
  // Keys typed before the box appeared must not answer it.
  DiscardWaitingKeys();
  int key = ReadKey();
  PopWindow();
  return key;
}

int PromptLine(std::string_view text, std::string& input, int width, int attribute, int pageLevel) {
  int length = Length(text);
  int n = pageLevel;
  // Text and field are measured as one message, so the field starts in the cell right after the
  // text.
  OpenMessageBox(MessageBoxRect(length + width, pageLevel), attribute);
  GoTo(n + 73 - length - width, n + 40, attribute);
  PutText(text);
  std::int16_t savedFlag = 1;
  int key = EditField(input, n + 73 - width, n + 40, width, kEditSearch, savedFlag);
  PopWindow();
  return key;
}

std::string ProcessingTimeText(std::int32_t seconds) {
  std::int32_t s = seconds;
  std::int32_t hours = s / 3600;
  std::int32_t minutes = s / 60 - 60 * hours;
  std::int32_t rest = s - 60 * (s / 60);
  std::string text = "Processing time ";
  // A negative twoDigits leaves out the second part. Singular or plural follows the leading number
  // alone.
  auto append = [&text](std::int32_t leading, std::int32_t twoDigits, const char* unit, const char* units) {
    text += std::to_string(leading);
    if (twoDigits >= 0) {
      text += twoDigits < 10 ? ":0" : ":";
      text += std::to_string(twoDigits);
    }
    text += leading == 1 ? unit : units;
  };
  // Only the two largest units are shown: 3675 seconds become "1:01 hour" and the 15 seconds left
  // over are dropped.
  if (hours > 0) {
    append(hours, minutes, " hour", " hours");
  } else if (minutes > 0) {
    append(minutes, rest, " minute", " minutes");
  } else {
    append(rest, -1, " second", " seconds");
  }
  return text;
}

int ReportProcessingTime(std::int32_t seconds, std::int32_t memorySize) {
  int key = ShowMessage(ProcessingTimeText(seconds), kAttrMessage, 1);
  if (memorySize > 0) {
    key = ShowMessage("Memory size " + std::to_string(memorySize) + " bytes", kAttrMessage, 1);
  }
  return key;
}

}  // namespace quendix
