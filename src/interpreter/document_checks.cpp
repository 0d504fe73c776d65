// CheckObjectDocument, CheckAnimationDocument and CheckFrameDocument, and the failing lines.
#include "interpreter/document_checks.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/configuration_files.h"
#include "documents/text_form_files.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "script/syntax_check.h"

namespace quendix {
namespace {

// Checks object, animation and frame documents and reduces the outcome to one state with its
// message. The object and animation checks run through all their steps, each failure overwriting
// the state before it, so the order of the steps decides what is reported. FindFailingLines goes
// over the same sections without stopping and collects every line that fails. An animation's
// objects count only up to the entry whose name starts with the end marker character.
constexpr char kEndMarkerCharacter = static_cast<char>(196);

// True when every line passes; a check that ran out of memory (-1) counts as failing. The lines
// of the document are checked themselves and show the upper-casing of the tokenizer afterwards,
// as after an execution; const lines are checked as copies.
bool AllLinesPass(ScriptLines& lines, SectionKind kind) {
  // The first failing line ends the loop, so the lines after it are neither checked nor tokenized.
  // A section without lines passes, which is why the callers test for empty sections separately.
  for (std::string& line : lines) {
    if (CheckDocumentLine(kind, line) != 0) return false;
  }
  return true;
}
bool AllLinesPass(const ScriptLines& lines, SectionKind kind) {
  for (const std::string& line : lines) {
    if (CheckLine(kind, line) != 0) return false;
  }
  return true;
}


// Whether the object file NAME.WBJ, or its text form NAME.WBJ.txt, is in the current directory. A
// name that is no plain DOS base name (a path, a drive, more than 8 characters) names no object file.
bool ObjectFileExists(const std::string& name) {
  // The extension is added before the length test, so the whole file name is judged. The name has
  // no folder, so the answer depends on the current directory; CheckAnimationDocument changes to
  // the work directory first.
  const std::string fileName = name + ".WBJ";
  return FitsEightDotThree(fileName) && ObjectFileOrTextExists(fileName);
}

// State and name change together, so the recorded name belongs to the object that caused the
// latest object state.
void Assign(int newState, const ObjectPart& object, int& state, std::string& recorded) {
  state = newState;
  recorded = FieldText(object.name);
}

// The object states of an animation; `recorded` follows every assignment of an object state.
int CheckListedObjects(AnimationDocument& document, int state, std::string& recorded) {
  const std::size_t listed = ListedObjects(document);
  for (std::size_t k = 0; k < listed; ++k) {
    ObjectPart& object = document.parts[k];
    // An object without lines passes the syntax check below, so this state is not overwritten by
    // its own object, only by a later one. If the first object has no lines and the second a
    // syntax error, the syntax error and the second name remain.
    if (object.lines.empty()) Assign(kAnimationNoActions, object, state, recorded);
    if (!AllLinesPass(object.lines, SectionKind::ActionDetails)) Assign(kAnimationActionSyntax, object, state, recorded);
  }
  // A second pass, so that a missing object file outranks every action fault of the first pass,
  // whichever object had it.
  for (std::size_t k = 0; k < listed; ++k) {
    const ObjectPart& object = document.parts[k];
    if (!ObjectFileExists(FieldText(object.name))) Assign(kAnimationObjectMissing, object, state, recorded);
  }
  return state;
}

// The part name enters only the part syntax message; callers with another state may pass an empty
// one. A passed check falls to the default and gives an empty text.
std::string ObjectMessage(int state, const std::string& part) {
  switch (state) {
    case kObjectPartSyntax: return "Syntax error in " + part;
    case kObjectCameraSyntax: return "Syntax error in camera details";
    case kObjectLightSyntax: return "Syntax error in light details";
    case kObjectNoParts: return "No object parts";
    case kObjectActionSyntax: return "Syntax error in action details";
    case kObjectNoCamera: return "No camera details";
    case kObjectNoActions: return "No action details";
    default: return "";
  }
}

std::string AnimationMessage(int state, const std::string& object) {
  switch (state) {
    case kAnimationActionSyntax: return "Syntax error in " + object + " action details";
    case kAnimationObjectMissing: return object + " file not found";
    case kAnimationNoObjects: return "No objects to compile";
    case kAnimationCameraSyntax: return "Syntax error in camera details";
    case kAnimationLightSyntax: return "Syntax error in light details";
    case kAnimationNoCamera: return "No camera details";
    case kAnimationNoActions: return "No action details in " + object;
    case kAnimationFrameCount: return "Frame count in time details";
    default: return "";
  }
}

// The failing lines of one section; all of them share the section's identity and its message.
void AddFailingLines(std::vector<FailingLine>& out, const FailingLine& section, const ScriptLines& lines) {
  // Unlike AllLinesPass this goes on after a failure, and any result other than 0 counts, running
  // out of memory included.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (CheckLine(section.kind, lines[i]) == 0) continue;
    // The section serves as a template: the copy keeps its place, kind and message, and only the
    // line number and text are filled in.
    FailingLine line = section;
    line.line = static_cast<int>(i) + 1;
    line.text = lines[i];
    out.push_back(std::move(line));
  }
}

// Leaves line and text at their defaults for AddFailingLines to set; part stays -1 for sections
// that belong to no object part.
FailingLine SectionOf(std::string place, DocumentSection section, SectionKind kind, std::string message, int part = -1) {
  return {.place = std::move(place), .section = section, .part = part, .kind = kind, .message = std::move(message)};
}

}  // namespace

bool IsEndMarker(const ObjectPart& part) { return part.name[0] == kEndMarkerCharacter; }

std::size_t ListedObjects(const AnimationDocument& document) {
  // Without an end marker the whole list counts.
  std::size_t n = 0;
  while (n < document.parts.size() && !IsEndMarker(document.parts[n])) ++n;
  return n;
}

// Blanks and a plus sign are skipped by hand because from_chars accepts neither, though it does
// take a minus sign. Text such as " +12" gives 12, and count keeps its 0 when no digits follow.
// Only the upper end is limited here, so a negative number comes back as it is and the caller
// tests for less than 1.
int AnimationFrameCount(const AnimationDocument& document) {
  const std::string text = FieldText(document.frameCount);
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  int count = 0;
  std::from_chars(text.data() + at, text.data() + text.size(), count);  // at most 8 digits: no overflow
  return std::min(count, kMaxAnimationFrames);  // a file asking for more is refused when read
}

DocumentCheckResult CheckObjectDocument(ObjectDocument& document) {
  // Of several missing sections the last one tested is reported: no parts before no actions before
  // no camera. Any syntax error found further down replaces these.
  int state = kObjectCheckPassed;
  if (document.cameraLines.empty()) state = kObjectNoCamera;
  if (document.actionLines.empty()) state = kObjectNoActions;
  if (document.parts.empty()) state = kObjectNoParts;
  std::string part;
  // The test reads k before lowering it, so three parts are visited as 2, 1, 0 and the unsigned
  // index stops correctly at an empty list.
  for (std::size_t k = document.parts.size(); k-- > 0;) {  // backwards: the first failing part stays
    if (!AllLinesPass(document.parts[k].lines, SectionKind::ObjectPart)) {
      state = kObjectPartSyntax;
      part = FieldText(document.parts[k].name);
    }
  }
  // With failing lines in both the camera and the action section, the action state remains, as it
  // is assigned last.
  if (!AllLinesPass(document.cameraLines, SectionKind::CameraDetails)) state = kObjectCameraSyntax;
  if (!AllLinesPass(document.lightLines, SectionKind::LightDetails)) state = kObjectLightSyntax;
  if (!AllLinesPass(document.actionLines, SectionKind::ActionDetails)) state = kObjectActionSyntax;
  return {state, ObjectMessage(state, part)};
}

DocumentCheckResult CheckAnimationDocument(AnimationDocument& document, const SystemConfig& config) {
  // Must come before CheckListedObjects, which looks for the object files in the current
  // directory. The directory is not changed back here.
  GoToWorkDirectory(config.folders);
  int state = kAnimationCheckPassed;
  if (document.parts.empty()) state = kAnimationNoObjects;
  if (AnimationFrameCount(document) < 1) state = kAnimationFrameCount;
  std::string object;
  // The state found so far goes in and comes back unchanged when no object fails; otherwise the
  // object's state replaces it.
  state = CheckListedObjects(document, state, object);
  if (document.cameraLines.empty()) state = kAnimationNoCamera;
  if (!AllLinesPass(document.cameraLines, SectionKind::CameraDetails)) state = kAnimationCameraSyntax;
  if (!AllLinesPass(document.lightLines, SectionKind::LightDetails)) state = kAnimationLightSyntax;
  return {state, AnimationMessage(state, object)};
}

DocumentCheckResult CheckFrameDocument(const FrameDocument& document) {
  // An empty script passes this test and reaches the next one, so the two outcomes cannot hide
  // each other.
  if (!AllLinesPass(document.lines, SectionKind::FrameDetails)) return {kFrameSyntax, "Syntax Error"};
  if (document.lines.empty()) return {kFrameNothingToExecute, "Nothing to execute"};
  return {};
}

// Works on lines only: a section that is missing altogether adds nothing, so the list can be empty
// although CheckObjectDocument reports a state.
std::vector<FailingLine> FindFailingLines(const ObjectDocument& document) {
  using enum DocumentSection;
  std::vector<FailingLine> out;
  for (std::size_t k = 0; k < document.parts.size(); ++k) {
    const std::string name = FieldText(document.parts[k].name);
    AddFailingLines(out,
                    SectionOf("object part " + name, Part, SectionKind::ObjectPart,
                              ObjectMessage(kObjectPartSyntax, name), static_cast<int>(k)),
                    document.parts[k].lines);
  }
  AddFailingLines(out, SectionOf("action details", Action, SectionKind::ActionDetails, ObjectMessage(kObjectActionSyntax, "")),
                  document.actionLines);
  AddFailingLines(out, SectionOf("camera details", Camera, SectionKind::CameraDetails, ObjectMessage(kObjectCameraSyntax, "")),
                  document.cameraLines);
  AddFailingLines(out, SectionOf("light details", Light, SectionKind::LightDetails, ObjectMessage(kObjectLightSyntax, "")),
                  document.lightLines);
  return out;
}

std::vector<FailingLine> FindFailingLines(const AnimationDocument& document) {
  using enum DocumentSection;
  std::vector<FailingLine> out;
  // Entries from the end marker on are left out, as in CheckListedObjects. The listed objects
  // stand at the front, so k is also their index in document.parts.
  const std::size_t listed = ListedObjects(document);
  for (std::size_t k = 0; k < listed; ++k) {
    const std::string name = FieldText(document.parts[k].name);
    AddFailingLines(out,
                    SectionOf(name + " action details", Part, SectionKind::ActionDetails,
                              AnimationMessage(kAnimationActionSyntax, name), static_cast<int>(k)),
                    document.parts[k].lines);
  }
  AddFailingLines(out,
                  SectionOf("camera details", Camera, SectionKind::CameraDetails, AnimationMessage(kAnimationCameraSyntax, "")),
                  document.cameraLines);
  AddFailingLines(out,
                  SectionOf("light details", Light, SectionKind::LightDetails, AnimationMessage(kAnimationLightSyntax, "")),
                  document.lightLines);
  return out;
}

std::vector<FailingLine> FindFailingLines(const FrameDocument& document) {
  std::vector<FailingLine> out;
  AddFailingLines(out, SectionOf("frame details", DocumentSection::Frame, SectionKind::FrameDetails, "Syntax Error"),
                  document.lines);
  return out;
}

}  // namespace quendix
