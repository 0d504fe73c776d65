// quendix-batch pack: builds an object, animation or video frame editor file from its text form.
#include <fstream>
#include <iostream>
#include <iterator>

#include "app/batch_chart.h"
#include "app/batch_command.h"
#include "app/batch_output.h"
#include "app/run_configuration.h"
#include "documents/animation_file.h"
#include "documents/document_text.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"

namespace quendix {

namespace {

// The text file, any host name, or standard input for "-".
std::optional<std::string> ReadTextFile(const std::string& path) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  // Binary mode hands the bytes to ParseDocumentText as they stand in the file, with no line ends
  // changed on the way.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty string, which still counts as read, so only a file that cannot be
  // opened ends as "File not found".
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* kExtensions[] = {".WBJ", ".WNM", ".WVF"};  // in the order of AnyDocument
// Indexed like kExtensions by the variant's index, so a further document type needs an entry in
// both arrays and a branch in WriteDocument.
constexpr const char* kKindNames[] = {"an object", "an animation", "a video frame editor"};

bool WriteDocument(const std::string& path, const AnyDocument& document) {
  if (const auto* object = std::get_if<ObjectDocument>(&document)) return WriteObjectDocument(path, *object);
  if (const auto* animation = std::get_if<AnimationDocument>(&document)) return WriteAnimationDocument(path, *animation);
  // std::get throws when the variant holds another type, so the frame document has to be the one
  // alternative left here.
  return WriteFrameDocument(path, std::get<FrameDocument>(document));
}

}  // namespace

int RunPackCommand(const BatchRun& run) {
  const std::string& source = run.positionals[0];
  auto text = ReadTextFile(source);
  if (!text) {
    PrintHostError("File not found: " + source);
    return kStatusFailed;
  }
  const BatchFile& target = *FileArgument(run, "-o");
  std::string problem;
  // A text without a colour chart takes the system chart, as a new document in the editors does.
  const std::unique_ptr<SystemConfig> config = LoadRunConfiguration(run);
  auto document = ParseDocumentText(*text, target.baseName, problem, {.chartWhenMissing = config->colours.colorChart.get()});
  if (!document) {
    PrintHostError(source + ": " + problem);  // host names and the text are UTF-8
    return kStatusFailed;
  }
  if (target.extension != kExtensions[document->index()]) {
    PrintHostError(target.typed + ": " + kKindNames[document->index()] + " document is saved as " +
                   kExtensions[document->index()]);
    return kStatusFailed;
  }
  if (const std::optional<std::string> palette = OptionValue(run, "--chart")) {
    const std::optional<ColorChart> chart = ReadChartOrPalette(*palette);
    if (!chart) return kStatusFailed;
    if (auto* object = std::get_if<ObjectDocument>(&*document)) object->chart = *chart;
    else if (auto* animation = std::get_if<AnimationDocument>(&*document)) animation->chart = *chart;
    else {
      PrintHostError(target.typed + ": a video frame editor document has no colour chart of its own");
      return kStatusFailed;
    }
  }
  if (!WriteDocument(target.dosPath, *document)) {
    PrintHostError("Cannot write " + target.typed);
    return kStatusFailed;
  }
  return 0;
}

}  // namespace quendix
