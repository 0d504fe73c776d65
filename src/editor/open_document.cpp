// The open document: one record, set and restored by the editor screens.
#include "editor/open_document.h"

namespace quendix {

namespace {

OpenDocument& Current() {
  static OpenDocument current;
  return current;
}

}  // namespace

const OpenDocument& TheOpenDocument() { return Current(); }

OpenDocumentScope::OpenDocumentScope(const ObjectDocument& document) : before_(Current()) {
  Current() = OpenDocument{.object = &document};
}
OpenDocumentScope::OpenDocumentScope(const AnimationDocument& document) : before_(Current()) {
  Current() = OpenDocument{.animation = &document};
}
OpenDocumentScope::OpenDocumentScope(const FrameDocument& document) : before_(Current()) {
  Current() = OpenDocument{.frame = &document};
}
OpenDocumentScope::~OpenDocumentScope() { Current() = before_; }

}  // namespace quendix
