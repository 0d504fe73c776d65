// The failing lines of a document as compilers name them, "FILE:LINE:COLUMN: error: MESSAGE", so
// that editors' quickfix lists and CI annotations find the place; --format plain keeps the listing
// "FILE: section, line N: text".
#pragma once

#include <string>
#include <vector>

#include "app/batch_command.h"
#include "core/system_config.h"
#include "documents/document_text.h"
#include "interpreter/document_checks.h"

namespace quendix {

enum class ErrorFormat { Compiler, Plain };

// The --format option of a run: "plain", or the compiler form when it is not given. The problem of
// another value is left in problem.
ErrorFormat ErrorFormatOf(const BatchRun& run, std::string& problem);
// The option row every command that reports failing lines takes.
BatchParameter ErrorFormatOption();

// Where a line of a document argument stands: the text file's own line and column for a text
// form, the line of its section for an editor file; the column of the byte offset in the line.
struct ScriptLinePlace {
  int line = 0;
  int column = 0;
};
ScriptLinePlace PlaceOfScriptLine(const BatchFile& file, const DocumentTextLines& lines, DocumentSection section,
                                  int part, int index, const std::string& text, int offset);

// The lines of every failing line of the document, in the chosen form (UTF-8, one a row, without
// the line ends).
std::vector<std::string> FailingLineReports(const BatchFile& file, const DocumentTextLines& lines,
                                            const std::vector<FailingLine>& failing, ErrorFormat format);
// A failed document check of render, compile, run or watch: in the compiler form every failing
// line, then the environment's message (code page 437) on stderr; in the plain form the
// message alone.
void PrintCheckFailure(const BatchFile& file, const DocumentTextLines& lines, const std::vector<FailingLine>& failing,
                       const std::string& cp437Message, ErrorFormat format);

// The place of a run-time error of an object document (config's error context and line, as the
// interpreter leaves them) as "FILE:LINE:COLUMN: error: REPORT", in the compiler form only; nothing
// when the error names no line of the document.
void PrintRunTimeErrorPlace(const BatchFile& file, const DocumentTextLines& lines, const ObjectDocument& document,
                            const SystemConfig& config, int code, ErrorFormat format);

// The same for a frame of an animation that broke (the object that ran, the frame counted from 1):
// its camera, light or the object's action details; an error inside an object file names no line here.
void PrintAnimationErrorPlace(const BatchFile& file, const DocumentTextLines& lines, const AnimationDocument& document,
                              const std::string& objectName, int frame, const SystemConfig& config, int code,
                              ErrorFormat format);

// The objects of an animation whose files are in neither form in its folder (the current
// directory), each as "FILE:LINE:1: error: NAME file not found" at its "object:" line of a text
// form; nothing for an editor file, whose entries have no line, or in the plain form.
std::vector<std::string> MissingObjectReports(const BatchFile& file, const DocumentTextLines& lines,
                                              const AnimationDocument& document, ErrorFormat format);

// The objects of an animation found both as OBJ.WBJ and as OBJ.WBJ.txt: the editor file is read,
// and each says so, "FILE:LINE:1: warning: ..." at its "object:" line of a text form.
std::vector<std::string> ShadowedTextForms(const BatchFile& file, const DocumentTextLines& lines,
                                           const AnimationDocument& document);

// "FILE:LINE:COLUMN: error: MESSAGE" of a message in code page 437.
std::string CompilerErrorLine(const BatchFile& file, ScriptLinePlace place, const std::string& cp437Message);

}  // namespace quendix
