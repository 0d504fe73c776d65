// quendix-batch unpack: prints an object, animation or video frame editor file in its text form.
#include <cstdio>

#include "app/batch_command.h"
#include "documents/animation_file.h"
#include "documents/document_text.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "platform/cp437.h"
#include "platform/dos_path.h"

namespace quendix {

namespace {

// The text of the file at the DOS path, by its extension; nothing with the problem set.
std::optional<std::string> UnpackDocument(const std::string& path, const std::string& name, std::string& problem) {
  std::string extension = path.substr(path.size() - std::min<std::size_t>(path.size(), 4));
  ColorChart noChart{};
  DocumentReadResult result;
  std::string text;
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
  if (result.status == DocumentReadStatus::Complete) return text;
  problem = result.status == DocumentReadStatus::CannotOpen ? "it cannot be read" : "it is damaged: " + result.problem;
  return std::nullopt;
}

}  // namespace

int RunUnpackCommand(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) {
    PrintBatchError("Usage: quendix-batch unpack FILE.WBJ|FILE.WNM|FILE.WVF");
    return 2;
  }
  auto path = MountFolderOf(arguments[0]);
  if (!path) return 1;
  std::string name = path->substr(3, path->find('.') - 3);
  if (!DosFileExists(*path)) {
    PrintBatchError(Utf8ToCp437("File not found: " + arguments[0]));  // host names are UTF-8
    return 1;
  }
  std::string problem;
  auto text = UnpackDocument(*path, name, problem);
  if (!text) {
    PrintBatchError(Utf8ToCp437(arguments[0] + ": " + problem));
    return 1;
  }
  std::fwrite(text->data(), 1, text->size(), stdout);
  return 0;
}

}  // namespace quendix
