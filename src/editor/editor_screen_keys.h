// What the editor screens share: the description lines, the item moves, the chart keys F10, F11
// and F12, and the exit question.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// A fixed field as the screen shows it (output stops at its first zero byte).
template <std::size_t N>
std::string_view FieldView(const std::array<char, N>& field) {
  return std::string_view(field.data(), N);
}

// The four description lines of an editor page: "Description : " and the first at column 8 of
// row, ": " and each further one at column 20 of the rows below.
void DrawDescriptionLines(const Descriptions& descriptions, int row);

// Down or Enter: the next item, unless at lastItem; Up: the previous one, unless at 0; PgUp or
// Home: item 0; End or PgDn: lastItem (the function-key line).
void MoveItem(int key, int& item, int lastItem);

// F11 and F12 on the document's chart. F11: "Save color chart to system ? (Y/N)"; on "y" or "Y"
// the chart becomes the system chart (in memory; the chart file is not written) and "Saved" is
// shown; the saved flag is not touched. F12: "Load system color chart ? (Y/N)"; on "y" or "Y"
// the document counts as changed, gets the system chart, and "Loaded" is shown. Returns 0 for
// these two keys (used up) and every other key as it is.
int AnswerChartKeys(SystemConfig& config, ColorChart& chart, std::int16_t& savedFlag, int key);

// F10: the colour chart editor on the document's chart in graphics mode, the text screen restored
// afterwards; a change clears the saved flag.
void EditDocumentChart(const SystemConfig& config, ColorChart& chart, std::int16_t& savedFlag);

// Esc: the question ("Exit object editor ? (Y/N)"), answered yes without asking when Prompt on
// exit is "N". True for "y", "Y" and Enter.
bool AskToExit(const SystemConfig& config, std::string_view question);

}  // namespace quendix
