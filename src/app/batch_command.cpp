// The command table of quendix-batch and the accessors of a parsed run.
#include "app/batch_command.h"

#include "app/batch_line_errors.h"
#include "app/picture_look.h"

namespace quendix {

// Holds the table that describes each subcommand of the batch tool and the small lookups its
// handlers use to read a parsed run. An entry joins the help strings, the positionals and options
// with their value kinds and limits, and a pointer to the handler, so the handlers are declared
// here before the table can name them. Control reaches a handler through the run member of its
// entry, and the handler gets the finished BatchRun by const reference. It then asks OptionValue,
// NumberOption, FlagGiven or FileArgument for what was typed. Those four keep no state and change
// nothing in the run, so they can be called in any order and repeatedly.
int RunEvalCommand(const BatchRun& run);    // batch_eval.cpp
// Its entry declares one VideoFile positional and no options, so there is nothing for this handler
// to look up beyond the file itself.
int RunInfoCommand(const BatchRun& run);    // batch_info.cpp
// The usage offers --crf or --lossless as alternatives, yet the option rows list them
// independently, so the table alone does not express that choice. Numeric limits are in the rows:
// --frame 0 to 999999, --fps 1 to 100, --crf 0 to 63. The help gives defaults for --crf and
// --scale that depend on the kind of output, which is why a row cannot carry one fixed default.
int RunExportCommand(const BatchRun& run);  // batch_export.cpp
// The input row sets editorFileOnly, which the input rows of check, render, compile, run and watch
// leave unset, since those accept the text form as well. Here the text form is the output, so it
// makes no sense as input.
int RunUnpackCommand(const BatchRun& run);  // batch_unpack.cpp
// Mirrors unpack: the Document with editorFileOnly is the required -o, and the positional is a
// HostFile. The help lets that positional be "-" for standard input, so it need not name a file on
// disk.
int RunPackCommand(const BatchRun& run);    // batch_pack.cpp
// Settles the error format first and refuses the run if that fails, then branches on --section.
// Without it CheckFiles goes through run.repeatedFiles; with it CheckLines goes through
// run.positionals, which is what textWhen and textName in the table entry describe. For --section
// obj "PLOT 1, 2" SectionNamed picks ObjectPart, the line counts 1 error, "1", a tab and the line
// are printed, and kStatusFailed is returned. An unknown section name ends in RefuseUsage before
// any line is checked.
int RunCheckCommand(const BatchRun& run);   // batch_check.cpp
// The --replace, --continue and --append rows are separate flags, so the table does not say that
// they exclude one another. --frames is declared Text and not Number because its value is a pair,
// FIRST:COUNT. With frames counted from 0, 50:50 means frames 50 to 99, not frame 50 alone.
int RunCompileCommand(const BatchRun& run); // batch_compile.cpp
// The entry names one positional and sets repeatLastPositional, which is how a list of inputs is
// declared. Their order carries meaning, because the help promises to join the files in the order
// given; sorting or deduplicating the arguments would change the result.
int RunJoinCommand(const BatchRun& run);    // batch_join.cpp
// Picture size follows from two independent options on a 320 x 200 picture. --scale 5 alone gives
// 1600 x 1000; adding --aspect 4:3 makes 240 rows of every 200, so 1600 x 1200. --scale shares its
// upper limit, kLargestPictureScale, with export, so changing that constant moves both commands.
int RunRenderCommand(const BatchRun& run);  // batch_render.cpp
// Serves the command typed as "run". It is the one handler whose name does not follow the pattern
// of its command, so search for it by the run member of the table entry.
int RunFrameScriptCommand(const BatchRun& run);  // batch_run.cpp
// Unlike export and render, its -o is not marked required, so the handler has to cope with a run
// that has no output file. Its --frame stops at 9999, where export allows 999999.
int RunWatchCommand(const BatchRun& run);   // batch_watch.cpp
// One entry and one function pointer serve both directions. The first positional is plain Text
// holding import or export, and the second is a HostFile whose expected kind depends on that word,
// so the two have to be read together.
int RunChartCommand(const BatchRun& run);   // batch_chart.cpp

// Hands out the whole table by const reference, so callers share one copy and cannot alter it. To
// add a command, declare its handler above and add an entry whose run member points to it. The
// option names here are also the strings handlers pass to the lookups below, as RunCheckCommand
// does with "--section", so renaming an option means changing both places; the compiler will not
// notice a mismatch.
const std::vector<BatchCommand>& BatchCommands() {
  using enum BatchValue;
  // Built once, on the first call, and kept until the program ends; the language makes that first
  // construction safe between threads. Being local also means ErrorFormatOption() runs at that
  // call and not during static initialisation. Designated initialisers must follow the order in
  // which the members are declared, so keep the order of the existing entries; members left out
  // take their defaults. In the help strings a hex escape swallows every hex digit after it, so a
  // degree sign written \xC2\xB0 must not be followed directly by a digit or a letter from A to F.
  static const std::vector<BatchCommand> commands = {
      {.name = "eval",
       .usage = {"EXPRESSION"},
       .summary = "Evaluate an expression of the script language and print its value",
       .details = "The value is printed as scripts show it, with seven significant digits (0.3333333,\n"
                  "1.234568e7). Letters are 0 and there are no globals; several arguments are joined by\n"
                  "blanks; pi, the degree sign and the square may be typed as Unicode (\xCF\x80, \xC2\xB0, \xC2\xB2).\n"
                  "    quendix-batch eval \"2^3^2\"        prints 64",
       .positionals = {{"EXPRESSION", Text}},
       .repeatLastPositional = true,
       .run = RunEvalCommand},
      {.name = "info",
       .usage = {"FILE.VDO"},
       .summary = "Print a video file's version, frame count, data bytes, frame range and every frame's kind and size",
       .details = "One line each: the version, the frame count, the data bytes, the range of a frame range\n"
                  "file (made by compile --frames), then every frame's kind (full or delta) and its size.",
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
                  "does; the palette's 6-bit values are scaled to 8 bits (v * 255 / 63, rounded). The GIF\n"
                  "and the APNG hold the first frame whole and each later one as the rectangle that changed,\n"
                  "left in place under the next (in the GIF its unchanged pixels transparent where an index\n"
                  "is free): smaller and quicker to write, the same pictures.\n"
                  "--scale N (1 to 8) makes every pixel N x N; --aspect 4:3 shows the picture as a 4:3\n"
                  "screen did, 240 rows for every 200, one row in six shown twice (1:1, square pixels, is the\n"
                  "default); --scale 5 --aspect 4:3 is 1600 x 1200, every pixel a block of 5 x 6.\n"
                  "WebM and MP4 are lossy at --crf (the constant quality, lower is better: default 18 for\n"
                  "WebM, 16 for MP4) and made at --scale 2 unless told, since colour at a quarter of the\n"
                  "pixels smears single pixels at scale 1; --lossless keeps every pixel exact (RGB coding).\n"
                  "A GIF counts in hundredths of a second: its delays alternate to keep the rate (3, 3, 4\n"
                  "for 30 frames a second), and above 50 frames a second frames are left out evenly (a note\n"
                  "says how many). The file replaces one of its name only once it is complete. At a\n"
                  "terminal stderr shows the frame being written.\n"
                  "    quendix-batch export SPIN.VDO -o SPIN.webm --fps 25 --aspect 4:3",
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
       .details = "The text is UTF-8: the descriptions, the parts, every section's lines (each after \"| \"),\n"
                  "the colour chart and the stored picture as base64. pack builds the identical file from it,\n"
                  "so documents can be written in a text editor and kept in git.\n"
                  "    quendix-batch unpack BALL.WBJ > BALL.txt",
       .positionals = {{.name = "FILE", .value = Document, .editorFileOnly = true}},
       .run = RunUnpackCommand},
      {.name = "pack",
       .usage = {"TEXT -o FILE.WBJ|FILE.WNM|FILE.WVF [--chart PALETTE.hex|.gpl|.pal|.RGB]"},
       .summary = "Build an object, animation or frame editor file from its text form",
       .details = "TEXT is the file unpack printed, or \"-\" for standard input. unpack then pack gives back\n"
                  "the identical file. --chart gives an object or animation the colour chart of a palette,\n"
                  "made as chart import makes it, or of a .RGB chart file.",
       .positionals = {{"TEXT", HostFile}},
       .options = {{.name = "-o", .value = Document, .required = true, .alias = "--output", .editorFileOnly = true},
                   {.name = "--chart", .value = HostFile}},
       .run = RunPackCommand},
      {.name = "check",
       .usage = {"FILE.WBJ|FILE.WNM|FILE.WVF... [--format plain] [--lines]", "--section obj|act|cam|lgt|frm LINE..."},
       .summary = "Check editor files as the environment does before it executes them, or single script lines",
       .details = "A file that may be executed prints nothing and gives status 0; otherwise every failing\n"
                  "line is named as compilers name theirs, then the message the environment would show\n"
                  "(\"Syntax error in action details\", \"BALL file not found\", \"Syntax Error\") is printed and\n"
                  "the status is 1:\n"
                  "    BALL.WBJ.txt:46:3: error: Syntax error in action details: \"COLOUR\"\n"
                  "LINE is the line of the file given (of its section for an editor file, which is named),\n"
                  "COLUMN the first word the check refused. A file may be the text form unpack prints\n"
                  "(BALL.WBJ.txt), read as pack reads it. With several files each message starts with its\n"
                  "file. An animation's object files are looked up in its own folder, as OBJ.WBJ or else\n"
                  "OBJ.WBJ.txt; their lines are checked only when compile reads them (\"Syntax error in object\n"
                  "details\"), so name them too. --format plain gives the older listing, only with --lines\n"
                  "(always when stderr is a terminal), one a row:\n"
                  "    BALL.WBJ: object part WHEEL, line 3: PLOT 1, 2\n"
                  "With --section each LINE is checked as a line of object part, action, camera, light or\n"
                  "frame details, and its error count, a tab and the line are printed (0 for a correct line);\n"
                  "the status is 1 when any line fails.\n"
                  "    quendix-batch check --section obj \"PLOT 1, 2\"      prints 1, a tab, PLOT 1, 2",
       .positionals = {{.name = "FILE", .value = Document, .textWhen = "--section", .textName = "LINE"}},
       .repeatLastPositional = true,
       .options = {{.name = "--lines", .value = Flag}, {.name = "--section", .value = Text}, ErrorFormatOption()},
       .run = RunCheckCommand},
      {.name = "render",
       .usage = {"FILE.WBJ -o OUT.png [--bare] [--store] [--config FILE.CFG] [--reference] [--threads N]",
                 "FILE.WBJ -o OUT.png [--scale N] [--aspect 4:3]"},
       .summary = "Render an object file as the Object Editor's Execute does, into a PNG picture",
       .details = "The document is checked first, as F5 does (its failing lines as check names them, its\n"
                  "message and status 1 when that fails); FILE may be its text form (BALL.WBJ.txt), and an\n"
                  "error met while it runs names its line the same way (--format plain: the report alone).\n"
                  "The picture is the one Execute stores, with the frame and the name in the object colour,\n"
                  "written as an indexed 320 x 200 PNG with the document's colour chart (v * 255 / 63,\n"
                  "rounded); --bare leaves the frame and the name out. --store also writes the picture into\n"
                  "the object file, replacing it only once the new file is complete, so F9 shows it in the\n"
                  "environment. The drawing settings (object colour, luster, quality, draw mode, wire, fast)\n"
                  "come from QUENDIX.CFG in the current folder (the shipped one when there is none) or from\n"
                  "--config. At a terminal the processing time and the size of the stored picture follow on\n"
                  "stderr.\n"
                  "--reference evaluates every expression by the reduction of its slots instead of its\n"
                  "compiled form, and lights each pixel by the light formulas whole for every LIGHT line:\n"
                  "the same picture, more slowly, for checking the faster paths.\n"
                  "--threads N lights the pixels on N threads (default: one for each processor) when no\n"
                  "pixel's light details can see what another's left (no global written, no RND or PIXEL,\n"
                  "every letter assigned before it is read on every pixel, global names defined and in\n"
                  "capitals); 1 lights them in order. The picture is the same.\n"
                  "--scale N (1 to 8) writes every pixel as N x N; --aspect 4:3 shows the picture as a 4:3\n"
                  "screen did, 240 rows for every 200 (1:1, square pixels, the default).",
       .positionals = {{"FILE.WBJ", Document}},
       .options = {{.name = "-o", .value = HostFile, .required = true, .alias = "--output"},
                   {.name = "--bare", .value = Flag},
                   {.name = "--store", .value = Flag},
                   {.name = "--config", .value = DosFile},
                   {.name = "--reference", .value = Flag},
                   {.name = "--threads", .value = Number, .low = 1, .high = 256},
                   {.name = "--scale", .value = Number, .low = 1, .high = kLargestPictureScale},
                   {.name = "--aspect", .value = Text},
                   ErrorFormatOption()},
       .run = RunRenderCommand},
      {.name = "compile",
       .usage = {"FILE.WNM [-o FILE.VDO] [--replace|--continue|--append] [--jobs N] [--verbose] [--progress json]",
                 "FILE.WNM --frames FIRST:COUNT -o PART.VDO [--replace|--continue] [--jobs N]"},
       .summary = "Compile an animation file into a video file, frame by frame, as the Animation Editor does",
       .details = "The animation is checked first, as F7 does. The objects are read from the animation file's\n"
                  "folder; the video goes to -o, by default the animation's video name (NAMELESS when it has\n"
                  "none) with .VDO in the current folder, and quendix.var, the global variables after the last\n"
                  "frame, stays in the current folder. A video file that holds frames is refused unless one\n"
                  "option says what becomes of it: --replace deletes it, --continue goes on after its last\n"
                  "frame with the global variables saved then, --append adds a whole new run of frames after\n"
                  "it; a file that is no video of this version (\"Video file error\") is only replaced by\n"
                  "--replace. At a terminal stderr shows the frame, the time spent and the time left; at the\n"
                  "end stdout has the processing time and the size of all frame data:\n"
                  "    WALK.VDO: Processing time 2 seconds (1412 ms), memory size 56000 bytes\n"
                  "Ctrl-C ends the compile once the frame being compiled is complete (on worker processes at\n"
                  "once, with the frames complete by then), so the file holds only complete frames and\n"
                  "--continue can go on from there; a second Ctrl-C ends it at once. A failing frame prints\n"
                  "the break report and the error:\n"
                  "    Break in frame 2: Break in object BALL: Error in camera details: Focus 0 to 180\xC2\xB0: Line 4\n"
                  "--jobs N is the number of processors to use, by default all. When no frame can leave\n"
                  "anything for the next (no global variable written, no RND or RANDOMIZE, no WRITE, no\n"
                  "DIAGNOSE in any section or object part), N worker processes render the frames, and the\n"
                  "video and quendix.var are byte for byte those of a compile one frame after another;\n"
                  "otherwise the frames follow one another and the light details may run on N threads.\n"
                  "--verbose says which way it went and why; the processing time is then the time that passed:\n"
                  "    CAROUSEL.WNM: frames 0 to 99 on 15 worker processes\n"
                  "    SPINTOP.WNM: one frame after another: camera details line 3 writes the global variable HEIGHT\n"
                  "--frames compiles COUNT frames from FIRST (counted from 0, cut at the animation's last\n"
                  "frame) of such an animation into a file of its own, a frame range file: a video file whose\n"
                  "header records the range and the animation it comes from, holding the frames a whole\n"
                  "compile makes. join puts the ranges together.\n"
                  "    quendix-batch compile SPIN.WNM --frames 50:50 -o PART2.VDO\n"
                  "The progress is one rewritten line at a terminal, otherwise one line a frame for a log\n"
                  "(frame 12 of 32, 0:03 elapsed, 0:05 left), or with --progress json one JSON object a frame\n"
                  "({\"frame\": 12, \"count\": 32, \"elapsed\": 3, \"left\": 5}, in seconds). FILE may be the text\n"
                  "form (SPIN.WNM.txt), and its objects OBJ.WBJ or OBJ.WBJ.txt; a failing line is named as\n"
                  "check names it (--format plain: the message alone). A name given with -o keeps its case.\n"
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
                  "(from compile --frames) that miss frames of their own, come from another animation or other\n"
                  "drawing settings, or leave a gap or an overlap:\n"
                  "    frames 50 to 74 are missing between PART2.VDO and PART4.VDO\n"
                  "An ordinary video file is taken to follow on. When quendix.var beside the last file holds\n"
                  "the global variables after its last frame, quendix.var of the current folder gets them for\n"
                  "ALL.VDO, so that compile --continue can go on with it. A file already named ALL.VDO is\n"
                  "replaced once the joined one is complete. stdout says how many frames it holds:\n"
                  "    ALL.VDO: 100 frames",
       .positionals = {{"FILE.VDO", VideoFile}},
       .repeatLastPositional = true,
       .options = {{.name = "-o", .value = VideoFile, .required = true, .alias = "--output"}},
       .run = RunJoinCommand},
      {.name = "run",
       .usage = {"FILE.WVF [--video-dir DIR] [--reference]"},
       .summary = "Run a frame script: load, change and save frames of video files without the screens",
       .details = "The lines are checked first, as the frame editor's F8 does (the failing ones are listed,\n"
                  "then \"Syntax Error\"). LOAD, SAVE and the other video statements work on the video files in\n"
                  "DIR (default: the current folder), READ and WRITE on data files in the script's own folder.\n"
                  "MOUSE (\"Mouse not detected\") and COLORCHART need a person and fail; DIAGNOSE prints its two\n"
                  "lines on stderr and the script goes on. A run that fails names the line it stopped at\n"
                  "before its report, as check names a failing line (--format plain: the older listing):\n"
                  "    TITLE.WVF:4:1: error: File not found (frame details, line 4)\n"
                  "    File not found\n"
                  "FILE may be the text form (TITLE.WVF.txt); its own lines are named then.\n"
                  "--reference evaluates every expression by the reduction of its slots instead of its\n"
                  "compiled form, as render --reference does.\n"
                  "    quendix-batch run scripts/TITLE.WVF --video-dir videos && quendix-batch info videos/OUT.VDO",
       .positionals = {{"FILE.WVF", Document}},
       .options = {{.name = "--video-dir", .value = VideoFolder}, {.name = "--reference", .value = Flag},
                   ErrorFormatOption()},
       .run = RunFrameScriptCommand},
      {.name = "watch",
       .usage = {"FILE.WBJ|FILE.WNM [-o OUT.png] [--frame N] [--headless] [--format plain]"},
       .summary = "Render a document, then again every time it or a file it reads is saved",
       .details = "FILE may be the editor file or its text form (BALL.WBJ.txt). An animation shows its frame N\n"
                  "(default 0) as a compile would draw it, and no video is written; its object files count among\n"
                  "what it reads. The picture shows in a window when there is a display, else in the terminal (80\n"
                  "x 50 cells) as half blocks, and goes to -o as well (replaced whole, never half written);\n"
                  "--headless shows nothing but -o. It is rendered again when the document, a data file its\n"
                  "scripts READ, or QUENDIX.CFG, QUENDIX.RGB or QUENDIX.FNF of the current folder is saved, in\n"
                  "place or by an editor's rename; a burst of saves within 100 ms shows one picture. Every\n"
                  "picture is reported on stderr (\"BALL.WBJ.txt: picture 3, Processing time 1 second (42 ms),\n"
                  "...\"); a document that fails its check or its render is reported as check reports it, and the\n"
                  "last good picture stays. Ctrl-C (or Esc, or q in the window or terminal) ends the watch.",
       .positionals = {{"FILE", Document}},
       .options = {{.name = "-o", .value = HostFile, .alias = "--output"},
                   {.name = "--frame", .value = Number, .low = 0, .high = 9999},
                   {.name = "--headless", .value = Flag},
                   ErrorFormatOption()},
       .run = RunWatchCommand},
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
  // The vector has static storage and is const, so it never grows or moves. Pointers and
  // references to its entries stay valid after this returns, up to the destruction of statics at
  // exit.
  return commands;
}

// Looks the name up in run.values and gives its text, or nullopt when the run holds none. Absent
// and empty are different answers: a recorded empty string comes back as an optional that has a
// value. RunCheckCommand relies on this, since nullopt for "--section" means checking files, while
// any text given must pass SectionNamed.
std::optional<std::string> OptionValue(const BatchRun& run, const std::string& name) {
  // Uses find because the run is const, and because indexing a map would insert a missing name and
  // make an option look as if it had been given.
  auto found = run.values.find(name);
  // A missing option is an ordinary outcome, not an error, so nothing is printed here and no
  // default is filled in; the caller decides what absence means.
  if (found == run.values.end()) return std::nullopt;
  // The text is copied into the optional, so the result stays usable on its own, whatever later
  // happens to the run.
  return found->second;
}

// The counterpart of OptionValue for run.numbers, giving an int so that handlers need not convert
// text. Zero is a legal value for options such as --frame and --crf, whose low limit is 0, which
// is why absence is nullopt and not 0. Test the optional itself: for a recorded --frame 0 it is
// true, while the number inside it is 0.
std::optional<int> NumberOption(const BatchRun& run, const std::string& name) {
  // Searches the numbers alone. A name recorded under run.values or run.flags is not found here,
  // so the accessor has to match the value kind the option is declared with.
  auto found = run.numbers.find(name);
  // Leaves the default to the caller, who can write value_or(10) for a rate of 10 or choose one by
  // the kind of output.
  if (found == run.numbers.end()) return std::nullopt;
  // The number is returned as stored. The low and high limits of the table are not applied at this
  // point, so a handler that needs a narrower range has to test for it.
  return found->second;
}

// For a flag, being present is the whole answer, so membership in run.flags is turned into a bool.
// A misspelt name gives false without complaint, just like a flag that was not typed; pass the
// exact spelling of the table, dashes included. CheckFiles combines the result with
// StandardErrorIsTerminal(), so there a false answer does not by itself turn the listing off.
bool FlagGiven(const BatchRun& run, const std::string& name) { return run.flags.count(name) != 0; }

// Finds one named file of the run and returns a pointer to the BatchFile inside it, or null when
// there is none, so test the pointer before using it. The run keeps ownership: the pointer is good
// only while that BatchRun lives and its entry stays in place, and passing a temporary run would
// leave it dangling. Lists of files are kept elsewhere; CheckFiles takes its files from
// run.repeatedFiles and not through this lookup.
const BatchFile* FileArgument(const BatchRun& run, const std::string& name) {
  // The iterator is local, but it refers to the element held by the run, which is what lets the
  // next line give out an address that outlives this call.
  auto found = run.files.find(name);
  // The comparison with end() has to come before the arrow, since an end iterator must not be
  // dereferenced. The address taken is that of the stored BatchFile itself, not of a copy, so
  // asking twice for the same name gives the same pointer as long as the run is unchanged.
  return found == run.files.end() ? nullptr : &found->second;
}

}  // namespace quendix
