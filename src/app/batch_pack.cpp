// quendix-batch pack: builds an object, animation or video frame editor file from its text form.
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/batch_command.h"
#include "documents/animation_file.h"
#include "documents/document_text.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "platform/cp437.h"

namespace quendix {

namespace {

// The text file, any host name, or standard input for "-".
std::optional<std::string> ReadTextFile(const std::string& path) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* kExtensions[] = {".WBJ", ".WNM", ".WVF"};  // in the order of AnyDocument
constexpr const char* kKindNames[] = {"an object", "an animation", "a video frame editor"};

bool WriteDocument(const std::string& path, const AnyDocument& document) {
  if (const auto* object = std::get_if<ObjectDocument>(&document)) return WriteObjectDocument(path, *object);
  if (const auto* animation = std::get_if<AnimationDocument>(&document)) return WriteAnimationDocument(path, *animation);
  return WriteFrameDocument(path, std::get<FrameDocument>(document));
}

}  // namespace

int RunPackCommand(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3 || arguments[1] != "-o") {
    PrintBatchError("Usage: quendix-batch pack TEXT -o FILE.WBJ|FILE.WNM|FILE.WVF");
    return 2;
  }
  auto text = ReadTextFile(arguments[0]);
  if (!text) {
    PrintBatchError(Utf8ToCp437("File not found: " + arguments[0]));
    return 1;
  }
  auto path = MountFolderOf(arguments[2]);
  if (!path) return 1;
  std::size_t dot = path->find('.');
  std::string name = path->substr(3, dot == std::string::npos ? std::string::npos : dot - 3);
  std::string problem;
  auto document = ParseDocumentText(*text, name, problem);
  if (!document) {
    PrintBatchError(Utf8ToCp437(arguments[0] + ": " + problem));  // host names and text are UTF-8
    return 1;
  }
  std::string extension = dot == std::string::npos ? "" : path->substr(dot);
  if (extension != kExtensions[document->index()]) {
    PrintBatchError(Utf8ToCp437(arguments[2] + ": " + kKindNames[document->index()] + " document is saved as " +
                                kExtensions[document->index()]));
    return 1;
  }
  if (!WriteDocument(*path, *document)) {
    PrintBatchError(Utf8ToCp437("Cannot write " + arguments[2]));
    return 1;
  }
  return 0;
}

}  // namespace quendix
