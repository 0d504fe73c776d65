// CheckObjectDocument, CheckAnimationDocument and CheckFrameDocument, and the failing lines.
#include "interpreter/document_checks.h"

#include <cctype>
#include <charconv>

#include "core/configuration_files.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "script/syntax_check.h"

namespace quendix {
namespace {

constexpr char kEndMarkerCharacter = static_cast<char>(196);

// True when every line passes; a check that ran out of memory (-1) counts as failing.
bool AllLinesPass(const ScriptLines& lines, SectionKind kind) {
  for (const std::string& line : lines) {
    if (CheckLine(kind, line) != 0) return false;
  }
  return true;
}


// Whether the object file NAME.WBJ is in the current directory. A name that is no plain DOS
// base name (a path, a drive, more than 8 characters) names no object file.
bool ObjectFileExists(const std::string& name) {
  const std::string fileName = name + ".WBJ";
  return FitsEightDotThree(fileName) && DosFileExists(fileName);
}

void Assign(int newState, const ObjectPart& object, int& state, std::string& recorded) {
  state = newState;
  recorded = FieldText(object.name);
}

// The object states of an animation; `recorded` follows every assignment of an object state.
int CheckListedObjects(const AnimationDocument& document, int state, std::string& recorded) {
  const std::size_t listed = ListedObjects(document);
  for (std::size_t k = 0; k < listed; ++k) {
    const ObjectPart& object = document.parts[k];
    if (object.lines.empty()) Assign(kAnimationNoActions, object, state, recorded);
    if (!AllLinesPass(object.lines, SectionKind::ActionDetails)) Assign(kAnimationActionSyntax, object, state, recorded);
  }
  for (std::size_t k = 0; k < listed; ++k) {
    const ObjectPart& object = document.parts[k];
    if (!ObjectFileExists(FieldText(object.name))) Assign(kAnimationObjectMissing, object, state, recorded);
  }
  return state;
}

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

void AddFailingLines(std::vector<FailingLine>& out, const std::string& place, const ScriptLines& lines,
                     SectionKind kind) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (CheckLine(kind, lines[i]) != 0) out.push_back({place, static_cast<int>(i) + 1, lines[i]});
  }
}

}  // namespace

bool IsEndMarker(const ObjectPart& part) { return part.name[0] == kEndMarkerCharacter; }

std::size_t ListedObjects(const AnimationDocument& document) {
  std::size_t n = 0;
  while (n < document.parts.size() && !IsEndMarker(document.parts[n])) ++n;
  return n;
}

int AnimationFrameCount(const AnimationDocument& document) {
  const std::string text = FieldText(document.frameCount);
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  int count = 0;
  std::from_chars(text.data() + at, text.data() + text.size(), count);  // at most 8 digits: no overflow
  return count;
}

DocumentCheckResult CheckObjectDocument(const ObjectDocument& document) {
  int state = kObjectCheckPassed;
  if (document.cameraLines.empty()) state = kObjectNoCamera;
  if (document.actionLines.empty()) state = kObjectNoActions;
  if (document.parts.empty()) state = kObjectNoParts;
  std::string part;
  for (std::size_t k = document.parts.size(); k-- > 0;) {  // backwards: the first failing part stays
    if (!AllLinesPass(document.parts[k].lines, SectionKind::ObjectPart)) {
      state = kObjectPartSyntax;
      part = FieldText(document.parts[k].name);
    }
  }
  if (!AllLinesPass(document.cameraLines, SectionKind::CameraDetails)) state = kObjectCameraSyntax;
  if (!AllLinesPass(document.lightLines, SectionKind::LightDetails)) state = kObjectLightSyntax;
  if (!AllLinesPass(document.actionLines, SectionKind::ActionDetails)) state = kObjectActionSyntax;
  return {state, ObjectMessage(state, part)};
}

DocumentCheckResult CheckAnimationDocument(const AnimationDocument& document, const SystemConfig& config) {
  GoToWorkDirectory(config.folders);
  int state = kAnimationCheckPassed;
  if (document.parts.empty()) state = kAnimationNoObjects;
  if (AnimationFrameCount(document) < 1) state = kAnimationFrameCount;
  std::string object;
  state = CheckListedObjects(document, state, object);
  if (document.cameraLines.empty()) state = kAnimationNoCamera;
  if (!AllLinesPass(document.cameraLines, SectionKind::CameraDetails)) state = kAnimationCameraSyntax;
  if (!AllLinesPass(document.lightLines, SectionKind::LightDetails)) state = kAnimationLightSyntax;
  return {state, AnimationMessage(state, object)};
}

DocumentCheckResult CheckFrameDocument(const FrameDocument& document) {
  if (!AllLinesPass(document.lines, SectionKind::FrameDetails)) return {kFrameSyntax, "Syntax Error"};
  if (document.lines.empty()) return {kFrameNothingToExecute, "Nothing to execute"};
  return {};
}

std::vector<FailingLine> FindFailingLines(const ObjectDocument& document) {
  std::vector<FailingLine> out;
  for (const ObjectPart& part : document.parts) {
    AddFailingLines(out, "object part " + FieldText(part.name), part.lines, SectionKind::ObjectPart);
  }
  AddFailingLines(out, "action details", document.actionLines, SectionKind::ActionDetails);
  AddFailingLines(out, "camera details", document.cameraLines, SectionKind::CameraDetails);
  AddFailingLines(out, "light details", document.lightLines, SectionKind::LightDetails);
  return out;
}

std::vector<FailingLine> FindFailingLines(const AnimationDocument& document) {
  std::vector<FailingLine> out;
  const std::size_t listed = ListedObjects(document);
  for (std::size_t k = 0; k < listed; ++k) {
    const ObjectPart& object = document.parts[k];
    AddFailingLines(out, FieldText(object.name) + " action details", object.lines, SectionKind::ActionDetails);
  }
  AddFailingLines(out, "camera details", document.cameraLines, SectionKind::CameraDetails);
  AddFailingLines(out, "light details", document.lightLines, SectionKind::LightDetails);
  return out;
}

std::vector<FailingLine> FindFailingLines(const FrameDocument& document) {
  std::vector<FailingLine> out;
  AddFailingLines(out, "frame details", document.lines, SectionKind::FrameDetails);
  return out;
}

}  // namespace quendix
