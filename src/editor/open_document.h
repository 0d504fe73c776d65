// The document of the editor screen that is open, for a front-end that passes it on (a share link).
#pragma once

#include "documents/script_document.h"

namespace quendix {

// At most one of the three is set: the document of the innermost editor screen open now.
struct OpenDocument {
  const ObjectDocument* object = nullptr;
  const AnimationDocument* animation = nullptr;
  const FrameDocument* frame = nullptr;
};

const OpenDocument& TheOpenDocument();

// Makes a document the open one while an editor screen has it; the one before comes back at the end.
class OpenDocumentScope {
 public:
  explicit OpenDocumentScope(const ObjectDocument& document);
  explicit OpenDocumentScope(const AnimationDocument& document);
  explicit OpenDocumentScope(const FrameDocument& document);
  OpenDocumentScope(const OpenDocumentScope&) = delete;
  OpenDocumentScope& operator=(const OpenDocumentScope&) = delete;
  ~OpenDocumentScope();

 private:
  OpenDocument before_;
};

}  // namespace quendix
