// Message boxes in the lower right of a page: notices, questions, the input prompt, times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textui/text_screen.h"

namespace quendix {

// The box of a message of length textLength at the page level, without its shadow.
TextRect MessageBoxRect(int textLength, int pageLevel);
// Shows the box and leaves it on the window stack; the caller pops it when the work is done.
void ShowNotice(std::string_view text, int attribute, int pageLevel);
// Shows the box, waits for a key, removes the box; returns the key.
int ShowMessage(std::string_view text, int attribute, int pageLevel);
// A message box with an input field (kind 10) of width cells after the text; returns the key
// that ended the input.
int PromptLine(std::string_view text, std::string& input, int width, int attribute, int pageLevel);

// "Processing time 1:15 minute" and the like.
std::string ProcessingTimeText(std::int32_t seconds);
// Shows the processing time and, when memorySize > 0, "Memory size n bytes"; returns the last key.
int ReportProcessingTime(std::int32_t seconds, std::int32_t memorySize);

}  // namespace quendix
