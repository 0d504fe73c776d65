// Share links and uploaded text forms: a document to its text form and back into the work directory.
#include "app/web_documents.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "documents/animation_file.h"
#include "documents/document_text.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "editor/open_document.h"
#include "platform/dos_files.h"

namespace quendix {

namespace {

// Turns the open document into a file name and text for sharing, and turns such text back into a
// document file. Both directions pass through AnyDocument, whose variant index selects the
// extension, menu item and reader. Placing checks the name, parses the text, checks the extension
// and compares any existing file before it writes, so a refused text never reaches the disk. The
// two chart functions are opposite replacements on finished text and touch no file.
std::string FieldText(const DocumentName& name) {
  return std::string(name.data(), std::find(name.begin(), name.end(), '\0'));
}

struct Kind {
  const char* extension;
  char menuItem;
};
// Looked up with document->index(), and ReadDocument's kind numbers follow the same order, so a
// change to the order of the alternatives must be made in all three places.
constexpr std::array<Kind, 3> kKinds = {{{"WBJ", '1'}, {"WNM", '2'}, {"WVF", '3'}}};  // in the order of AnyDocument

// Serves both sharing and the comparison in PlaceDocumentText, so two objects that differ only in
// their stored picture count as the same document.
std::string TextOf(const AnyDocument& document) {
  if (const auto* object = std::get_if<ObjectDocument>(&document)) {
    ObjectDocument copy = *object;
    copy.picture = FrameRecord{};
    return ObjectDocumentText(copy);
  }
  if (const auto* animation = std::get_if<AnimationDocument>(&document)) return AnimationDocumentText(*animation);
  return FrameDocumentText(std::get<FrameDocument>(document));
}

// The document a file holds, when it reads whole.
std::optional<AnyDocument> ReadDocument(const std::string& path, std::size_t kind) {
  DocumentReadResult read;
  AnyDocument document;
  // emplace makes the variant hold the wanted alternative first; the reader then fills it in place
  // through the returned reference.
  if (kind == 0) read = ReadObjectDocument(path, document.emplace<ObjectDocument>());
  else if (kind == 1) read = ReadAnimationDocument(path, document.emplace<AnimationDocument>());
  else read = ReadFrameDocument(path, document.emplace<FrameDocument>());
  if (read.status != DocumentReadStatus::Complete) return std::nullopt;
  return document;
}

bool WriteDocument(const std::string& path, const AnyDocument& document) {
  if (const auto* object = std::get_if<ObjectDocument>(&document)) return WriteObjectDocument(path, *object);
  if (const auto* animation = std::get_if<AnimationDocument>(&document)) return WriteAnimationDocument(path, *animation);
  return WriteFrameDocument(path, std::get<FrameDocument>(document));
}

// NAME.EXT with a name of 1 to 8 letters, digits, "_" or "-", in capitals; empty when it is not one.
std::string DosFileName(std::string_view fileName, std::string& base, std::string& extension) {
  const std::size_t dot = fileName.find('.');
  // For "SCENE.WBJ" dot is 5 and the size 9, which leaves 9 - 5 - 1 = 3 characters for the
  // extension.
  if (dot == std::string_view::npos || dot == 0 || dot > 8 || fileName.size() - dot - 1 != 3) return {};
  std::string name;
  for (char c : fileName) {
    // std::isalnum and std::toupper are undefined for negative values, which a plain char can
    // have.
    const auto u = static_cast<unsigned char>(c);
    if (c != '.' && !std::isalnum(u) && c != '_' && c != '-') return {};
    name += static_cast<char>(std::toupper(u));
  }
  // "A.B.C" passes the length test, as "B.C" has three characters, and the loop lets dots through;
  // the second dot is caught here.
  if (name.find('.', dot + 1) != std::string::npos) return {};
  base = name.substr(0, dot);
  extension = name.substr(dot + 1);
  return name;
}

// The "color chart:" line and its entry lines, as the text form writes the chart.
std::string ChartBlock(const ColorChart& chart) {
  // Writing a throwaway object around the chart gives exactly the lines that a real object's text
  // would contain.
  const std::string text = ObjectDocumentText(NewObjectDocument("CHART", chart));
  const std::size_t start = text.find("\ncolor chart:\n");
  if (start == std::string::npos) return {};
  std::size_t end = text.find('\n', start + 1) + 1;
  while (end < text.size() && text.compare(end, 2, "  ") == 0) end = text.find('\n', end) + 1;
  return text.substr(start + 1, end - start - 1);
}

// Replaces the first occurrence only. An empty from, which ChartBlock gives when it finds no chart
// heading, leaves the text as it is.
std::string ReplacedOnce(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = from.empty() ? std::string::npos : text.find(from);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

PlacedDocument Refused(std::string problem) { return {.status = PlaceStatus::kRefused, .problem = std::move(problem)}; }

}  // namespace

std::string NameShippedChart(const std::string& text, const ColorChart& shipped) {
  return ReplacedOnce(text, ChartBlock(shipped), std::string(kShippedChartLine) + "\n");
}

std::string WriteShippedChart(const std::string& text, const ColorChart& shipped) {
  const std::string line = std::string(kShippedChartLine) + "\n";
  // The newline in front makes the match start at a line's beginning, and without a match the
  // chart block need not be built.
  if (text.find("\n" + line) == std::string::npos) return text;
  return ReplacedOnce(text, "\n" + line, "\n" + ChartBlock(shipped));
}

std::optional<SharedDocument> OpenDocumentForSharing() {
  const OpenDocument& open = TheOpenDocument();
  std::optional<AnyDocument> document;
  if (open.object) document = *open.object;
  else if (open.animation) document = *open.animation;
  else if (open.frame) document = *open.frame;
  if (!document) return std::nullopt;
  const DocumentName& name = std::visit([](const auto& d) -> const DocumentName& { return d.name; }, *document);
  return SharedDocument{.fileName = FieldText(name) + "." + kKinds[document->index()].extension, .text = TextOf(*document)};
}

PlacedDocument PlaceDocumentText(std::string_view fileName, std::string_view text, std::string_view directory,
                                 bool replace) {
  std::string base, extension;
  const std::string name = DosFileName(fileName, base, extension);
  if (name.empty()) return Refused("\"" + std::string(fileName) + "\" is not a document name of the form NAME.WBJ, NAME.WNM or NAME.WVF");
  std::string problem;
  auto document = ParseDocumentText(text, base, problem);
  if (!document) return Refused(problem);
  const Kind& kind = kKinds[document->index()];
  // Only the parsed text tells the kind, so an animation's text named SCENE.WBJ gets this far and
  // is refused here.
  if (extension != kind.extension) return Refused(name + " holds a document that is saved as ." + kind.extension);
  PlacedDocument placed{.status = PlaceStatus::kWritten, .baseName = base, .menuItem = kind.menuItem};
  const std::string path = std::string(directory) + "\\" + name;
  if (DosFileExists(path)) {
    auto existing = ReadDocument(path, document->index());
    // Text forms are compared, not bytes. A file that does not read whole counts as different, so
    // it too is kept unless replace is true.
    if (existing && TextOf(*existing) == TextOf(*document)) {
      placed.status = PlaceStatus::kSame;
      return placed;
    }
    if (!replace) {
      placed.status = PlaceStatus::kDifferent;
      return placed;
    }
  }
  if (!WriteDocument(path, *document)) placed.status = PlaceStatus::kNotWritten;
  return placed;
}

}  // namespace quendix
