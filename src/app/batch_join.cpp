// quendix-batch join: frame range files joined into the video file one whole compile writes,
// with the global variables that go with the last range.
#include <string>
#include <vector>

#include "app/batch_command.h"
#include "app/batch_output.h"
#include "app/command_line.h"
#include "core/configuration_files.h"
#include "core/error_channel.h"
#include "compile/globals_file.h"
#include "platform/file_locks.h"
#include "video/video_join.h"

namespace quendix {
namespace {

// The directories of the run: the start directory, and the last file's folder as the video directory.
SystemConfig JoinFolders(const BatchRun& run, const BatchFile& last) {
  SystemConfig folders;
  SetFieldText(folders.folders.startDirectory, run.startDirectory);
  SetFieldText(folders.folders.videoDirectory, last.folder);
  return folders;
}

// The variables after the last frame, from quendix.var beside the last file, when they belong to
// it and to that frame; they go into quendix.var of the start directory under the joined name.
// The reason the joined file cannot be continued, or "" when they were carried.
std::string CarryGlobals(const BatchRun& run, const BatchFile& last, const BatchFile& output, int frames) {
  const std::string none = std::string(kGlobalsFileName) + ": none beside " + last.typed +
                           " holds the variables after its last frame, so " + output.typed + " cannot be continued";
  const SystemConfig folders = JoinFolders(run, last);
  GoToVideoDirectory(folders.folders);
  DocumentName lastTag{};
  SetFieldText(lastTag, last.baseName);
  GlobalTable table;
  if (!ReadGlobalsFile(table, lastTag)) {
    TakePendingError();
    return none;
  }
  if (table.count != static_cast<std::int16_t>(frames - 1)) return none;  // of an earlier compile
  DocumentName joinedTag{};
  SetFieldText(joinedTag, output.baseName);
  GoToStartDirectory(folders.folders);
  if (!WriteGlobalsFile(table, joinedTag)) {
    return std::string(kGlobalsFileName) + " cannot be written here, so " + output.typed + " cannot be continued";
  }
  return "";
}

}  // namespace

int RunJoinCommand(const BatchRun& run) {
  const BatchFile& output = *FileArgument(run, "-o");
  if (output.extension != ".VDO") return RefuseUsage(run, "-o names a .VDO file");
  const DosFileLockHandle lock = LockDosFileForWriting(output.dosPath);  // one writer per video
  if (!lock) {
    PrintHostError(output.typed + ": another compile, join or frame script is writing it");
    return kStatusFailed;
  }
  std::vector<JoinInput> inputs;
  for (const BatchFile& file : run.repeatedFiles) inputs.push_back({file.dosPath, file.typed});
  const JoinResult joined = JoinVideoFiles(inputs, output.dosPath);
  if (!joined.problem.empty()) {
    PrintHostError(joined.problem);
    return kStatusFailed;
  }
  const BatchFile& last = run.repeatedFiles.back();
  if (const std::string problem = CarryGlobals(run, last, output, joined.frames); !problem.empty()) {
    PrintHostError(problem);
  }
  PrintBatchOutput(output.baseName + output.extension + ": " + std::to_string(joined.frames) + " frames\n");
  return 0;
}

}  // namespace quendix
