// The notice and message box around the document checks of the object and animation editors.
#include "editor/document_check_screen.h"

#include "interpreter/document_checks.h"
#include "textui/messages.h"
#include "textui/window_stack.h"

namespace quendix {
namespace {

template <typename Check>
int ShowCheck(Check check) {
  ShowNotice("Please wait", kAttrMessage, 1);
  DocumentCheckResult result = check();
  PopWindow();
  if (result.state != 0) ShowMessage(result.message, kAttrError, 1);
  return result.state;
}

}  // namespace

int ShowObjectDocumentCheck(ObjectDocument& document) {
  return ShowCheck([&] { return CheckObjectDocument(document); });
}

int ShowAnimationDocumentCheck(AnimationDocument& document, const SystemConfig& config) {
  return ShowCheck([&] { return CheckAnimationDocument(document, config); });
}

}  // namespace quendix
