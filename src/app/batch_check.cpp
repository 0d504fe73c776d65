// quendix-batch check: the document checks the environment runs before executing, or single lines.
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/batch_command.h"
#include "app/batch_documents.h"
#include "app/batch_line_errors.h"
#include "app/batch_output.h"
#include "app/command_line.h"
#include "core/error_channel.h"
#include "interpreter/document_checks.h"
#include "platform/cp437.h"
#include "platform/host_streams.h"
#include "script/syntax_check.h"

namespace quendix {

namespace {

// The outcome of one file: whether it could be checked, and the check.
struct FileCheck {
  std::string problem;  // the whole report when the file could not be checked (UTF-8), empty when it was
  DocumentCheckResult result;
  std::vector<FailingLine> failingLines;
  DocumentTextLines lines;  // where the lines of a text form stand
  std::vector<std::string> missingObjects;  // the object entries whose files are missing
  std::vector<std::string> warnings;        // objects whose text form is not read
};

struct CheckVisitor {
  const SystemConfig& config;
  const BatchFile& file;
  ErrorFormat format;
  FileCheck& outcome;
  // The check upper-cases the lines it tokenizes; the listing shows them as typed.
  void operator()(const ObjectDocument& d) {
    ObjectDocument checked = d;
    outcome.result = CheckObjectDocument(checked);
    outcome.failingLines = FindFailingLines(d);
  }
  void operator()(const AnimationDocument& d) {
    AnimationDocument checked = d;
    outcome.result = CheckAnimationDocument(checked, config);
    outcome.failingLines = FindFailingLines(d);
    if (outcome.result.state == kAnimationObjectMissing) {
      outcome.missingObjects = MissingObjectReports(file, outcome.lines, d, format);
    }
    outcome.warnings = ShadowedTextForms(file, outcome.lines, d);
  }
  void operator()(const FrameDocument& d) {
    outcome.result = CheckFrameDocument(d);
    outcome.failingLines = FindFailingLines(d);
  }
};

// Reads the file (the editor file by its extension, or its text form) and checks it; an
// animation's objects are looked up in its folder.
FileCheck CheckFile(const BatchRun& run, const BatchFile& file, ErrorFormat format) {
  FileCheck outcome;
  LoadedDocument loaded = LoadDocumentArgument(file, ColorChart{});
  if (!loaded.document) {
    outcome.problem = loaded.missing ? file.typed + ": File not found" : loaded.problem;
    return outcome;
  }
  outcome.lines = std::move(loaded.lines);
  SystemConfig config;
  SetFieldText(config.folders.startDirectory, run.startDirectory);
  SetFieldText(config.folders.workDirectory, file.folder);
  std::visit(CheckVisitor{config, file, format, outcome}, *loaded.document);
  return outcome;
}

// Prints what is wrong with one file; returns true when it passed. With several files every
// message names its file; the failing lines always do, as a compiler lists them.
bool ReportFile(const BatchFile& file, const FileCheck& outcome, bool listLines, bool severalFiles, ErrorFormat format) {
  const std::string lead = severalFiles ? file.typed + ": " : "";
  if (!outcome.problem.empty()) {
    PrintHostError(outcome.problem);
    return false;
  }
  if (listLines || format == ErrorFormat::Compiler) {
    for (const std::string& line : FailingLineReports(file, outcome.lines, outcome.failingLines, format)) {
      PrintHostError(line);
    }
  }
  for (const std::string& line : outcome.warnings) PrintHostError(line);
  for (const std::string& line : outcome.missingObjects) PrintHostError(line);
  if (outcome.result.state == 0) return true;
  PrintHostError(lead + Cp437ToUtf8(outcome.result.message));
  return false;
}

int CheckFiles(const BatchRun& run, ErrorFormat format) {
  const bool listLines = FlagGiven(run, "--lines") || StandardErrorIsTerminal();
  const bool severalFiles = run.repeatedFiles.size() > 1;
  bool allPassed = true;
  for (const BatchFile& file : run.repeatedFiles) {
    allPassed = ReportFile(file, CheckFile(run, file, format), listLines, severalFiles, format) && allPassed;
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
  std::string problem;
  const ErrorFormat format = ErrorFormatOf(run, problem);
  if (!problem.empty()) return RefuseUsage(run, problem);
  std::optional<std::string> section = OptionValue(run, "--section");
  if (!section) return CheckFiles(run, format);
  std::optional<SectionKind> kind = SectionNamed(*section);
  if (!kind) return RefuseUsage(run, "--section takes obj, act, cam, lgt or frm");
  return CheckLines(run, *kind);
}

}  // namespace quendix
