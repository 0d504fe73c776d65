// The checks of a whole document before it is executed or compiled: one state and its message.
#pragma once

#include <string>
#include <vector>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "script/syntax_check.h"

namespace quendix {

// States of CheckObjectDocument; a later step's state replaces an earlier one.
enum ObjectCheckState : int {
  kObjectCheckPassed = 0,
  kObjectPartSyntax = 1,
  kObjectCameraSyntax = 2,
  kObjectLightSyntax = 3,
  kObjectNoParts = 4,
  kObjectActionSyntax = 5,
  kObjectNoCamera = 7,
  kObjectNoActions = 8,
};

// States of CheckAnimationDocument; the last assignment wins.
enum AnimationCheckState : int {
  kAnimationCheckPassed = 0,
  kAnimationActionSyntax = 1,
  kAnimationObjectMissing = 2,
  kAnimationNoObjects = 3,
  kAnimationCameraSyntax = 4,
  kAnimationLightSyntax = 5,
  kAnimationNoCamera = 7,
  kAnimationNoActions = 8,
  kAnimationFrameCount = 9,
};

// States of CheckFrameDocument, with the texts of the frame editor's execute key.
enum FrameCheckState : int {
  kFrameCheckPassed = 0,
  kFrameSyntax = 1,
  kFrameNothingToExecute = 2,
};

// The outcome of a document check: state 0 means the document may be executed; otherwise
// message is the text the environment shows for the state (code page 437).
struct DocumentCheckResult {
  int state = 0;
  std::string message;
};

// Object document: the missing sections, then every object part (the first failing one in
// document order is named), then camera, light and action lines. Shows nothing. The lines are
// tokenized in place, as an execution tokenizes them (letters and literals upper-cased).
DocumentCheckResult CheckObjectDocument(ObjectDocument& document);

// Animation document: makes the work directory of config current; then the object list up to
// its end marker (missing and failing action details, object files name + ".WBJ" that do not
// exist there), the frame count and the camera and light lines. Shows nothing.
// Its lines are tokenized in place, as CheckObjectDocument's are.
DocumentCheckResult CheckAnimationDocument(AnimationDocument& document, const SystemConfig& config);

// Frame document, as the frame editor's execute key checks it: "Syntax Error" when any line
// fails, "Nothing to execute" for a script without lines.
DocumentCheckResult CheckFrameDocument(const FrameDocument& document);

// True for the separator entry of an object list (its name starts with character 196), where
// an animation's list of objects ends.
bool IsEndMarker(const ObjectPart& part);
// The number of objects of an animation's list in front of its end marker.
std::size_t ListedObjects(const AnimationDocument& document);

// The number of frames of an animation's time details, read as a decimal integer (leading
// blanks and a sign allowed); 0 when the text holds no number.
int AnimationFrameCount(const AnimationDocument& document);

// The sections of a document, as a failing line names its own.
enum class DocumentSection { Part, Action, Camera, Light, Frame };

// One line that fails its section's check, for a listing of all of them.
struct FailingLine {
  std::string place;  // "object part WHEEL", "action details", "BALL action details", ...
  int line = 0;       // counted from 1
  std::string text;   // the line as the document holds it (code page 437)
  DocumentSection section = DocumentSection::Frame;
  int part = -1;      // the index of the object part (or animation object) for DocumentSection::Part
  SectionKind kind = SectionKind::FrameDetails;  // the check the line failed
  std::string message;  // what the environment says of the section: "Syntax error in action details"
};

// Every failing line of the sections the document check examines, in the order the editor
// shows the sections.
std::vector<FailingLine> FindFailingLines(const ObjectDocument& document);
std::vector<FailingLine> FindFailingLines(const AnimationDocument& document);
std::vector<FailingLine> FindFailingLines(const FrameDocument& document);

}  // namespace quendix
