// The fault switch of the file layer, for the crash tests: QUENDIX_FILE_FAULT=STEP:N:ACTION makes
// the Nth write, rename or sync of the process (STEP write, rename or sync, counted from 1) fail
// as a full disk does (ACTION fail) or end the process on the spot as a kill does (ACTION end; a
// write first puts part of its bytes on the disk). Without the variable every step goes ahead.
#pragma once

namespace quendix {

enum class FileStep { kWrite, kRename, kSync };
enum class FileFault { kNone, kFail, kEnd };

// Counts the step and says what the switch makes of it.
FileFault NextFileStep(FileStep step);
// Sets the switch from a program (a test) instead of the environment, counting afresh; kNone
// or at 0 disarms it.
void ArmFileFault(FileStep step, long at, FileFault action);
// Ends the process as SIGKILL would: nothing is flushed or cleaned up.
[[noreturn]] void EndProcessAbruptly();

}  // namespace quendix
