// The shipped sample animation SPINTOP compiled whole, frame after frame into its video file:
// frames per second of 320 x 200 pictures, and the compressed bytes a frame takes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/configuration_files.h"
#include "documents/animation_file.h"
#include "documents/document_text.h"
#include "documents/object_file.h"
#include "compile/animation_compile.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"
#include "platform/machine.h"

namespace quendix {
namespace {

namespace fs = std::filesystem;

// Samples are kept as text: "TOP.WBJ" is read from data/samples/TOP.WBJ.txt and parsed under the
// name "TOP", the part before the first dot. An empty optional means the text did not parse; the
// reason left in problem is dropped.
std::optional<AnyDocument> SampleDocument(const std::string& fileName) {
  std::ifstream in(std::string(QUENDIX_SOURCE_DIR) + "/data/samples/" + fileName + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string problem;
  return ParseDocumentText(text.str(), fileName.substr(0, fileName.find('.')), problem);
}

// A temporary drive C: with WORK holding the two object files and an empty VIDEO.
struct SampleDrive {
  std::string folder;
  SampleDrive() {
    folder = (fs::temp_directory_path() / "quendix-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so from here on folder holds the real path
    // that the destructor removes.
    if (mkdtemp(folder.data()) == nullptr) return;
    fs::create_directories(fs::path(folder) / "WORK");
    fs::create_directories(fs::path(folder) / "VIDEO");
    // Mounting has to come before the writes below, whose C:\WORK paths resolve through the
    // mounted drive.
    MountDriveC(folder);
    for (const char* name : {"TOP.WBJ", "FLOOR.WBJ"}) {
      std::optional<AnyDocument> object = SampleDocument(name);
      if (object) WriteObjectDocument(std::string("C:\\WORK\\") + name, std::get<ObjectDocument>(*object));
    }
  }
  ~SampleDrive() {
    // Drive C: is moved off the folder before the folder is deleted.
    MountDriveC(".");
    // With an error code remove_all reports a failed deletion instead of throwing, which would end
    // the program from a destructor.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

void CompileSampleAnimation(benchmark::State& state) {
  // Declared first and so destroyed last, on the early returns too: the files stay until the
  // compile is over.
  SampleDrive drive;
  StartHeadlessFrontend(false);
  std::optional<AnyDocument> sample = SampleDocument("SPINTOP.WNM");
  if (!sample) return state.SkipWithError("the sample animation cannot be read");
  SystemConfig config;  // the shipped settings, C:\WORK and C:\VIDEO
  config.colours.colorChart = std::make_unique<ColorChart>();
  std::int64_t frames = 0, bytes = 0;
  for (auto _ : state) {
    // A fresh copy each time, so every iteration starts from the parsed sample whatever the
    // compile does to its document.
    AnimationDocument document = std::get<AnimationDocument>(*sample);
    PrepareAnimationCompile(document);
    const VideoTarget target = DocumentVideoTarget(document);
    // Looked up anew in each iteration, since the previous one may have left its video there;
    // kReplace then answers for an existing file.
    const VideoFileState file = InspectVideoFile(config, target);
    const CompileStart start = StartCompile(document, config, target, file, ExistingVideo::kReplace);
    const CompileOutcome outcome = CompileAnimationFrames(document, config, start, TheDisplay().graphics.data());
    if (outcome.broken) return state.SkipWithError("the sample animation broke");
    frames += outcome.frame;
    bytes += outcome.bytes;
  }
  // The total over all iterations divided by elapsed time: 300 frames in 2 seconds give 150.
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["bytes/frame"] = frames > 0 ? static_cast<double>(bytes) / static_cast<double>(frames) : 0.0;
  state.SetLabel("320 x 200 frames");
  ShutdownFrontend();
  ResetConsole();
}
// CPU time covers all threads of the process, while wall time sets the iteration count and the
// rate.
BENCHMARK(CompileSampleAnimation)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace quendix
