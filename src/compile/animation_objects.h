// The object library of an animation: the object parts of the object file that an animation's
// object names, read again for every frame and every object that uses them.
#pragma once

#include <memory>

#include "documents/script_document.h"

namespace quendix {

// Reads the object parts of NAME.WBJ from the current directory (the work directory), NAME being
// the animation object's name, into a new document named "NAME.WBJ" whose other sections are
// empty; its own action, camera and light details, chart and picture are not read. Every line
// of every part goes through the object details check.
// Raises 20 when there is no such file (or the name is no plain base name), 26 when a line fails
// its check or the file is no sound object file (a header cut short, more than 30 parts or 100
// lines in a part, a part cut short), 21 when memory runs out. Returns null when the file could
// not be read whole; a document returned with a code pending (26 for a line) must not be drawn.
std::unique_ptr<ObjectDocument> LoadAnimationObject(const ObjectPart& object);

// Frees the loaded object with every part and line; null does nothing.
void FreeAnimationObject(std::unique_ptr<ObjectDocument> object);

}  // namespace quendix
