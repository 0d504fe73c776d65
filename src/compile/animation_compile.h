// The work of an animation compile, apart from the screen around it: every frame rendered with
// the camera details, the action details of each object and the light details, appended to the
// video file as a full frame, and the global variables saved after it so the compile can go on
// later. The Animation Editor and quendix-batch compile both call these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "interpreter/render_run.h"
#include "video/video_file.h"

namespace quendix {

// The time details of a document as numbers: the texts read as a real, a real and an integer
// (a leading number, 0 when there is none).
struct AnimationTiming {
  float start = 0.0f;
  float increment = 0.0f;
  int frames = 0;
};
AnimationTiming ReadAnimationTiming(const AnimationDocument& document);

// The animation time of frame number `frame` (from 0): start + frame * increment in float32.
// It depends on the frame number alone, so a continued compile sees the times an uninterrupted
// one would.
float FrameTime(const AnimationTiming& timing, int frame);

// Where a compile writes: the video file (a name in the video directory) and the tag of the
// global variables file that belongs to it.
struct VideoTarget {
  std::string fileName;  // "WALK.VDO"
  DocumentName tag{};    // the document's video file name field as held
};
// The document's own target: its video file name, or "NAMELESS" when that is empty, with ".VDO".
VideoTarget DocumentVideoTarget(const AnimationDocument& document);

// The video file before the compile, read in the video directory.
struct VideoFileState {
  int frames = 0;          // frames in the file, 0 when there is none, -1 for a file of another version
  std::int32_t bytes = 0;  // the data bytes of those frames
  bool damaged = false;    // the file ends inside a frame ("Video frame error"; no code is left pending)
  std::int64_t partialBytes = 0;  // damaged only by a last frame cut off in writing: its bytes, which
                                  // continuing or appending cuts off
};
VideoFileState InspectVideoFile(const SystemConfig& config, const VideoTarget& target);

// What becomes of a video file that holds frames: deleted and compiled anew, continued after
// its last frame, or kept with a whole new run of frames appended after it.
enum class ExistingVideo { kReplace, kContinue, kAppend };

// Where the frames of a compile start. Continuing and appending take the file's palette into
// the document's chart, so the new frames have the colours the file records.
struct CompileStart {
  VideoTarget target;
  AnimationTiming timing;
  int firstFrame = 0;      // the frame the compile begins with: frames already in the file when continued
  int endFrame = 0;        // the frame it stops in front of: the document's frame count
  bool continued = false;  // going on after frames of the file: the global table is read back
  std::int32_t bytes = 0;  // the data bytes of the frames the compile keeps in front of its own
  VideoHeaderTail tail{};  // the header's tail when the compile makes a new file
  int heldFrames = 0;      // continued: the frames of the file it goes on after
  std::vector<std::string> notices;  // what was mended in the file before the compile, one line each
};

// Compacts every line of the document (the objects in order, then camera and light lines).
// False when a code is pending afterwards (out of memory): the compile must not start.
bool PrepareAnimationCompile(AnimationDocument& document);

// Applies the answer for a file in state (which matters only when it holds frames): kReplace
// deletes it (22 raised when it cannot go), kContinue and kAppend read its palette, after
// cutting off a last frame cut off in writing (22 when it cannot be cut). A file that holds no
// frames is deleted whatever the answer, so the new one gets the document's palette.
CompileStart StartCompile(AnimationDocument& document, const SystemConfig& config, const VideoTarget& target,
                          const VideoFileState& state, ExistingVideo answer);

// Checks a continued compile's saved variables against its frames: the global variables file
// holds the table after frame firstFrame - 1 when the compile went on to its end. When it holds
// the table of an earlier frame of the file, or the one its first frame began with (a kill
// between appending frames and saving the table), the frames after that one are cut off and
// compiled again; a file of one frame without its table is compiled anew. Any other table (of a later frame, of a frame before the file)
// raises 16 ("Cannot be continued"); a missing one is left to StartGlobals, which raises it.
void ReconcileContinuedCompile(CompileStart& start, const SystemConfig& config);

struct CompileProgress {
  int framesDone = 0;  // frames of the animation complete in the file, from its first
  int frames = 0;      // the frame the compile ends in front of: the number the document asks for
  int firstFrame = 0;  // where this compile started
};

struct CompileOptions {
  // Called after every appended frame.
  std::function<void(const CompileProgress&)> progress;
  // Asked before every frame; true ends the compile there, so the file holds only complete
  // frames and the global variables file matches them.
  std::function<bool()> stopRequested;
};

struct CompileOutcome {
  bool broken = false;       // a code or key is pending: the compile broke
  // The frame count reached: after a break the number the break report names (the frame that
  // broke, counted from 1; the first frame of the compile when it broke before any frame ran),
  // otherwise the frames of the animation now complete in the file.
  int frame = 0;
  std::string objectName;    // the object the break report names
  bool stopped = false;      // ended on a stop request before frame `frame` (from 0)
  std::int32_t bytes = 0;    // the data bytes of every frame in the video file
  std::int64_t elapsed_ms = 0;  // the time the frames took
  bool globalsKept = true;   // false when the global variables file could not be written
  std::string fileFailure;   // the file and operation that failed when a frame or the table was not
                             // written ("WALK.VDO: cannot be opened for appending: Permission denied")
};

// Renders frame number `frame` at `time` into run.buffers.picture: TIME, INC and COUNT as the
// table holds them with time and count set to these, then the camera details, every object up to
// the end marker with its object file loaded from the work directory, and the light details.
// partIndex follows the object being run (one past it once it has run). True when every pass ran
// with nothing waiting; otherwise a code or key is pending.
// The camera pass starts the picture afresh, the last plotted position included, so a frame's
// picture depends on its document, TIME, COUNT and the global table alone.
bool RenderAnimationFrame(AnimationDocument& document, int frame, float time, RenderRun& run, int& partIndex);

// The global table a compile starts from: fresh with the increment, or when continued the one
// saved after the last frame in the file (16 raised when there is none for this video).
void StartGlobals(GlobalTable& table, const SystemConfig& config, const CompileStart& start);

// Appends a complete frame to the video file (record, or picture compressed when record is null)
// and adds its data length to outcome.bytes; false with the code pending when it cannot be appended.
bool AppendCompiledFrame(const SystemConfig& config, const CompileStart& start, const ColorChart& palette,
                         const FrameRecord* record, const std::uint8_t* picture, CompileOutcome& outcome);
// Saves table in the global variables file; a table that cannot be saved removes the file (so
// that continuing cannot go on from the wrong state) and clears outcome.globalsKept.
void SaveCompiledGlobals(const SystemConfig& config, const CompileStart& start, const GlobalTable& table,
                         CompileOutcome& outcome);
// Both, for one frame and the table that belongs to it: the table is saved also when a key
// arrived meanwhile, since it always matches the frames in the file.
void KeepFrame(const SystemConfig& config, const CompileStart& start, const GlobalTable& table,
               const ColorChart& palette, const FrameRecord* record, const std::uint8_t* picture,
               CompileOutcome& outcome);
// The object a break report names for partIndex as RenderAnimationFrame left it: the one that was
// running, the first one when the stop came in the camera details, the last one run when it came
// in the light details or after.
std::string BrokenObjectName(const AnimationDocument& document, int partIndex);
bool StopRequested(const CompileOptions& options);

// Renders frame `frame` into picture as a compile from the first frame makes it, writing nothing:
// the frames in front of it run first, so that their globals and RND carry on, unless
// onlyThatFrame (for an animation no frame of which leaves anything for the next). False with a
// code pending; partIndex as RenderAnimationFrame leaves it.
bool RenderAnimationPicture(AnimationDocument& document, SystemConfig& config, int frame, bool onlyThatFrame,
                            std::uint8_t* picture, int& partIndex);

// Compiles the frames from start.firstFrame up to start.endFrame into the video file, each drawn
// into picture (64000 bytes: graphics memory when a screen shows the compile, a picture of the
// caller's own otherwise), while nothing is waiting and no stop is
// requested: RND seeded with 1, the global table fresh or, when continuing, read back from the
// global variables file in the start directory (16 when it cannot be). After each frame the
// full frame is appended (header and palette first for a new file) and the table saved.
CompileOutcome CompileAnimationFrames(AnimationDocument& document, SystemConfig& config, const CompileStart& start,
                                      std::uint8_t* picture, const CompileOptions& options = {});

}  // namespace quendix
