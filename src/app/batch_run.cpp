// quendix-batch run: a frame script run without the screens, on the videos of one folder.
#include <string>

#include "app/batch_command.h"
#include "app/batch_output.h"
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

// Reads the frame editor file; prints why and returns false when it cannot be run.
bool ReadScript(const BatchFile& file, FrameDocument& document) {
  if (file.extension != ".WVF") {
    PrintHostError(file.typed + ": a frame script is a frame editor file (.WVF)");
    return false;
  }
  if (!DosFileExists(file.dosPath)) {
    PrintErrorReport(kErrorFileNotFound);
    return false;
  }
  const DocumentReadResult read = ReadFrameDocument(file.dosPath, document);
  if (read.status == DocumentReadStatus::Complete) return true;
  PrintHostError(file.typed + (read.status == DocumentReadStatus::CannotOpen ? ": it cannot be read"
                                                                              : ": it is damaged: " + read.problem));
  return false;
}

// "FILE: frame details, line 3: MOVE 1" on stderr.
void PrintScriptLine(const BatchFile& file, const FailingLine& line) {
  PrintHostError(file.typed + ": " + Cp437ToUtf8(line.place + ", line " + std::to_string(line.line) + ": " + line.text));
}

// The line check F8 runs first: every failing line, then the message.
bool CheckScript(const BatchFile& file, const FrameDocument& document) {
  const DocumentCheckResult check = CheckFrameDocument(document);
  if (check.state == kFrameCheckPassed) return true;
  for (const FailingLine& line : FindFailingLines(document)) PrintScriptLine(file, line);
  PrintBatchError(check.message);
  return false;
}

// The report of a failed run, after the line it stopped at: some reports name no line ("File
// not found"), and a script is not on a screen where the cursor could show it.
int ReportFailedRun(const BatchFile& file, const FrameDocument& document, const SystemConfig& config, int code) {
  const int line = config.errors.line;
  if (line >= 0 && static_cast<std::size_t>(line) < document.lines.size()) {
    PrintScriptLine(file, {.place = "frame details", .line = line + 1, .text = document.lines[line]});
  }
  return PrintErrorReport(config, code);
}

}  // namespace

int RunFrameScriptCommand(const BatchRun& run) {
  const BatchFile& file = *FileArgument(run, "FILE.WVF");
  FrameDocument document = NewFrameDocument(file.baseName);
  if (!ReadScript(file, document) || !CheckScript(file, document)) return kStatusFailed;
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
  return code != 0 ? ReportFailedRun(file, document, *config, code) : 0;
}

}  // namespace quendix
