// Unfinished files and the signals that must not leave them behind.
#include "platform/unfinished_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace quendix {
namespace {

constexpr int kSlots = 64;
constexpr std::size_t kPathBytes = 4096;
constexpr const char* kPrefix = ".quendix-";
constexpr const char* kSuffix = ".tmp";

enum SlotState : int { kFree = 0, kClaimed = 1, kTemporary = 2, kAppend = 3 };

// What a signal undoes. The handler reads only these fixed fields, never the heap.
struct Slot {
  std::atomic<int> state{kFree};
  int fd = -1;
  long long length = -1;
  char path[kPathBytes] = {};
};

Slot slots[kSlots];

int ClaimSlot(const std::string& path, int fd, long long length, SlotState kind) {
  if (path.size() >= kPathBytes) return -1;
  for (int k = 0; k < kSlots; ++k) {
    int expected = kFree;
    if (!slots[k].state.compare_exchange_strong(expected, kClaimed)) continue;
    std::memcpy(slots[k].path, path.c_str(), path.size() + 1);
    slots[k].fd = fd;
    slots[k].length = length;
    slots[k].state.store(kind, std::memory_order_release);
    return k;
  }
  return -1;
}

extern "C" void OnEndingSignal(int signal) {
  UndoUnfinishedFiles();
  struct sigaction plain{};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal, &plain, nullptr);
  raise(signal);
}

// Takes over the ending signals that would end the program as they stand; a signal with a
// handler of its own (a front-end's, the interrupt request) keeps it.
void GuardEndingSignals() {
  static std::once_flag ignoreFileSize;
  std::call_once(ignoreFileSize, [] { signal(SIGXFSZ, SIG_IGN); });
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction current{};
    if (sigaction(number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action{};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
  }
}

std::string FolderOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

bool ProcessIsGone(long pid) { return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

void UndoUnfinishedFiles() {
  for (Slot& slot : slots) {
    const int state = slot.state.load(std::memory_order_acquire);
    if (state == kTemporary) {
      unlink(slot.path);
    } else if (state == kAppend) {
      if (slot.length < 0) {
        unlink(slot.path);
      } else {
        [[maybe_unused]] const int cut = ftruncate(slot.fd, static_cast<off_t>(slot.length));
      }
    }
  }
}

bool IsTemporaryName(std::string_view name, long& pid) {
  const std::string_view prefix = kPrefix, suffix = kSuffix;
  if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - suffix.size()) != suffix) {
    return false;
  }
  const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == middle.size()) return false;
  long value = 0;
  for (std::size_t k = 0; k < middle.size(); ++k) {
    if (k == dash) continue;
    if (middle[k] < '0' || middle[k] > '9') return false;
    if (k < dash && value < 100000000) value = value * 10 + (middle[k] - '0');
  }
  pid = value;
  return true;
}

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    long pid = 0;
    if (!IsTemporaryName(entry->d_name, pid) || pid == getpid() || !ProcessIsGone(pid)) continue;
    const std::string path = folder + "/" + entry->d_name;
    // A file some process still holds open and locked is in use, whatever its name says.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info{};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
    close(fd);
  }
  closedir(dir);
}

UnfinishedFile CreateTemporaryBeside(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  GuardEndingSignals();
  const std::string folder = FolderOf(target);
  RemoveStaleTemporaries(folder);  // a folder listing per save: cheap beside the save
  UnfinishedFile file;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/" + kPrefix + std::to_string(getpid()) + "-" + std::to_string(counter++) + kSuffix;
    // The slot is claimed before the file exists, so a signal at any moment after the file is
    // made finds it in the table. A name already taken can only be a dead process's leftover.
    const int slot = ClaimSlot(path, -1, -1, kTemporary);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int error = errno;
      ForgetUnfinished(slot);
      errno = error;
      if (error == EEXIST) continue;
      return file;
    }
    flock(fd, LOCK_EX | LOCK_NB);
    file.fd = fd;
    file.path = std::move(path);
    file.slot = slot;
    return file;
  }
  return file;
}

int WatchAppend(int fd, const std::string& path, std::int64_t length) {
  GuardEndingSignals();
  return ClaimSlot(path, fd, static_cast<long long>(length), kAppend);
}

void ForgetUnfinished(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree, std::memory_order_release);
}

}  // namespace quendix
