// make_rendered_video FOLDER COUNT: renders the sample torus tumbling, COUNT frames of it, into
// FOLDER/TORUS.VDO (a full first frame, then delta frames): rendered frames for the GIF export
// comparison of vs-ffmpeg.sh.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "core/system_config.h"
#include "documents/object_file.h"
#include "execute/object_render.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "vga/graphics_mode.h"
#include "video/video_file.h"

namespace {

using namespace quendix;

// The sample's action details with the torus turned about two axes by the frame's number.
ScriptLines TumblingActions(int frame) {
  const std::string degree = "\xF8";  // the degree sign of code page 437
  return {"COLOR 16 * 5 + 7", "LUSTER 2", "POSITION 0, 0, 6",
          "ROTATE X, " + std::to_string(35 + 3 * frame) + degree, "ROTATE Y, " + std::to_string(5 * frame) + degree,
          "COMPILE"};
}

int MakeVideo(const std::string& folder, int count) {
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(QUENDIX_SHIPPED_HOME) / "QUENDIX.CFG", fs::path(folder) / "QUENDIX.CFG",
                fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(QUENDIX_SHIPPED_HOME) / "WORK" / "TORUS.WBJ", fs::path(folder) / "TORUS.WBJ",
                fs::copy_options::overwrite_existing);
  fs::remove(fs::path(folder) / "TORUS.VDO");
  MountDriveC(folder);
  ResetConsole();
  SystemConfig config;
  ObjectDocument document;
  if (!LoadConfiguration(config) || ReadObjectDocument("C:\\TORUS.WBJ", document).status != DocumentReadStatus::Complete) {
    std::fprintf(stderr, "make_rendered_video: the sample cannot be read\n");
    return 1;
  }
  SetGraphicsMode(document.chart);
  std::vector<std::uint8_t> previous;
  for (int frame = 0; frame < count; ++frame) {
    document.actionLines = TumblingActions(frame);
    const bool drawn = PrepareObjectRender(document) && RenderObjectPasses(document, config);
    const std::int32_t length = !drawn ? 0
                                : previous.empty() ? AppendFullFrame("C:\\TORUS.VDO", document.chart)
                                                   : AppendDeltaFrame("C:\\TORUS.VDO", previous.data());
    if (length == 0) {
      std::fprintf(stderr, "make_rendered_video: frame %d could not be made\n", frame);
      return 1;
    }
    previous.assign(TheDisplay().graphics.begin(), TheDisplay().graphics.end());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) < 1) {
    std::fprintf(stderr, "usage: make_rendered_video FOLDER COUNT\n");
    return 2;
  }
  return MakeVideo(argv[1], std::atoi(argv[2]));
}
