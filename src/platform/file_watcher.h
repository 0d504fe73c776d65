// Watching host folders for files that were written or replaced, as a re-render on save needs.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quendix {

struct FileWatcher;
struct FileWatcherCloser {
  void operator()(FileWatcher* watcher) const;
};
using FileWatcherHandle = std::unique_ptr<FileWatcher, FileWatcherCloser>;

// Watches the folders (host paths) for a file closed after writing, one renamed or moved into
// them (an editor's save by a temporary file), and one deleted. Nothing when a folder cannot be
// watched; whyNot says why.
FileWatcherHandle WatchFolders(const std::vector<std::string>& hostFolders, std::string& whyNot);

// One change: the folder (as given to WatchFolders) and the name of the file in it.
struct FileChange {
  std::string folder;
  std::string name;
};

// The changes reported within wait_ms (0: only those already there), in the order they came;
// empty when none came in that time.
std::vector<FileChange> WaitForFileChanges(FileWatcher& watcher, int wait_ms);

}  // namespace quendix
