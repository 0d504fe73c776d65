// quendix-batch render: an object file executed as the Object Editor's Execute does, into a PNG.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/batch_render.h"

#include "app/batch_command.h"
#include "app/batch_documents.h"
#include "app/batch_line_errors.h"
#include "app/batch_output.h"
#include "app/batch_picture_options.h"
#include "app/command_line.h"
#include "app/picture_files.h"
#include "app/run_configuration.h"
#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "documents/object_file.h"
#include "interpreter/document_checks.h"
#include "interpreter/execute_state.h"
#include "interpreter/object_render.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/host_streams.h"
#include "platform/machine.h"
#include "script/script_state.h"
#include "textui/messages.h"
#include "vga/graphics_mode.h"

namespace quendix {

namespace {

// Renders an object document and writes the picture to a PNG, and with --store back into the
// editor file. RunRenderCommand settles the options, then RenderObjectArgument loads the
// configuration and document, checks it and runs the passes. Failures travel up as a nonzero
// status once their message is printed. The evaluation settings and the graphics screen are shared
// by the whole program, so one render at a time can use them.
bool EndsWithPng(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  // Only A to Z are lowered, whatever the locale: 'P' is 15 past 'A' and becomes 'p', so "OUT.PNG"
  // passes.
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".png";
}

// The drawing settings of another configuration file; the run's folders stay. False when the
// file cannot be read.
bool LoadNamedConfiguration(const BatchFile& file, SystemConfig& config) {
  DosFileHandle handle = OpenDosFile(file.dosPath, DosOpenMode::Read);
  if (!handle) return false;
  std::vector<std::uint8_t> bytes(kConfigurationFileBytes);
  // The buffer shrinks to the count actually read, so a short file is decoded without the zeros
  // that filled the rest.
  bytes.resize(ReadDosFile(*handle, bytes.data(), bytes.size()));
  CloseDosFile(std::move(handle));
  // DecodeConfiguration fills the same config, so the folders are copied out first and put back
  // after it; the named file cannot redirect the run.
  const auto work = config.folders.workDirectory;
  const auto video = config.folders.videoDirectory;
  DecodeConfiguration(bytes, config);
  config.folders.workDirectory = work;
  config.folders.videoDirectory = video;
  return true;
}

// The passes into bare, then framed: the picture with its frame and name, which is stored with the
// document. Returns 0, or the code that stopped the render.
int RenderDocument(ObjectDocument& document, SystemConfig& config, PicturePixels& bare, PicturePixels& framed) {
  if (!PrepareObjectRender(document)) return TakeStopCode();
  SetGraphicsMode(document.chart);
  if (!RenderObjectPasses(document, config, bare.data())) return TakeStopCode();
  // The copy must come before the frame is drawn, since bare has to keep the picture without frame
  // and name.
  framed = bare;
  FrameAndStorePicture(document, config, framed.data());
  // The framing step hands back no result here, so a failure in it shows only as a pending code;
  // zero or above means one is waiting.
  return PendingErrorCode() >= 0 ? TakeStopCode() : 0;
}

}  // namespace

int RenderObjectArgument(const BatchRun& run, const BatchFile& file, ErrorFormat format, ObjectRender& out) {
  std::unique_ptr<SystemConfig> config = LoadRunConfiguration(run);
  // The named configuration goes over the run's own before the document is loaded, because the
  // chart passed to the loader comes from config.
  if (const BatchFile* named = FileArgument(run, "--config"); named && !LoadNamedConfiguration(*named, *config)) {
    PrintHostError("Cannot read " + named->typed);
    return kStatusFailed;
  }
  DocumentTextLines lines;
  std::optional<AnyDocument> loaded = LoadDocumentOrSay(file, *config->colours.colorChart, &lines);
  if (!loaded) return kStatusFailed;
  // The document moves into out before the check, so a caller can still look at it when the check
  // fails; watch takes its data file names from it. std::get throws on another document kind, so
  // callers must pass an object file.
  out.document = std::move(std::get<ObjectDocument>(*loaded));
  ObjectDocument& document = out.document;
  const DocumentCheckResult check = CheckObjectDocument(document);
  if (check.state != 0) {
    PrintCheckFailure(file, lines, FindFailingLines(document), check.message, format);
    return kStatusFailed;
  }
  // These settings outlive the call, so each render sets all three again. --reference turns both
  // shortcuts off together, and without --threads the worker count is 0.
  TheScriptState().evaluation.compiledExpressions = !FlagGiven(run, "--reference");
  TheExecuteState().sharedLightFormulas = !FlagGiven(run, "--reference");
  TheExecuteState().lightWorkers = NumberOption(run, "--threads").value_or(0);
  // The clock starts after loading and checking, so the reported time covers the render alone.
  const std::int64_t start_ms = ElapsedTimeMs();
  if (const int code = RenderDocument(document, *config, out.bare, out.framed); code != 0) {
    PrintRunTimeErrorPlace(file, lines, document, *config, code, format);
    return PrintErrorReport(*config, code);
  }
  out.elapsed_ms = ElapsedTimeMs() - start_ms;
  // Whole seconds plus one, so the result is at least 1: 412 ms gives 1 and 1000 ms gives 2.
  out.seconds = static_cast<std::int32_t>(out.elapsed_ms / 1000 + 1);
  return 0;
}

std::string ProcessingTimeReport(std::int32_t seconds, std::int64_t elapsed_ms) {
  return ProcessingTimeText(seconds) + " (" + std::to_string(elapsed_ms) + " ms)";
}

int RunRenderCommand(const BatchRun& run) {
  const BatchFile& file = *FileArgument(run, "FILE.WBJ");
  const std::string output = *OptionValue(run, "-o");
  if (file.extension != ".WBJ") return RefuseUsage(run, "an object file ends in .WBJ");
  if (!EndsWithPng(output)) return RefuseUsage(run, "-o names a .png file");
  // Like the other option tests, this comes before the render, so a refused command line costs no
  // drawing and writes no file.
  if (FlagGiven(run, "--store") && file.textForm) {
    return RefuseUsage(run, "--store writes the picture into the editor file, which a text form is not");
  }
  std::string problem;
  const std::optional<PictureLook> look = ReadPictureLook(run, 1, problem);
  if (!look) return RefuseUsage(run, problem);
  std::string formatProblem;
  const ErrorFormat format = ErrorFormatOf(run, formatProblem);
  if (!formatProblem.empty()) return RefuseUsage(run, formatProblem);
  ObjectRender rendered;
  if (const int status = RenderObjectArgument(run, file, format, rendered); status != 0) return status;
  const ObjectDocument& document = rendered.document;
  // At a terminal, what Execute reports when the picture is done.
  if (StandardErrorIsTerminal()) {
    PrintHostError(file.typed + ": " + ProcessingTimeReport(rendered.seconds, rendered.elapsed_ms) + ", memory size " +
                   std::to_string(document.picture.dataLength) + " bytes");
  }
  // --bare chooses only what goes into the PNG; the document that --store writes is the same
  // either way.
  const PicturePixels& picture = FlagGiven(run, "--bare") ? rendered.bare : rendered.framed;
  if (!WritePng(output, picture, EightBitPalette(document.chart), *look)) {
    PrintHostError("Cannot write " + output);
    return kStatusFailed;
  }
  // The editor file is written last: if the PNG fails it is left untouched, but if this write
  // fails the PNG is already there.
  if (FlagGiven(run, "--store") && !WriteObjectDocument(file.dosPath, document)) {
    PrintHostError("Cannot write " + file.typed);
    return kStatusFailed;
  }
  return 0;
}

}  // namespace quendix
