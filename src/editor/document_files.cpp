// The six load and save operations of the editor screens.
#include "editor/document_files.h"

#include <functional>

#include "core/configuration_files.h"
#include "documents/animation_file.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "editor/file_chooser.h"
#include "textui/key_codes.h"
#include "textui/messages.h"
#include "textui/questions.h"
#include "textui/text_page.h"
#include "textui/window_stack.h"

namespace quendix {

namespace {

// What differs between the three kinds for loading and saving.
struct FileKind {
  const char* title;        // of the chooser
  const char* extension;    // without the dot
  const char* description;  // "an object editor file"
};

constexpr FileKind kObjectFiles{"Object editor file", "WBJ", "an object editor file"};
constexpr FileKind kAnimationFiles{"Animation editor file", "WNM", "an animation editor file"};
constexpr FileKind kFrameFiles{"Video frame editor file", "WVF", "a video frame editor file"};

std::string FileNameOf(const std::string& name, const FileKind& kind) { return name + "." + kind.extension; }

// Returns a copy, so a new document's chart is independent of the system chart; a missing system
// chart (null pointer) gives a default-constructed one.
ColorChart SystemChart(const SystemConfig& config) { return config.colours.colorChart ? *config.colours.colorChart : ColorChart{}; }

// Tells the user what became of a file that was not read whole; true when the document can be used.
bool ReportRead(const DocumentReadResult& result, const std::string& fileName, const FileKind& kind) {
  switch (result.status) {
    case DocumentReadStatus::Complete: return true;
    case DocumentReadStatus::CannotOpen: ShowMessage("Cannot read " + fileName, kAttrError, 0); return false;
    case DocumentReadStatus::NotADocument:
      ShowMessage(fileName + " is not " + kind.description, kAttrError, 0);
      return false;
    // Partial counts as usable here and is reported by LoadDocument, which first opens page 1 for
    // the message.
    case DocumentReadStatus::Partial: return true;
  }
  return false;
}

// The chooser until a name is given whose file is missing (a new document) or readable.
template <typename Document>
std::unique_ptr<Document> LoadDocument(SystemConfig& config, const FileKind& kind,
                                       Document (*newDocument)(const std::string&, const SystemConfig&),
                                       DocumentReadResult (*read)(std::string_view, Document&)) {
  for (;;) {
    // Set again on each round, since the chooser lists the current directory and fileName carries
    // no path.
    GoToWorkDirectory(config.folders);
    std::string name = ChooseFile(kind.title, kind.extension);
    if (name.empty()) return nullptr;
    // Each round builds a fresh document, so whatever a failed read left in it is dropped by the
    // continue below.
    auto document = std::make_unique<Document>(newDocument(name, config));
    const std::string fileName = FileNameOf(name, kind);
    DocumentReadResult result;
    // With no such file the read is skipped: result keeps its default status and the document
    // stays as newDocument made it.
    if (DosFileExists(fileName)) result = read(fileName, *document);
    // Page 1 is not open yet, so going back to the chooser leaves no window behind.
    if (!ReportRead(result, fileName, kind)) continue;
    OpenPage(1);
    if (result.status == DocumentReadStatus::Partial) {
      ShowMessage(fileName + " is damaged, loaded in part", kAttrError, 1);
    }
    // New and loaded documents alike start with 1, nothing to save; the frame editor saves on
    // leaving only at 0.
    document->saved = 1;
    return document;
  }
}

ObjectDocument NewObject(const std::string& name, const SystemConfig& config) {
  return NewObjectDocument(name, SystemChart(config));
}
AnimationDocument NewAnimation(const std::string& name, const SystemConfig& config) {
  return NewAnimationDocument(name, SystemChart(config));
}
FrameDocument NewFrame(const std::string& name, const SystemConfig&) { return NewFrameDocument(name); }

// The save question, the notice and the writing, for any kind.
int SaveDocument(SystemConfig& config, DocumentName& nameField, std::int16_t& saved, const FileKind& kind,
                 const std::function<bool(const std::string&)>& write) {
  // The target name has no path, so the current directory decides where the file lands.
  GoToWorkDirectory(config.folders);
  // The substitute goes into the document's own name field and stays there even when the save is
  // then refused.
  if (FieldText(nameField).empty()) SetFieldText(nameField, "NONAME");
  const std::string name = FieldText(nameField);
  // With the prompt off, Enter takes the place of a typed answer and is also what the caller gets
  // back after writing.
  int key = SettingIsYes(config.settings, kSettingPromptOnSave) ? AskQuestion("Save " + name + " ? (Y/N)", kAttrMessage, 1)
                                                       : kKeyEnter;
  // The refusing key goes back unchanged because it matters to the caller: on leaving the frame
  // editor, Esc stays in the editor and N leaves without saving.
  if (!AnswersYes(Question::Save, key)) return key;
  ShowNotice("Saving " + name, kAttrMessageHighlight, 1);
  bool written = write(FileNameOf(name, kind));
  PopWindow();
  if (!written) {
    ShowMessage("Cannot save " + FileNameOf(name, kind), kAttrError, 1);
    return kKeyEsc;
  }
  // Reached only after a successful write; a refusal or failure leaves the flag as it was.
  saved = 1;
  return key;
}

}  // namespace

std::unique_ptr<ObjectDocument> LoadObjectFile(SystemConfig& config) {
  return LoadDocument<ObjectDocument>(config, kObjectFiles, NewObject, ReadObjectDocument);
}

std::unique_ptr<AnimationDocument> LoadAnimationFile(SystemConfig& config) {
  return LoadDocument<AnimationDocument>(config, kAnimationFiles, NewAnimation, ReadAnimationDocument);
}

std::unique_ptr<FrameDocument> LoadFrameFile(SystemConfig& config) {
  return LoadDocument<FrameDocument>(config, kFrameFiles, NewFrame, ReadFrameDocument);
}

// Name and flag are passed by reference, so the writer, called inside SaveDocument, already sees
// NONAME filled in.
int SaveObjectFile(SystemConfig& config, ObjectDocument& document) {
  return SaveDocument(config, document.name, document.saved, kObjectFiles,
                      [&document](const std::string& path) { return WriteObjectDocument(path, document); });
}

int SaveAnimationFile(SystemConfig& config, AnimationDocument& document) {
  return SaveDocument(config, document.name, document.saved, kAnimationFiles,
                      [&document](const std::string& path) { return WriteAnimationDocument(path, document); });
}

int SaveFrameFile(SystemConfig& config, FrameDocument& document) {
  return SaveDocument(config, document.name, document.saved, kFrameFiles,
                      [&document](const std::string& path) { return WriteFrameDocument(path, document); });
}

}  // namespace quendix
