// quendix-batch watch: an object document rendered again every time it, or a file it reads, is saved.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "app/batch_command.h"
#include "app/batch_documents.h"
#include "app/batch_line_errors.h"
#include "app/batch_output.h"
#include "app/batch_render.h"
#include "app/command_line.h"
#include "app/picture_files.h"
#include "app/run_configuration.h"
#include "app/system_state.h"
#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "documents/text_form_files.h"
#include "compile/animation_compile.h"
#include "interpreter/document_checks.h"
#include "compile/frame_independence.h"
#include "frontends/frontend_choice.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/file_watcher.h"
#include "platform/frontend.h"
#include "platform/host_streams.h"
#include "platform/interrupt_request.h"
#include "platform/machine.h"
#include "vga/graphics_mode.h"

namespace quendix {

namespace {

// Saves that come closer together than this are one save: one render for the burst.
constexpr int kQuietMs = 100;
// How often the window is kept alive and Ctrl-C looked for while nothing changes.
constexpr int kPollMs = 50;

struct InterruptScope {
  InterruptScope() { InstallInterruptRequest(); }
  ~InterruptScope() { RemoveInterruptRequest(); }
};

std::string HostBaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the picture depends on, by host name ignoring case: the document itself, the data files its
// scripts read (NAME.DAT in its folder), and the start-up files.
// The data files a document's scripts name: READ "NAME" reads NAME.DAT (or NAME.EXT), WRITE
// "NAME" writes it. A READ whose name is not written out ("READ N$ FLOAT A[3]") could read any.
struct DataFileNames {
  std::vector<std::string> read, written;  // upper case, with their extension
  bool anyRead = false;
};

void AddDataFiles(const ScriptLines& lines, DataFileNames& names) {
  static const std::regex statement(R"(^\s*(READ|WRITE)\s+(\S))", std::regex::icase);
  static const std::regex literal(R"(^\s*(READ|WRITE)\s+"([^"]*)\"?)", std::regex::icase);
  for (const std::string& line : lines) {
    std::smatch found;
    if (!std::regex_search(line, found, statement)) continue;
    const bool read = UpperCaseAscii(found[1].str()) == "READ";
    if (!std::regex_search(line, found, literal)) {
      names.anyRead = names.anyRead || read;
      continue;
    }
    std::string name = UpperCaseAscii(found[2].str());
    if (name.find('.') == std::string::npos) name += ".DAT";
    (read ? names.read : names.written).push_back(name);
  }
}

DataFileNames DataFilesOf(const ObjectDocument& document) {
  DataFileNames names;
  for (const ObjectPart& part : document.parts) AddDataFiles(part.lines, names);
  AddDataFiles(document.actionLines, names);
  AddDataFiles(document.cameraLines, names);
  AddDataFiles(document.lightLines, names);
  return names;
}

// An animation's own lines and the parts of its objects (read from the current directory).
DataFileNames DataFilesOf(const AnimationDocument& document) {
  DataFileNames names;
  for (const ObjectPart& part : document.parts) AddDataFiles(part.lines, names);
  AddDataFiles(document.cameraLines, names);
  AddDataFiles(document.lightLines, names);
  for (std::size_t k = 0; k < ListedObjects(document); ++k) {
    const std::string fileName = FieldText(document.parts[k].name) + ".WBJ";
    ObjectDocument object;
    if (!FitsEightDotThree(fileName) || ReadObjectPartsEitherForm(fileName, object).status != DocumentReadStatus::Complete) {
      continue;
    }
    for (const ObjectPart& part : object.parts) AddDataFiles(part.lines, names);
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// What the picture depends on, by host name ignoring case: the document, an animation's object
// files, the data files its scripts read, and the start-up files. A data file the scripts write
// and do not read by name is not among them, or every render would start the next.
struct WatchedNames {
  std::string document;              // upper case
  std::vector<std::string> objects;  // an animation's object files in either form, upper case
  DataFileNames data;

  bool Matter(const std::string& name) const {
    const std::string upper = UpperCaseAscii(name);
    if (upper == document || Contains(objects, upper)) return true;
    if (upper == "QUENDIX.CFG" || upper == "QUENDIX.RGB" || upper == "QUENDIX.FNF") return true;
    if (Contains(data.read, upper)) return true;
    return data.anyRead && !Contains(data.written, upper) && upper.size() > 4 &&
           upper.compare(upper.size() - 4, 4, ".DAT") == 0 && FitsEightDotThree(upper);
  }
  bool AnyMatter(const std::vector<FileChange>& changes) const {
    return std::any_of(changes.begin(), changes.end(), [this](const FileChange& c) { return Matter(c.name); });
  }
};

// The state of one watch: what is shown and what was last drawn well.
struct WatchState {
  const BatchRun& run;
  const BatchFile& file;
  ErrorFormat format;
  std::optional<std::string> output;
  int frame = 0;       // the frame an animation shows
  bool shown = false;  // a window or terminal shows the pictures
  bool ended = false;  // Ctrl-C or an end key came
  bool heldBack = false;  // messages wait for the end: the terminal front-end draws where stderr goes
  std::string held;
  int pictures = 0;
  std::optional<PicturePixels> lastGood;
  ColorChart lastChart{};
  WatchedNames names;
};

// One picture made: the picture, its chart, its times, what else it read.
struct WatchPicture {
  PicturePixels picture{};
  ColorChart chart{};
  std::int32_t seconds = 0;
  std::int64_t elapsed_ms = 0;
  std::string memory;  // ", memory size N bytes" for an object
};

// The object files an animation reads, in either form.
std::vector<std::string> ObjectFileNames(const AnimationDocument& document) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < ListedObjects(document); ++k) {
    const std::string file = UpperCaseAscii(FieldText(document.parts[k].name)) + ".WBJ";
    names.push_back(file);
    names.push_back(file + UpperCaseAscii(kTextFormSuffix));
  }
  return names;
}

// The frame of the animation argument as a compile makes it, without compiling: 0 or the status.
int RenderAnimationArgument(WatchState& state, WatchPicture& out) {
  std::unique_ptr<SystemConfig> config = LoadRunConfiguration(state.run);
  DocumentTextLines lines;
  std::optional<AnyDocument> loaded = LoadDocumentOrSay(state.file, *config->colours.colorChart, &lines);
  if (!loaded) return kStatusFailed;
  AnimationDocument& document = std::get<AnimationDocument>(*loaded);
  state.names.objects = ObjectFileNames(document);
  GoToWorkDirectory(config->folders);
  state.names.data = DataFilesOf(document);
  const DocumentCheckResult check = CheckAnimationDocument(document, *config);
  if (check.state != 0) {
    if (check.state == kAnimationObjectMissing) {
      for (const std::string& line : MissingObjectReports(state.file, lines, document, state.format)) PrintHostError(line);
    }
    PrintCheckFailure(state.file, lines, FindFailingLines(document), check.message, state.format);
    return kStatusFailed;
  }
  const int frames = AnimationFrameCount(document);
  if (state.frame >= frames) {
    PrintHostError(state.file.typed + ": --frame " + std::to_string(state.frame) + " is past its last frame, " +
                   std::to_string(frames - 1));
    return kStatusFailed;
  }
  if (!PrepareAnimationCompile(document)) return PrintErrorReport(*config, TakePendingError());
  GoToWorkDirectory(config->folders);
  const bool independent = CheckFrameIndependence(document, *config).independent;
  SetGraphicsMode(document.chart);
  const std::int64_t start_ms = ElapsedTimeMs();
  int partIndex = 0;
  if (!RenderAnimationPicture(document, *config, state.frame, independent, TheDisplay().graphics.data(), partIndex)) {
    const int pending = TakePendingError();
    const int code = pending >= 0 ? pending : 0;
    const std::string object = BrokenObjectName(document, partIndex);
    PrintAnimationErrorPlace(state.file, lines, document, object, state.frame + 1, *config, code, state.format);
    PrintBatchError("Break in frame " + std::to_string(state.frame + 1) + ": Break in object " + object + ": " +
                    ErrorReportLine(*config, code));
    return kStatusFailed;
  }
  out.elapsed_ms = ElapsedTimeMs() - start_ms;
  out.seconds = static_cast<std::int32_t>(out.elapsed_ms / 1000 + 1);
  out.picture = TheDisplay().graphics;
  out.chart = document.chart;
  return 0;
}

int RenderObject(WatchState& state, WatchPicture& out) {
  ObjectRender rendered;
  const int status = RenderObjectArgument(state.run, state.file, state.format, rendered);
  state.names.data = DataFilesOf(rendered.document);  // the document as read, also when it failed its check
  if (status != 0) return status;
  out.picture = rendered.framed;
  out.chart = rendered.document.chart;
  out.seconds = rendered.seconds;
  out.elapsed_ms = rendered.elapsed_ms;
  out.memory = ", memory size " + std::to_string(rendered.document.picture.dataLength) + " bytes";
  return 0;
}

// Writes the picture beside the output and renames it over: a reader of OUT.png never sees half a file.
bool WritePictureWhole(const std::string& output, const PicturePixels& picture, const ColorChart& chart) {
  const std::string temporary = output + ".part";
  if (!WritePng(temporary, picture, EightBitPalette(chart))) return false;
  std::error_code error;
  std::filesystem::rename(temporary, output, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

void ShowLastGood(WatchState& state) {
  if (!state.lastGood) return;
  SetGraphicsMode(state.lastChart);
  TheDisplay().graphics = *state.lastGood;
  if (state.shown) PresentNow();
}

// One render of the document as it is now, not shown yet: what it printed is kept with it, since
// a save that comes while it runs makes it stale.
struct WatchRender {
  bool drawn = false;
  WatchPicture picture;
  std::string messages;  // UTF-8 lines for stderr
};

WatchRender RenderNow(WatchState& state) {
  ResetWorkState();
  TakePendingError();
  WatchRender render;
  StartErrorCapture();
  const bool animation = state.file.extension == ".WNM";
  render.drawn = (animation ? RenderAnimationArgument(state, render.picture) : RenderObject(state, render.picture)) == 0;
  render.messages = EndErrorCapture();
  return render;
}

// Messages for stderr: at once, or, while the terminal shows the picture on the screen stderr
// writes to, kept for the end of the watch (the latest one in the terminal's title).
void Say(WatchState& state, const std::string& lines) {
  if (lines.empty()) return;
  if (!state.heldBack) {
    std::fwrite(lines.data(), 1, lines.size(), stderr);
    return;
  }
  state.held += lines;
  std::string last = lines.substr(0, lines.size() - 1);
  last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
  SetFrontendTitle(last);
}

// Shows a render: its picture on the screen and in -o, or its errors, the last good picture staying.
void Publish(WatchState& state, WatchRender& render) {
  StartErrorCapture();
  if (!render.drawn) {
    ShowLastGood(state);
    PrintHostError(state.file.typed + ": not rendered" +
                   (state.lastGood ? "; picture " + std::to_string(state.pictures) + " stays" : std::string()));
    Say(state, render.messages + EndErrorCapture());
    return;
  }
  const WatchPicture& rendered = render.picture;
  ++state.pictures;
  state.lastGood = rendered.picture;
  state.lastChart = rendered.chart;
  if (state.output && !WritePictureWhole(*state.output, rendered.picture, rendered.chart)) {
    PrintHostError("Cannot write " + *state.output);
  }
  const std::string time = ProcessingTimeReport(rendered.seconds, rendered.elapsed_ms);
  ShowLastGood(state);  // the new picture on the graphics screen, which the window or terminal shows
  PrintHostError(state.file.typed + ": picture " + std::to_string(state.pictures) + ", " + time + rendered.memory);
  Say(state, render.messages + EndErrorCapture());
  if (state.shown) SetFrontendTitle(state.file.typed + " - " + std::to_string(rendered.elapsed_ms) + " ms");
}

// Ctrl-C typed into the window or the terminal (where it is a key, not a signal), Esc or q.
bool EndKeyTyped(const WatchState& state) {
  if (!state.shown) return false;
  PumpFrontend();
  while (KeyWaiting()) {
    const int key = ReadRawKey();
    if (key == 3 || key == 27 || key == 'q' || key == 'Q') return true;
  }
  return false;
}

// Once asked to end, the watch stays ended: an end key is read only once.
bool Ended(WatchState& state) {
  if (!state.ended) state.ended = InterruptRequested() || EndKeyTyped(state);
  return state.ended;
}

// Waits up to wait_ms for a change that matters; true when one came. Ended() is asked between polls.
bool ChangeWithin(WatchState& state, FileWatcher& watcher, int wait_ms) {
  const std::int64_t until_us = MonotonicTimeUs() + std::int64_t{wait_ms} * 1000;
  do {
    const std::int64_t left_ms = std::max<std::int64_t>(0, (until_us - MonotonicTimeUs()) / 1000);
    if (state.names.AnyMatter(WaitForFileChanges(watcher, static_cast<int>(std::min<std::int64_t>(left_ms, kPollMs))))) {
      return true;
    }
    if (Ended(state)) return false;
  } while (MonotonicTimeUs() < until_us);
  return false;
}

// Waits for a save, then renders at once while the burst it may start goes on: the render is
// shown once kQuietMs have passed since the last save with none after it, and made again when
// another save came meanwhile. So a burst of saves shows one picture, the one of its last save,
// and a render longer than kQuietMs costs no wait on top of it. False when the watch ends.
bool RenderNextSave(WatchState& state, FileWatcher& watcher) {
  while (!ChangeWithin(state, watcher, kPollMs)) {
    if (Ended(state)) return false;
  }
  std::int64_t lastSave_us = MonotonicTimeUs();
  while (true) {
    WatchRender render = RenderNow(state);
    bool stale = state.names.AnyMatter(WaitForFileChanges(watcher, 0));
    const std::int64_t quietLeft_ms = kQuietMs - (MonotonicTimeUs() - lastSave_us) / 1000;
    if (!stale && quietLeft_ms > 0) stale = ChangeWithin(state, watcher, static_cast<int>(quietLeft_ms));
    if (Ended(state)) return false;
    if (!stale) {
      Publish(state, render);
      return true;
    }
    // Another save: wait for the burst to be over, then draw what it left.
    while (ChangeWithin(state, watcher, kQuietMs)) {
    }
    if (Ended(state)) return false;
    lastSave_us = MonotonicTimeUs() - std::int64_t{kQuietMs} * 1000;  // quiet already
  }
}

// The window or the terminal, when one can show the pictures.
bool StartDisplay(const BatchRun& run, bool haveOutput) {
  if (FlagGiven(run, "--headless")) return false;
  std::string whyNot;
  if (StartInteractiveFrontend(whyNot)) return true;
  if (!whyNot.empty() && whyNot.back() == '.') whyNot.pop_back();  // the sentence goes on
  if (haveOutput) PrintHostError("watch: " + whyNot + "; the pictures go to " + *OptionValue(run, "-o"));
  return false;
}

}  // namespace

int RunWatchCommand(const BatchRun& run) {
  const BatchFile& file = *FileArgument(run, "FILE");
  if (file.extension != ".WBJ" && file.extension != ".WNM") {
    return RefuseUsage(run, "watch shows an object or animation document (.WBJ, .WNM, or their text form)");
  }
  const std::optional<std::string> output = OptionValue(run, "-o");
  if (output && (output->size() < 4 || UpperCaseAscii(output->substr(output->size() - 4)) != ".PNG")) {
    return RefuseUsage(run, "-o names a .png file");
  }
  if (!output && FlagGiven(run, "--headless")) return RefuseUsage(run, "--headless needs -o: nothing would show the pictures");
  std::string problem;
  const ErrorFormat format = ErrorFormatOf(run, problem);
  if (!problem.empty()) return RefuseUsage(run, problem);
  const std::optional<std::string> documentFolder = DriveHostFolder(file.folder[0]);
  std::vector<std::string> folders = {DriveCHostFolder()};
  if (documentFolder) folders.push_back(*documentFolder);
  FileWatcherHandle watcher = WatchFolders(folders, problem);
  if (!watcher) {
    PrintHostError("watch: " + problem);
    return kStatusFailed;
  }
  WatchState state{run, file, format, output, NumberOption(run, "--frame").value_or(0)};
  state.names.document = UpperCaseAscii(HostBaseName(file.typed));
  state.shown = StartDisplay(run, output.has_value());
  state.heldBack = state.shown && ActiveFrontend().name == "terminal" && StandardErrorIsTerminal();
  if (!state.shown && !output) {
    PrintHostError("watch: no window or terminal can show the pictures, and -o names no file for them");
    return kStatusFailed;
  }
  InterruptScope interrupts;
  Say(state, "watch: " + file.typed + ", rendered again on every save; Ctrl-C ends\n");
  WatchRender first = RenderNow(state);
  Publish(state, first);
  while (RenderNextSave(state, *watcher)) {
  }
  if (state.heldBack) {
    ShutdownFrontend();  // the terminal as it was, then what was said meanwhile
    std::fwrite(state.held.data(), 1, state.held.size(), stderr);
  }
  return 0;
}

}  // namespace quendix
