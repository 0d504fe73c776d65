// The script text editor: the full-screen editor of the lines of one script section.
#pragma once

#include <cstdint>

#include "core/system_config.h"
#include "documents/script_document.h"

namespace quendix {

// What a section holds: its header row, its layout and the line check of Ctrl-Enter and F5.
enum ScriptSection : int {
  kSectionObjectPart = 1,       // the details of an object part; header "Part: " and its name
  kSectionAnimationObject = 2,  // the action details of an animation object; header "Object: "
  kSectionAction = 3,           // the action details of an object document
  kSectionCamera = 4,
  kSectionLight = 5,
  kSectionFrame = 6,            // the frame details of a video frame editor document
};

// The screen rows the editor shows at once.
constexpr int kEditorRows = 36;
// The clip file that F7 writes and F8 reads, in the current directory.
constexpr const char* kClipFileName = "QUENDIX.TXT";

// Edits lines (at most maxLines) on the page the caller opened, until Esc. name is the part or
// object name edited on the header row (sections 1 and 2; the others ignore it). savedFlag becomes
// 0 whenever the lines or the name change; page is the level of the message boxes. Trailing empty
// lines are dropped on leaving; returns the number of lines.
int EditSection(ScriptLines& lines, int maxLines, ScriptSection kind, PartName& name, std::int16_t& savedFlag,
                int page, SystemConfig& config);

}  // namespace quendix
