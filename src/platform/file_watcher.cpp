// The file watcher over inotify: one descriptor, one watch for each folder.
#include "platform/file_watcher.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace quendix {

// Reports changed files in a set of folders through a single inotify descriptor. WatchFolders
// opens it and records which folder each watch number stands for. WaitForFileChanges polls it,
// drains the queued events and uses that map to turn them back into folder and name.
struct FileWatcher {
  int descriptor = -1;
  std::map<int, std::string> folders;  // by watch descriptor
};

void FileWatcherCloser::operator()(FileWatcher* watcher) const {
  // Closing the descriptor also drops its watches, so none is removed singly.
  if (watcher->descriptor >= 0) close(watcher->descriptor);
  delete watcher;
}

FileWatcherHandle WatchFolders(const std::vector<std::string>& hostFolders, std::string& whyNot) {
  FileWatcherHandle watcher(new FileWatcher);
  watcher->descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watcher->descriptor < 0) {
    whyNot = std::string("cannot watch files: ") + std::strerror(errno);
    return nullptr;
  }
  // IN_ONLYDIR is a condition, not an event: adding a watch on a path that is not a folder fails.
  constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_ONLYDIR;
  for (const std::string& folder : hostFolders) {
    const int watch = inotify_add_watch(watcher->descriptor, folder.c_str(), kEvents);
    if (watch < 0) {
      whyNot = "cannot watch " + folder + ": " + std::strerror(errno);
      return nullptr;
    }
    watcher->folders.emplace(watch, folder);  // a folder given twice has one watch
  }
  return watcher;
}

std::vector<FileChange> WaitForFileChanges(FileWatcher& watcher, int wait_ms) {
  std::vector<FileChange> changes;
  pollfd ready{watcher.descriptor, POLLIN, 0};
  if (poll(&ready, 1, wait_ms) <= 0) return changes;
  alignas(inotify_event) char buffer[16384];
  while (true) {
    const ssize_t got = read(watcher.descriptor, buffer, sizeof buffer);
    // The descriptor does not block, so read returns -1 once the queue is empty.
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Records vary in length, as len counts the name with its null padding. Stepping on before
      // the checks lets continue reach the next record.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      auto folder = watcher.folders.find(event->wd);
      if (folder == watcher.folders.end() || event->len == 0) continue;
      changes.push_back({folder->second, std::string(event->name)});
    }
  }
  return changes;
}

}  // namespace quendix
