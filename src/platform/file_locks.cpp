// Lock files beside the files they guard, locked with flock.
#include "platform/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_files.h"

namespace quendix {

struct DosFileLock {
  int fd = -1;
  std::string path;
};

void DosFileLockRelease::operator()(DosFileLock* lock) const {
  if (lock == nullptr) return;
  if (lock->fd >= 0) {
    unlink(lock->path.c_str());  // while locked: a writer waiting on it sees it gone and starts anew
    close(lock->fd);
  }
  delete lock;
}

DosFileLockHandle LockDosFileForWriting(std::string_view dosPath) {
  DosFileLockHandle lock(new DosFileLock);
  const std::optional<std::string> host = HeldHostPathOf(dosPath);
  if (!host) return lock;
  const std::size_t slash = host->rfind('/');
  const std::string folder = slash == std::string::npos ? "." : host->substr(0, slash);
  const std::string name = slash == std::string::npos ? *host : host->substr(slash + 1);
  const std::string path = folder + "/.quendix-" + UpperCaseAscii(name) + ".lock";
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return lock;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      close(fd);
      if (busy) return nullptr;
      return lock;
    }
    // The lock file may have been removed by its last holder between the open and the lock.
    struct stat opened{}, named{};
    if (fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev) {
      lock->fd = fd;
      lock->path = path;
      return lock;
    }
    close(fd);
  }
  return lock;
}

}  // namespace quendix
