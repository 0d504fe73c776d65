// The command table of quendix-batch and the accessors of a parsed run.
#include "app/batch_command.h"

#include "app/batch_line_errors.h"

namespace quendix {

int RunEvalCommand(const BatchRun& run);    // batch_eval.cpp
int RunInfoCommand(const BatchRun& run);    // batch_info.cpp
int RunExportCommand(const BatchRun& run);  // batch_export.cpp
int RunUnpackCommand(const BatchRun& run);  // batch_unpack.cpp
int RunPackCommand(const BatchRun& run);    // batch_pack.cpp
int RunCheckCommand(const BatchRun& run);   // batch_check.cpp
int RunCompileCommand(const BatchRun& run); // batch_compile.cpp
int RunJoinCommand(const BatchRun& run);    // batch_join.cpp
int RunRenderCommand(const BatchRun& run);  // batch_render.cpp
int RunFrameScriptCommand(const BatchRun& run);  // batch_run.cpp
int RunWatchCommand(const BatchRun& run);   // batch_watch.cpp

const std::vector<BatchCommand>& BatchCommands() {
  using enum BatchValue;
  static const std::vector<BatchCommand> commands = {
      {.name = "eval",
       .usage = {"EXPRESSION"},
       .summary = "Evaluate an expression of the script language and print its value",
       .details = "The value is printed as scripts show it (seven significant digits). Letters are 0 and\n"
                  "there are no globals; several arguments are joined by blanks; pi, the degree sign and\n"
                  "the square may be typed as Unicode (\xCF\x80, \xC2\xB0, \xC2\xB2).",
       .positionals = {{"EXPRESSION", Text}},
       .repeatLastPositional = true,
       .run = RunEvalCommand},
      {.name = "info",
       .usage = {"FILE.VDO"},
       .summary = "Print a video file's version, frame count, data bytes, frame range and every frame's kind and size",
       .details = nullptr,
       .positionals = {{"FILE.VDO", VideoFile}},
       .run = RunInfoCommand},
      {.name = "export",
       .usage = {"FILE.VDO -o OUT.png [--frame N]", "FILE.VDO -o DIR/", "FILE.VDO -o OUT.gif [--fps N]"},
       .summary = "Export video frames as PNG pictures or a looping animated GIF",
       .details = "One frame (default 0) as a 320 x 200 PNG, every frame as DIR/NAME_0000.png, ..., or all\n"
                  "frames as a GIF (default 10 frames a second). Each frame is drawn over the one before,\n"
                  "as the player does; the palette's 6-bit values are scaled to 8 bits.",
       .positionals = {{"FILE.VDO", VideoFile}},
       .options = {{.name = "-o", .value = HostFile, .required = true, .alias = "--output"},
                   {.name = "--frame", .value = Number, .low = 0, .high = 999999},
                   {.name = "--fps", .value = Number, .low = 1, .high = 100}},
       .run = RunExportCommand},
      {.name = "unpack",
       .usage = {"FILE.WBJ|FILE.WNM|FILE.WVF"},
       .summary = "Print an object, animation or frame editor file in its readable text form",
       .details = nullptr,
       .positionals = {{.name = "FILE", .value = Document, .editorFileOnly = true}},
       .run = RunUnpackCommand},
      {.name = "pack",
       .usage = {"TEXT -o FILE.WBJ|FILE.WNM|FILE.WVF"},
       .summary = "Build an object, animation or frame editor file from its text form",
       .details = "TEXT is the file unpack printed, or \"-\" for standard input.",
       .positionals = {{"TEXT", HostFile}},
       .options = {{.name = "-o", .value = Document, .required = true, .alias = "--output", .editorFileOnly = true}},
       .run = RunPackCommand},
      {.name = "check",
       .usage = {"FILE.WBJ|FILE.WNM|FILE.WVF... [--format plain] [--lines]", "--section obj|act|cam|lgt|frm LINE..."},
       .summary = "Check editor files as the environment does before it executes them, or single script lines",
       .details = "A file that may be executed prints nothing; otherwise every failing line is named as a\n"
                  "compiler names it, BALL.WBJ.txt:46:7: error: Syntax error in action details: \"PLOTT\",\n"
                  "then the message the environment would show, and the status is 1. A file may be the text\n"
                  "form unpack prints (BALL.WBJ.txt): its own lines are named. An animation's object files\n"
                  "are looked up in its own folder, as OBJ.WBJ or else OBJ.WBJ.txt. --format plain names\n"
                  "the lines as BALL.WBJ: object part WHEEL, line 3: PLOT 1, 2, and only with --lines or\n"
                  "when stderr is a terminal. With --section each LINE is checked as a line of object part,\n"
                  "action, camera, light or frame details, and its error count is printed before it (0 for\n"
                  "a correct line).",
       .positionals = {{.name = "FILE", .value = Document, .textWhen = "--section", .textName = "LINE"}},
       .repeatLastPositional = true,
       .options = {{.name = "--lines", .value = Flag}, {.name = "--section", .value = Text}, ErrorFormatOption()},
       .run = RunCheckCommand},
      {.name = "render",
       .usage = {"FILE.WBJ -o OUT.png [--bare] [--store] [--config FILE.CFG] [--reference] [--threads N]"},
       .summary = "Render an object file as the Object Editor's Execute does, into a PNG picture",
       .details = "The document is checked first. The picture is written as Execute stores it, with the frame\n"
                  "and the name in the object colour; --bare leaves them out. --store also writes the picture\n"
                  "into the object file, so F9 shows it in the environment. The drawing settings come from\n"
                  "QUENDIX.CFG in the current folder (the shipped one when there is none) or from --config.\n"
                  "--reference evaluates every expression by the reduction of its slots instead of its\n"
                  "compiled form, and lights each pixel by the light formulas whole for every LIGHT line:\n"
                  "the same picture, more slowly, for checking the faster paths.\n"
                  "--threads N lights the pixels on N threads (default: one for each processor) when no\n"
                  "pixel's light details can see what another's left; 1 lights them in order. The picture\n"
                  "is the same.",
       .positionals = {{"FILE.WBJ", Document}},
       .options = {{.name = "-o", .value = HostFile, .required = true, .alias = "--output"},
                   {.name = "--bare", .value = Flag},
                   {.name = "--store", .value = Flag},
                   {.name = "--config", .value = DosFile},
                   {.name = "--reference", .value = Flag},
                   {.name = "--threads", .value = Number, .low = 1, .high = 256},
                   ErrorFormatOption()},
       .run = RunRenderCommand},
      {.name = "compile",
       .usage = {"FILE.WNM [-o FILE.VDO] [--replace|--continue|--append] [--jobs N] [--verbose] [--progress json]",
                 "FILE.WNM --frames FIRST:COUNT -o PART.VDO [--replace|--continue] [--jobs N]"},
       .summary = "Compile an animation file into a video file, frame by frame, as the Animation Editor does",
       .details = "The objects are read from the animation file's folder; the video goes to -o, by default\n"
                  "the animation's video name (NAMELESS when it has none) with .VDO in the current folder,\n"
                  "and quendix.var, the global variables after the last frame, stays in the current folder.\n"
                  "A video file that holds frames is refused unless one option says what becomes of it:\n"
                  "--replace deletes it, --continue goes on after its last frame with the global variables\n"
                  "saved then, --append adds a whole new run of frames after it. Ctrl-C ends the compile\n"
                  "after the frames complete by then, so --continue can go on from there.\n"
                  "--jobs N is the number of processors to use, by default all. When no frame can leave\n"
                  "anything for the next (no global variable written, no RND or RANDOMIZE, no WRITE, no\n"
                  "DIAGNOSE in any section or object part), N worker processes render the frames, and the\n"
                  "video and quendix.var are those of a compile one frame after another; otherwise the\n"
                  "frames follow one another and the light details may run on N threads. --verbose says\n"
                  "which way it went and why. --frames compiles COUNT frames from FIRST (counted from 0)\n"
                  "of such an animation into a file of its own, which join puts together with the others.\n"
                  "The progress is one rewritten line at a terminal, otherwise one line a frame for a log\n"
                  "(frame 12 of 32, 0:03 elapsed, 0:05 left), or with --progress json one JSON object a frame\n"
                  "({\"frame\": 12, \"count\": 32, \"elapsed\": 3, \"left\": 5}, in seconds). FILE may be the text\n"
                  "form (SPIN.WNM.txt), and its objects OBJ.WBJ or OBJ.WBJ.txt; a failing line is named as\n"
                  "check names it (--format plain: the message alone).\n"
                  "(--serve-frames makes a worker of a parallel compile; the compile starts those itself.)",
       .positionals = {{"FILE.WNM", Document}},
       .options = {{.name = "-o", .value = VideoFile, .alias = "--output"},
                   {.name = "--replace", .value = Flag},
                   {.name = "--continue", .value = Flag},
                   {.name = "--append", .value = Flag},
                   {.name = "--jobs", .value = Number, .low = 1, .high = 1024},
                   {.name = "--verbose", .value = Flag},
                   {.name = "--frames", .value = Text},
                   {.name = "--serve-frames", .value = Flag},
                   {.name = "--progress", .value = Text},
                   ErrorFormatOption()},
       .run = RunCompileCommand},
      {.name = "join",
       .usage = {"A.VDO B.VDO... -o ALL.VDO"},
       .summary = "Join frame ranges compiled apart into the video file one whole compile writes",
       .details = "The files are joined in the order given: the header and palette, then every frame, byte\n"
                  "for byte. Files of another version or another palette are refused, and so are ranges\n"
                  "(from compile --frames) that miss frames of their own, come from another animation, or\n"
                  "leave a gap or an overlap; an ordinary video file is taken to follow on. When quendix.var\n"
                  "beside the last file holds the global variables after its last frame, quendix.var of\n"
                  "the current folder gets them for ALL.VDO, so that compile --continue can go on with it.\n"
                  "A file already named ALL.VDO is replaced once the joined one is complete.",
       .positionals = {{"FILE.VDO", VideoFile}},
       .repeatLastPositional = true,
       .options = {{.name = "-o", .value = VideoFile, .required = true, .alias = "--output"}},
       .run = RunJoinCommand},
      {.name = "run",
       .usage = {"FILE.WVF [--video-dir DIR] [--reference]"},
       .summary = "Run a frame script: load, change and save frames of video files without the screens",
       .details = "The lines are checked first, as the frame editor's F8 does. Video files are read and\n"
                  "written in DIR (default: the current folder), data files in the script's own folder.\n"
                  "MOUSE and COLORCHART need a person and fail with their messages; DIAGNOSE prints its two\n"
                  "lines on stderr and the script goes on. A run that fails names the line it stopped at\n"
                  "before its report. --reference evaluates every expression by the reduction of its slots\n"
                  "instead of its compiled form, as render --reference does.",
       .positionals = {{"FILE.WVF", Document}},
       .options = {{.name = "--video-dir", .value = VideoFolder}, {.name = "--reference", .value = Flag},
                   ErrorFormatOption()},
       .run = RunFrameScriptCommand},
      {.name = "watch",
       .usage = {"FILE.WBJ|FILE.WNM [-o OUT.png] [--frame N] [--headless] [--format plain]"},
       .summary = "Render a document, then again every time it or a file it reads is saved",
       .details = "FILE may be the editor file or its text form (BALL.WBJ.txt). An animation shows its frame N\n"
                  "(default 0) as a compile would draw it, and no video is written; its object files count\n"
                  "among what it reads. The picture shows in a window\n"
                  "when there is a display, else in the terminal (80 x 50 cells) as half blocks, and goes to\n"
                  "-o as well (replaced whole, never half written); --headless shows nothing but -o. It is\n"
                  "rendered again when the document, a data file of its folder (NAME.DAT) or QUENDIX.CFG,\n"
                  "QUENDIX.RGB or QUENDIX.FNF of the current folder is saved, in place or by an editor's\n"
                  "rename, once for a burst of saves within 100 ms. Every picture is reported on stderr\n"
                  "(\"BALL.WBJ.txt: picture 3, Processing time 1 second (42 ms), ...\"); a document that fails\n"
                  "its check or its render is reported as check reports it, and the last good picture\n"
                  "stays. Ctrl-C (or Esc, or q in the window) ends the watch.",
       .positionals = {{"FILE", Document}},
       .options = {{.name = "-o", .value = HostFile, .alias = "--output"},
                   {.name = "--frame", .value = Number, .low = 0, .high = 9999},
                   {.name = "--headless", .value = Flag},
                   ErrorFormatOption()},
       .run = RunWatchCommand},
  };
  return commands;
}

std::optional<std::string> OptionValue(const BatchRun& run, const std::string& name) {
  auto found = run.values.find(name);
  if (found == run.values.end()) return std::nullopt;
  return found->second;
}

std::optional<int> NumberOption(const BatchRun& run, const std::string& name) {
  auto found = run.numbers.find(name);
  if (found == run.numbers.end()) return std::nullopt;
  return found->second;
}

bool FlagGiven(const BatchRun& run, const std::string& name) { return run.flags.count(name) != 0; }

const BatchFile* FileArgument(const BatchRun& run, const std::string& name) {
  auto found = run.files.find(name);
  return found == run.files.end() ? nullptr : &found->second;
}

}  // namespace quendix
