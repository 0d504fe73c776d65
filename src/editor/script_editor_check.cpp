// The script text editor's syntax checks: the section (F5) and the line at the cursor (Ctrl-Enter).
#include "editor/script_editor_state.h"
#include "script/syntax_check.h"
#include "textui/messages.h"

namespace quendix {

namespace {

SectionKind CheckKindOf(ScriptSection kind) {
  switch (kind) {
    case kSectionObjectPart: return SectionKind::ObjectPart;
    case kSectionCamera: return SectionKind::CameraDetails;
    case kSectionLight: return SectionKind::LightDetails;
    case kSectionFrame: return SectionKind::FrameDetails;
    case kSectionAnimationObject:
    case kSectionAction: return SectionKind::ActionDetails;
  }
  return SectionKind::ActionDetails;
}

// Any result but 0 fails, also -1 for a check that ran out of memory. The line of the section is
// checked itself, so that it shows the upper-casing of the tokenizer as after an execution.
bool LinePasses(SectionEditor& e, int index) { return CheckDocumentLine(CheckKindOf(e.kind), e.lines[index]) == 0; }

}  // namespace

bool CtrlEnterGoesOn(SectionEditor& e) {
  if (HasBlock(e)) {
    DropBlock(e);
    return true;
  }
  return !OnLine(e) || LinePasses(e, CurrentLine(e));  // the header row holds no line to check
}

void CheckSection(SectionEditor& e) {
  DropBlock(e);
  for (int index = 0; index < LineCount(e); ++index) {
    if (!LinePasses(e, index)) {
      ShowFoundLine(e, index);
      ShowMessage("Errors", kAttrError, e.page);
      return;
    }
  }
  ShowMessage("Correct", kAttrMessage, e.page);
}

}  // namespace quendix
