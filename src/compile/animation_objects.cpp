// LoadAnimationObject: only the object parts of an object file (or of its text form), each line checked.
#include "compile/animation_objects.h"

#include <new>
#include <string>

#include "core/error_channel.h"
#include "documents/text_form_files.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "script/syntax_check.h"

namespace quendix {
namespace {

// Raises 26 at the first line of any part that fails the object details check; a check that
// runs out of memory has raised 19 already, which stays the code reported.
void CheckObjectDetails(const ObjectDocument& document) {
  for (const ObjectPart& part : document.parts) {
    for (const std::string& line : part.lines) {
      if (CheckLine(SectionKind::ObjectPart, line) != 0) {
        RaiseError(kErrorObjectSyntax);
        return;
      }
    }
  }
}

std::unique_ptr<ObjectDocument> ReadParts(const std::string& fileName) {
  auto document = std::make_unique<ObjectDocument>();
  SetFieldText(document->name, fileName);
  const DocumentReadResult read = ReadObjectPartsEitherForm(fileName, *document);
  switch (read.status) {
    case DocumentReadStatus::Complete:
      CheckObjectDetails(*document);
      return document;
    case DocumentReadStatus::Partial:  // cut short: its object details are not all there
    case DocumentReadStatus::NotADocument:
      RaiseError(kErrorObjectSyntax);
      return nullptr;
    case DocumentReadStatus::CannotOpen:
      break;
  }
  RaiseError(kErrorFileNotFound);
  return nullptr;
}

}  // namespace

std::unique_ptr<ObjectDocument> LoadAnimationObject(const ObjectPart& object) {
  const std::string fileName = FieldText(object.name) + ".WBJ";
  if (!FitsEightDotThree(fileName) || !ObjectFileOrTextExists(fileName)) {
    RaiseError(kErrorFileNotFound);
    return nullptr;
  }
  try {
    return ReadParts(fileName);
  } catch (const std::bad_alloc&) {
    RaiseError(kErrorOutOfMemory);
    return nullptr;
  }
}

void FreeAnimationObject(std::unique_ptr<ObjectDocument> object) { object.reset(); }

}  // namespace quendix
