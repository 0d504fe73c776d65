// The render of an object document argument, shared by render and watch.
#pragma once

#include <cstdint>
#include <string>

#include "app/batch_command.h"
#include "app/batch_line_errors.h"
#include "documents/script_document.h"
#include "app/picture_files.h"

namespace quendix {

// A rendered object document: the picture with its frame and name, the one before them, the times.
struct ObjectRender {
  ObjectDocument document;
  PicturePixels framed{};
  PicturePixels bare{};
  std::int32_t seconds = 0;     // the processing time as the environment reports it
  std::int64_t elapsed_ms = 0;  // the time the render took
};

// Reads the object document argument (either form), checks it and renders it as render does,
// with the run's --config, --reference and --threads; the picture stays on the graphics screen.
// Prints what failed (the check in the chosen form) and returns its status, or 0.
int RenderObjectArgument(const BatchRun& run, const BatchFile& file, ErrorFormat format, ObjectRender& out);

// "Processing time 1 second (412 ms)": the environment's text and the milliseconds beside it.
std::string ProcessingTimeReport(std::int32_t seconds, std::int64_t elapsed_ms);

}  // namespace quendix
