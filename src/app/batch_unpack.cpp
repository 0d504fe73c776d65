// quendix-batch unpack: prints an object, animation or video frame editor file in its text form.
#include <cstdio>

#include "app/batch_command.h"
#include "app/batch_output.h"
#include "documents/animation_file.h"
#include "documents/document_text.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "platform/dos_files.h"

namespace quendix {

namespace {

// The text of the file at the DOS path, by its extension (".WBJ"); nothing with the problem set.
std::optional<std::string> UnpackDocument(const std::string& path, const std::string& name, const std::string& extension,
                                          std::string& problem) {
  // Unpacking loads no configuration, so the new documents start from an all-zero chart instead of
  // a configured one.
  ColorChart noChart{};
  DocumentReadResult result;
  std::string text;
  // The comparison is exact: the extension has to arrive with its dot and in capitals.
  if (extension == ".WBJ") {
    ObjectDocument document = NewObjectDocument(name, noChart);
    result = ReadObjectDocument(path, document);
    text = ObjectDocumentText(document);
  } else if (extension == ".WNM") {
    AnimationDocument document = NewAnimationDocument(name, noChart);
    result = ReadAnimationDocument(path, document);
    text = AnimationDocumentText(document);
  } else if (extension == ".WVF") {
    FrameDocument document = NewFrameDocument(name);
    result = ReadFrameDocument(path, document);
    text = FrameDocumentText(document);
  } else {
    problem = "an editor file ends in .WBJ, .WNM or .WVF";
    return std::nullopt;
  }
  // Each branch builds its text before the read result is looked at; a document read only in part
  // is dropped here, so its text never reaches the output.
  if (result.status == DocumentReadStatus::Complete) return text;
  problem = result.status == DocumentReadStatus::CannotOpen ? "it cannot be read" : "it is damaged: " + result.problem;
  return std::nullopt;
}

}  // namespace

int RunUnpackCommand(const BatchRun& run) {
  const BatchFile& file = *FileArgument(run, "FILE");
  // Tested before the extension, so a missing NOTES.TXT is reported as not found and not as the
  // wrong kind of file.
  if (!DosFileExists(file.dosPath)) {
    PrintHostError("File not found: " + file.typed);
    return kStatusFailed;
  }
  std::string problem;
  auto text = UnpackDocument(file.dosPath, file.baseName, file.extension, problem);
  if (!text) {
    PrintHostError(file.typed + ": " + problem);
    return kStatusFailed;
  }
  // Written as it stands, since PrintBatchOutput would convert it from code page 437 and pack
  // takes this text form as UTF-8. Nothing has been printed before this point, so a failure leaves
  // stdout empty.
  std::fwrite(text->data(), 1, text->size(), stdout);
  return 0;
}

}  // namespace quendix
