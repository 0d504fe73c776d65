// The one mount of a quendix-batch run: the current folder as C:, each other folder it names as a drive.
#pragma once

#include <string>

#include "app/batch_command.h"

namespace quendix {

// Mounts startFolder as drive C: (the start directory) and the folder of every file argument of
// the run as a drive of its own, D: onwards; a folder already mounted keeps its drive, so a file
// in the current folder is on C:. Fills run.files with the DOS path and base name of each file
// argument, and sets the work directory (the folder of the document) and the video directory
// (the folder of the video file, or the video folder). Every file of a repeated last positional
// is also kept in run.repeatedFiles, in order; a positional with textWhen stays text when that
// option is given. A path a document or script names cannot leave these drives. Returns the problem (a name that does not fit NAME.EXT), or "" when mounted.
std::string MountRunFolders(BatchRun& run, const std::string& startFolder);

}  // namespace quendix
