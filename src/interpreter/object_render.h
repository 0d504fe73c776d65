// The work of executing an object document into one picture, apart from the screen around it:
// compacting the lines, the three passes into the buffers, and the framed picture stored with
// the document. The Object Editor and quendix-batch render both call these.
#pragma once

#include <cstdint>

#include "core/system_config.h"
#include "documents/script_document.h"
#include "interpreter/picture_passes.h"
#include "interpreter/render_run.h"

namespace quendix {

// Before a render: drops the stored picture and compacts every section (the parts in order, then
// the action, camera and light lines). False when a key or code is waiting afterwards: the render
// must not start, and the code stays pending for the caller.
bool PrepareObjectRender(ObjectDocument& document);

// The three passes on records the caller owns: the camera details (which clear the picture and the
// buffers), the action details, and the light details when the document has any. Each pass runs
// only while no key or code is waiting.
void RunObjectPasses(ObjectDocument& document, RenderRun& run);

// Allocates the buffers, the global table and the camera view, seeds RND with 1 and runs the
// camera, action and light details of the document into picture (64000 bytes: graphics memory
// when a screen shows the render, a picture of the caller's own otherwise), then frees what it
// allocated. True when the passes ran to their
// end; false when a key or code is waiting (an error, a key that interrupted, or out of memory),
// which the caller reads and reports.
bool RenderObjectPasses(ObjectDocument& document, SystemConfig& config, std::uint8_t* picture);

// The colour of the frame and the name: the "Object color" setting.
int FrameColour(const SystemConfig& config);

// Frames picture (a one-pixel rectangle round it and the document name at (4, 190) in the frame
// colour), compresses it whole into the document's stored picture and marks the document as
// changed. Code 21 is left pending when the copy cannot be made.
void FrameAndStorePicture(ObjectDocument& document, const SystemConfig& config, std::uint8_t* picture);

}  // namespace quendix
