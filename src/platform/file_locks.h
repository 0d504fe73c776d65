// One writer per file: an exclusive lock held while a file is written, on a lock file beside it
// (".quendix-NAME.lock" in the folder the file really lies in, so two names of one file share it).
#pragma once

#include <memory>
#include <string_view>

namespace quendix {

struct DosFileLock;
struct DosFileLockRelease {
  void operator()(DosFileLock* lock) const;  // unlocks and removes the lock file
};
using DosFileLockHandle = std::unique_ptr<DosFileLock, DosFileLockRelease>;

// Locks the file a DOS path names (it need not exist) for writing; null only when another
// process holds it. Where no lock file can be made (a missing or read-only folder, where the
// write fails anyway and says why) the handle holds no lock.
DosFileLockHandle LockDosFileForWriting(std::string_view dosPath);

}  // namespace quendix
