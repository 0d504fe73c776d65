// quendix-batch check: the document checks the environment runs before executing, or single lines.
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "app/batch_documents.h"
#include "app/batch_output.h"
#include "app/command_line.h"
#include "core/error_channel.h"
#include "documents/animation_file.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"
#include "interpreter/document_checks.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_streams.h"
#include "script/syntax_check.h"

namespace quendix {

namespace {

// The outcome of one file: whether it could be checked, and the check.
struct FileCheck {
  std::string problem;  // why the file could not be checked (UTF-8), empty when it was
  DocumentCheckResult result;
  std::vector<FailingLine> failingLines;
};

template <typename Document, typename Check>
FileCheck CheckDocumentFile(const std::string& path, Document document,
                            DocumentReadResult (*read)(std::string_view, Document&), Check check) {
  FileCheck outcome;
  outcome.problem = DocumentReadProblem(read(path, document));
  if (!outcome.problem.empty()) return outcome;
  outcome.result = check(document);
  outcome.failingLines = FindFailingLines(document);
  return outcome;
}

// Reads the file by its extension and checks it; an animation's objects are looked up in its folder.
FileCheck CheckFile(const BatchRun& run, const BatchFile& file) {
  const std::string& name = file.baseName;
  if (!DosFileExists(file.dosPath)) return {"File not found", {}, {}};
  if (file.extension == ".WBJ") {
    return CheckDocumentFile(file.dosPath, NewObjectDocument(name, ColorChart{}), ReadObjectDocument,
                             [](const ObjectDocument& d) { return CheckObjectDocument(d); });
  }
  if (file.extension == ".WNM") {
    SystemConfig config;
    SetFieldText(config.folders.startDirectory, run.startDirectory);
    SetFieldText(config.folders.workDirectory, file.folder);
    return CheckDocumentFile(file.dosPath, NewAnimationDocument(name, ColorChart{}), ReadAnimationDocument,
                             [&](const AnimationDocument& d) { return CheckAnimationDocument(d, config); });
  }
  if (file.extension == ".WVF") {
    return CheckDocumentFile(file.dosPath, NewFrameDocument(name), ReadFrameDocument,
                             [](const FrameDocument& d) { return CheckFrameDocument(d); });
  }
  return {"an editor file ends in .WBJ, .WNM or .WVF", {}, {}};
}

// Prints what is wrong with one file; returns true when it passed. With several files every
// message names its file; the failing lines always do, as a compiler lists them.
bool ReportFile(const BatchFile& file, const FileCheck& outcome, bool listLines, bool severalFiles) {
  const std::string lead = severalFiles ? file.typed + ": " : "";
  if (!outcome.problem.empty()) {
    PrintHostError(file.typed + ": " + outcome.problem);
    return false;
  }
  if (listLines) {
    for (const FailingLine& line : outcome.failingLines) {
      PrintHostError(file.typed + ": " + Cp437ToUtf8(line.place + ", line " + std::to_string(line.line) + ": " + line.text));
    }
  }
  if (outcome.result.state == 0) return true;
  PrintHostError(lead + Cp437ToUtf8(outcome.result.message));
  return false;
}

int CheckFiles(const BatchRun& run) {
  const bool listLines = FlagGiven(run, "--lines") || StandardErrorIsTerminal();
  const bool severalFiles = run.repeatedFiles.size() > 1;
  bool allPassed = true;
  for (const BatchFile& file : run.repeatedFiles) {
    allPassed = ReportFile(file, CheckFile(run, file), listLines, severalFiles) && allPassed;
  }
  return allPassed ? 0 : kStatusFailed;
}

std::optional<SectionKind> SectionNamed(const std::string& name) {
  if (name == "obj") return SectionKind::ObjectPart;
  if (name == "act") return SectionKind::ActionDetails;
  if (name == "cam") return SectionKind::CameraDetails;
  if (name == "lgt") return SectionKind::LightDetails;
  if (name == "frm") return SectionKind::FrameDetails;
  return std::nullopt;
}

// Each line's error count and the line, one a row; status 1 when any line fails.
int CheckLines(const BatchRun& run, SectionKind kind) {
  bool allPassed = true;
  for (const std::string& typed : run.positionals) {
    const int errors = CheckLine(kind, Utf8ToCp437(typed));
    if (errors < 0) return PrintErrorReport(TakePendingError());
    std::printf("%d\t%s\n", errors, typed.c_str());
    allPassed = allPassed && errors == 0;
  }
  return allPassed ? 0 : kStatusFailed;
}

}  // namespace

int RunCheckCommand(const BatchRun& run) {
  std::optional<std::string> section = OptionValue(run, "--section");
  if (!section) return CheckFiles(run);
  std::optional<SectionKind> kind = SectionNamed(*section);
  if (!kind) return RefuseUsage(run, "--section takes obj, act, cam, lgt or frm");
  return CheckLines(run, *kind);
}

}  // namespace quendix
