// quendix-batch run: a frame script run without the screens, on the videos of one folder.
#include <algorithm>
#include <string>

#include "app/batch_command.h"
#include "app/batch_documents.h"
#include "app/batch_line_errors.h"
#include "app/batch_output.h"
#include "app/command_line.h"
#include "app/run_configuration.h"
#include "core/error_code.h"
#include "documents/frame_file.h"
#include "interpreter/document_checks.h"
#include "frames/frame_engine.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "script/script_state.h"
#include "platform/machine.h"

namespace quendix {
namespace {

// "FILE: frame details, line 3: MOVE 1" on stderr, or in the compiler form
// "FILE:3:1: error: MESSAGE" at the line's place in the file given.
void PrintScriptLine(const BatchFile& file, const DocumentTextLines& lines, ErrorFormat format, int index,
                     const std::string& text, const std::string& message) {
  if (format == ErrorFormat::Plain) {
    PrintHostError(file.typed + ": " + Cp437ToUtf8("frame details, line " + std::to_string(index + 1) + ": " + text));
    return;
  }
  const int statement = static_cast<int>(std::min(text.find_first_not_of(' '), text.size()));
  const ScriptLinePlace place = PlaceOfScriptLine(file, lines, DocumentSection::Frame, -1, index, text, statement);
  const std::string section = file.textForm ? "" : " (frame details, line " + std::to_string(index + 1) + ")";
  PrintHostError(CompilerErrorLine(file, place, message + section));
}

// The line check F8 runs first: every failing line, then the message.
bool CheckScript(const BatchFile& file, const DocumentTextLines& lines, const FrameDocument& document,
                 ErrorFormat format) {
  const DocumentCheckResult check = CheckFrameDocument(document);
  if (check.state == kFrameCheckPassed) return true;
  const std::vector<FailingLine> failing = FindFailingLines(document);
  if (format == ErrorFormat::Plain) {
    for (const FailingLine& line : failing) PrintScriptLine(file, lines, format, line.line - 1, line.text, "");
  } else {
    for (const std::string& line : FailingLineReports(file, lines, failing, format)) PrintHostError(line);
  }
  PrintBatchError(check.message);
  return false;
}

// The report of a failed run, after the line it stopped at: some reports name no line ("File
// not found"), and a script is not on a screen where the cursor could show it.
int ReportFailedRun(const BatchFile& file, const DocumentTextLines& lines, const FrameDocument& document,
                    const SystemConfig& config, int code, ErrorFormat format) {
  const int line = config.errors.line;
  if (line >= 0 && static_cast<std::size_t>(line) < document.lines.size()) {
    PrintScriptLine(file, lines, format, line, document.lines[line], ErrorReportLine(config, code));
  }
  // A video or data file that could not be written: which one, and what failed.
  if (const std::string failure = TakeFileFailure();
      !failure.empty() && (code == kErrorVideoFrame || code == kErrorFileNotFound || code == kErrorString)) {
    PrintHostError(failure);
  }
  return PrintErrorReport(config, code);
}

}  // namespace

int RunFrameScriptCommand(const BatchRun& run) {
  const BatchFile& file = *FileArgument(run, "FILE.WVF");
  if (file.extension != ".WVF") {
    PrintHostError(file.typed + ": a frame script is a frame editor file (.WVF)");
    return kStatusFailed;
  }
  std::string formatProblem;
  const ErrorFormat format = ErrorFormatOf(run, formatProblem);
  if (!formatProblem.empty()) return RefuseUsage(run, formatProblem);
  DocumentTextLines lines;
  std::optional<AnyDocument> loaded = LoadDocumentOrSay(file, ColorChart{}, &lines);
  if (!loaded) return kStatusFailed;
  const FrameDocument& document = std::get<FrameDocument>(*loaded);
  if (!CheckScript(file, lines, document, format)) return kStatusFailed;
  if (!DosDirectoryExists(run.videoDirectory)) {
    PrintHostError("--video-dir " + OptionValue(run, "--video-dir").value_or("") + ": no such folder");
    return kStatusFailed;
  }
  std::unique_ptr<SystemConfig> config = LoadRunConfiguration(run);
  // No one is there to press a key: DIAGNOSE tells its two lines and the script goes on.
  FrameEngineHooks hooks;
  hooks.reportDiagnose = [](const std::string& header, const std::string& items) {
    PrintBatchError(header);
    PrintBatchError(items);
  };
  TheScriptState().evaluation.compiledExpressions = !FlagGiven(run, "--reference");
  const int code = RunFrameDetails(*config, document.lines, hooks, TheDisplay().graphics.data());
  return code != 0 ? ReportFailedRun(file, lines, document, *config, code, format) : 0;
}

}  // namespace quendix
