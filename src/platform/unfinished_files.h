// Files that are not finished yet: temporaries that replace a file once complete, created
// exclusively in the target's folder and never through a link, and appends in progress. A signal
// that ends the program (SIGTERM, SIGINT, SIGHUP) removes the temporaries and cuts the appends
// back first; temporaries that a process which is gone left behind are removed when their
// folder is next written. SIGXFSZ is ignored, so a file-size limit fails a write as a full disk does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendix {

struct UnfinishedFile {
  int fd = -1;        // -1: none could be made
  std::string path;   // host path
  int slot = -1;      // its entry in what a signal undoes
};

// A new temporary file beside target (a host path), named ".quendix-PID-N.tmp", opened for
// writing with O_CREAT | O_EXCL | O_NOFOLLOW and locked while it is open. Stale temporaries of
// that folder are removed first.
UnfinishedFile CreateTemporaryBeside(const std::string& target);
// An append to fd (the file at path) that a signal cuts back to length, or removes when length
// is -1 (the file was new).
int WatchAppend(int fd, const std::string& path, std::int64_t length);
// The file is finished (renamed, removed, closed or cut back): a signal leaves it alone.
void ForgetUnfinished(int slot);

// Removes every temporary and cuts back every append now; safe inside a signal handler.
// A front-end that handles the ending signals itself calls it before the program ends.
void UndoUnfinishedFiles();

// True for a name CreateTemporaryBeside makes, with the process id in pid.
bool IsTemporaryName(std::string_view name, long& pid);
// Removes the temporaries in folder (a host path) of processes that are gone and that no open
// file holds locked.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace quendix
