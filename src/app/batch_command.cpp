// The command table of quendix-batch and the accessors of a parsed run.
#include "app/batch_command.h"

#include "app/picture_look.h"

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
int RunChartCommand(const BatchRun& run);   // batch_chart.cpp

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
       .usage = {"FILE.VDO -o OUT.png [--frame N] [--scale N] [--aspect 4:3]", "FILE.VDO -o DIR/ [--scale N] [--aspect 4:3]",
                 "FILE.VDO -o OUT.gif|OUT.apng [--fps N] [--scale N] [--aspect 4:3]",
                 "FILE.VDO -o OUT.webm|OUT.mp4 [--fps N] [--crf N|--lossless] [--scale N] [--aspect 4:3]"},
       .summary = "Export video frames as PNG pictures, or all of them as a GIF, APNG, WebM or MP4 animation",
       .details = "One frame (default 0) as a PNG, every frame as DIR/NAME_0000.png, ..., or all frames as\n"
                  "one looping GIF or APNG (-o OUT.png --apng too), a VP9 WebM or an H.264 MP4 video, at\n"
                  "--fps frames a second (default 10). Each frame is drawn over the one before, as the player\n"
                  "does; the palette's 6-bit values are scaled to 8 bits. --scale N (1 to 8) makes every\n"
                  "pixel N x N; --aspect 4:3 shows the picture as a 4:3 screen did, 240 rows for every 200,\n"
                  "repeating one row in six (1:1, square pixels, is the default). WebM and MP4 are lossy at\n"
                  "--crf (the constant quality, default 18 for WebM, 16 for MP4) and made at --scale 2\n"
                  "unless told, or with --lossless every pixel exact. A GIF counts in hundredths of a second:\n"
                  "its delays alternate to keep the rate, and above 50 frames a second frames are left out\n"
                  "evenly (a note says how many).",
       .positionals = {{"FILE.VDO", VideoFile}},
       .options = {{.name = "-o", .value = HostFile, .required = true, .alias = "--output"},
                   {.name = "--frame", .value = Number, .low = 0, .high = 999999},
                   {.name = "--fps", .value = Number, .low = 1, .high = 100},
                   {.name = "--scale", .value = Number, .low = 1, .high = kLargestPictureScale},
                   {.name = "--aspect", .value = Text},
                   {.name = "--apng", .value = Flag},
                   {.name = "--crf", .value = Number, .low = 0, .high = 63},
                   {.name = "--lossless", .value = Flag}},
       .run = RunExportCommand},
      {.name = "unpack",
       .usage = {"FILE.WBJ|FILE.WNM|FILE.WVF"},
       .summary = "Print an object, animation or frame editor file in its readable text form",
       .details = nullptr,
       .positionals = {{"FILE", Document}},
       .run = RunUnpackCommand},
      {.name = "pack",
       .usage = {"TEXT -o FILE.WBJ|FILE.WNM|FILE.WVF [--chart PALETTE.hex|.gpl|.pal|.RGB]"},
       .summary = "Build an object, animation or frame editor file from its text form",
       .details = "TEXT is the file unpack printed, or \"-\" for standard input. --chart gives an object or\n"
                  "animation the colour chart of a palette, made as chart import makes it, or of a chart file.",
       .positionals = {{"TEXT", HostFile}},
       .options = {{.name = "-o", .value = Document, .required = true, .alias = "--output"},
                   {.name = "--chart", .value = HostFile}},
       .run = RunPackCommand},
      {.name = "check",
       .usage = {"FILE.WBJ|FILE.WNM|FILE.WVF... [--lines]", "--section obj|act|cam|lgt|frm LINE..."},
       .summary = "Check editor files as the environment does before it executes them, or single script lines",
       .details = "A file that may be executed prints nothing; otherwise the message the environment would\n"
                  "show is printed and the status is 1. An animation's object files are looked up in its\n"
                  "own folder. --lines (always when stderr is a terminal) also lists every failing line,\n"
                  "one a row: BALL.WBJ: object part WHEEL, line 3: PLOT 1, 2. With --section each LINE is\n"
                  "checked as a line of object part, action, camera, light or frame details, and its error\n"
                  "count is printed before it (0 for a correct line).",
       .positionals = {{.name = "FILE", .value = Document, .textWhen = "--section", .textName = "LINE"}},
       .repeatLastPositional = true,
       .options = {{.name = "--lines", .value = Flag}, {.name = "--section", .value = Text}},
       .run = RunCheckCommand},
      {.name = "render",
       .usage = {"FILE.WBJ -o OUT.png [--bare] [--store] [--config FILE.CFG] [--reference] [--threads N]",
                 "FILE.WBJ -o OUT.png [--scale N] [--aspect 4:3]"},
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
                  "is the same. --scale N (1 to 8) writes every pixel as N x N; --aspect 4:3 shows the\n"
                  "picture as a 4:3 screen did, 240 rows for every 200 (1:1, square pixels, the default).",
       .positionals = {{"FILE.WBJ", Document}},
       .options = {{.name = "-o", .value = HostFile, .required = true, .alias = "--output"},
                   {.name = "--bare", .value = Flag},
                   {.name = "--store", .value = Flag},
                   {.name = "--config", .value = DosFile},
                   {.name = "--reference", .value = Flag},
                   {.name = "--threads", .value = Number, .low = 1, .high = 256},
                   {.name = "--scale", .value = Number, .low = 1, .high = kLargestPictureScale},
                   {.name = "--aspect", .value = Text}},
       .run = RunRenderCommand},
      {.name = "compile",
       .usage = {"FILE.WNM [-o FILE.VDO] [--replace|--continue|--append] [--jobs N] [--verbose]",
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
                  "(--serve-frames makes a worker of a parallel compile; the compile starts those itself.)",
       .positionals = {{"FILE.WNM", Document}},
       .options = {{.name = "-o", .value = VideoFile, .alias = "--output"},
                   {.name = "--replace", .value = Flag},
                   {.name = "--continue", .value = Flag},
                   {.name = "--append", .value = Flag},
                   {.name = "--jobs", .value = Number, .low = 1, .high = 1024},
                   {.name = "--verbose", .value = Flag},
                   {.name = "--frames", .value = Text},
                   {.name = "--serve-frames", .value = Flag}},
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
       .options = {{.name = "--video-dir", .value = VideoFolder}, {.name = "--reference", .value = Flag}},
       .run = RunFrameScriptCommand},
      {.name = "chart",
       .usage = {"import PALETTE.hex|.gpl|.pal -o QUENDIX.RGB", "export QUENDIX.RGB|FILE.WBJ|FILE.WNM -o PALETTE.hex|.gpl|.pal"},
       .summary = "Make a colour chart from a palette file, or a palette file from a chart",
       .details = "import: a palette of 1 to 15 colours becomes that many colour groups (1 to 15; group 0 and\n"
                  "the groups after them are grey ramps), each 16 shades rising in brightness with the colour\n"
                  "itself at shade 8, the shade the light details leave as it is under an ambience of 1, so\n"
                  "lit surfaces keep its hue; 256 colours are taken as they are, each value rounded to the\n"
                  "chart's 6 bits (v * 63 / 255). export: the chart of a chart file or of an object or\n"
                  "animation document as 256 colours of 8 bits (v * 255 / 63, rounded); importing that file\n"
                  "gives back the same 768 bytes. Palettes: .hex (RRGGBB a line), .gpl (GIMP), .pal (JASC).",
       .positionals = {{"import|export", Text}, {"FILE", HostFile}},
       .options = {{.name = "-o", .value = HostFile, .required = true, .alias = "--output"}},
       .run = RunChartCommand},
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
