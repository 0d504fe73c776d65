// The one place that maps DOS paths onto the host file system.
#include "platform/dos_files.h"

#include <dirent.h>
#include <stdio_ext.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/file_faults.h"
#include "platform/unfinished_files.h"

namespace quendix {

namespace {

// One mounted drive: its host folder and its own current directory, as DOS keeps one per drive.
struct Drive {
  // Held without trailing slashes except for the root folder itself, since HostPathOfDos adds "/"
  // and a name to it; it may be a relative path.
  std::string hostRoot;
  DosPath current;
};

// Drives are counted in two ways: currentDrive starts at 1 for A:, the array at 0, so C: is
// currentDrive 3 and drives[2].
struct DriveState {
  std::array<std::optional<Drive>, 26> drives{};  // A: .. Z:
  int currentDrive = 3;
  std::map<std::string, std::string> spellings;  // host names of new files, by their DOS path

  // C: is mounted from the very first use, on the host's current folder, so CurrentDriveState has
  // a drive to return even before MountDriveC is called.
  DriveState() { drives[2] = Drive{".", DosPath{'C', {}}}; }
};

// Built on the first call, so code that runs before main can use the drives too.
DriveState& Drives() {
  static DriveState state;
  return state;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperCaseAscii(a) == UpperCaseAscii(b);
}

// Accepts bytes 33 to 126, so a name with a blank, a control code or a byte above ASCII is left
// out of DOS listings.
bool IsPlainAscii(std::string_view name) {
  for (unsigned char c : name) {
    if (c < 33 || c >= 127) return false;
  }
  return true;
}

// The host entry of folder whose name matches component ignoring case; exact spelling first.
std::optional<std::string> FindHostEntry(const std::string& folder, const std::string& component) {
  // lstat looks at the entry itself, so a dangling link counts as existing here; HeldHostPathOfDos
  // then decides about it. Without an exact match the first entry in the host's folder order wins.
  struct stat info{};
  std::string exact = folder + "/" + component;
  if (lstat(exact.c_str(), &info) == 0) return component;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (EqualIgnoringCase(name, component)) {
      found = std::string(name);
      break;
    }
  }
  closedir(dir);
  return found;
}

// The mounted drive of a letter "A".."Z", or nullptr.
std::optional<Drive>* MountedDrive(char letter) {
  // The range check comes before the subtraction that makes the index. The result points at an
  // optional that holds a drive, so callers dereference it twice.
  if (letter < 'A' || letter > 'Z') return nullptr;
  std::optional<Drive>& drive = Drives().drives[static_cast<std::size_t>(letter - 'A')];
  return drive ? &drive : nullptr;
}

// Needs the current drive to be mounted. SelectDrive keeps that rule by refusing unmounted drives,
// and MountDriveC by going back to C:.
Drive& CurrentDriveState() { return **MountedDrive(static_cast<char>('A' + Drives().currentDrive - 1)); }

// "work//" becomes "work", "/" stays "/" and an empty text becomes ".".
std::string WithoutTrailingSlashes(const std::string& folder) {
  std::string root = folder.empty() ? "." : folder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// Builds the host path one component at a time, looking each up in the host folder reached so far.
// Links are not resolved and nothing has to exist: below a missing folder the lookups find nothing
// and the names are added as given.
std::optional<std::string> HostPathOfDos(const DosPath& path) {
  std::optional<Drive>* drive = MountedDrive(path.drive);
  if (drive == nullptr) return std::nullopt;
  std::string host = (*drive)->hostRoot;
  const std::map<std::string, std::string>& spellings = Drives().spellings;
  DosPath sofar{path.drive, {}};
  for (const std::string& component : path.components) {
    // Grows in step with host, so that its formatted text is the key SpellNewFileAs stored for
    // this very component.
    sofar.components.push_back(component);
    auto entry = FindHostEntry(host, component);
    // A spelling counts only while the host has no such entry; once the file exists, its real name
    // is used. With D: on "/v" and "clip.vdo" kept for D:\CLIP.VDO, a new file gets the path
    // "/v/clip.vdo".
    if (!entry && !spellings.empty()) {
      auto spelled = spellings.find(FormatDosPath(sofar));
      if (spelled != spellings.end()) entry = spelled->second;
    }
    host += "/" + (entry ? *entry : component);
  }
  return host;
}

// A path with a drive letter is taken relative to that drive's current directory, one without
// relative to the current drive's.
std::optional<DosPath> Resolve(std::string_view path) {
  // A letter that is not mounted leaves the current drive's directory as the base; HostPathOfDos
  // gives nothing for a drive that is not mounted.
  const DosPath* base = &CurrentDriveState().current;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = UpperCaseAscii(path.substr(0, 1))[0];
    if (std::optional<Drive>* drive = MountedDrive(letter)) base = &(*drive)->current;
  }
  return NormaliseDosPath(path, *base);
}

// stat follows links, so a link to a folder counts as a folder. HostIsFile treats a link to a
// regular file in the same way.
bool HostIsDirectory(const std::string& host) {
  struct stat info{};
  return stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool HostIsFile(const std::string& host) {
  struct stat info{};
  return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Gives nothing when a part of the path is missing, so a dangling or looping link fails here.
// realpath allocates the text it returns, which is why it is freed after the copy.
std::optional<std::string> RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string text = real;
  std::free(real);
  return text;
}

// Both paths must be resolved already, because this compares text only. The slash test keeps
// neighbours apart: "/a/bc" begins with "/a/b", but its character at index 4 is "c", so it lies
// outside.
bool Inside(const std::string& real, const std::string& root) {
  if (real == root || root == "/") return true;
  return real.size() > root.size() && real.compare(0, root.size(), root) == 0 && real[root.size()] == '/';
}

// "a/b" gives "a", "/a" gives "/" and a bare name gives ".", so the result can always be opened as
// a folder path.
std::string FolderPart(const std::string& host) {
  const std::size_t slash = host.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

std::string NamePart(const std::string& host) {
  const std::size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

// What the file layer keeps for messages, and the paths the user named; one lock for them all.
std::mutex notesLock;
std::vector<std::string> refusedLinks;
std::vector<std::string> fileNotices;
std::string fileFailure;

// Keeps just the latest failure, replacing one not yet taken. An error of 0 means that the system
// has no reason to add, and the text ends after the operation.
void NoteFailure(std::string_view dosPath, const char* operation, int error) {
  std::string text = std::string(dosPath) + ": " + operation;
  if (error != 0) text += std::string(": ") + std::strerror(error);
  std::lock_guard<std::mutex> hold(notesLock);
  fileFailure = std::move(text);
}
std::vector<std::string> trustedPaths;  // named by the user, not by a document: links go where they lead

// Compares whole normalised DOS paths, so trust covers exactly the path that was named and not the
// files below it.
bool Trusted(const DosPath& path) {
  std::lock_guard<std::mutex> hold(notesLock);
  return std::find(trustedPaths.begin(), trustedPaths.end(), FormatDosPath(path)) != trustedPaths.end();
}

void NoteRefusedLink(const DosPath& path) {
  std::lock_guard<std::mutex> hold(notesLock);
  std::string text = FormatDosPath(path);
  if (std::find(refusedLinks.begin(), refusedLinks.end(), text) == refusedLinks.end()) {
    refusedLinks.push_back(std::move(text));
  }
}

// The host path of path with every link resolved, when it lies within its drive's folder: the
// real path of what exists, or of the existing folder followed by the new name. A link that
// leads outside, dangles or loops is refused and noted.
std::optional<std::string> HeldHostPathOfDos(const DosPath& path, bool noteRefusal = true) {
  const std::optional<std::string> host = HostPathOfDos(path);
  if (!host) return std::nullopt;
  // The drive's folder may itself be reached through a link, so it is resolved as well; otherwise
  // files inside it would seem to lie outside.
  const std::optional<std::string> root = RealPath((*MountedDrive(path.drive))->hostRoot);
  if (!root) return std::nullopt;
  struct stat info{};
  std::optional<std::string> real;
  // lstat sees a link even when its target is missing. Such a link therefore goes to RealPath,
  // which fails, and is not mistaken for a new name that may be created.
  if (lstat(host->c_str(), &info) == 0) {
    real = RealPath(*host);
  } else {
    // For a new name the folder alone can be resolved. The name is then added, with no second
    // slash when the folder is "/".
    const std::optional<std::string> folder = RealPath(FolderPart(*host));
    if (!folder) return std::nullopt;  // no such folder: simply not there
    real = *folder + (*folder == "/" ? "" : "/") + NamePart(*host);
  }
  if (real && Inside(*real, *root)) return real;
  // A trusted path may lead outside the drive. When it cannot be resolved, the unresolved host
  // path is returned and the caller's own open decides.
  if (Trusted(path)) return real ? real : host;
  if (noteRefusal) NoteRefusedLink(path);
  return std::nullopt;
}

// Opens an existing regular file without following a last link (the path is resolved already)
// and without waiting on a FIFO; -1 for anything else.
int OpenRegularFile(const std::string& real, int flags) {
  // With O_NONBLOCK, opening a FIFO for reading returns at once instead of waiting for a writer,
  // and the type check below can then turn it away.
  const int fd = open(real.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info{};
  // Asks the open descriptor and not the name, so the answer is about the file that was really
  // opened, even if the name has changed hands since.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    // Set after close, which may change errno itself; OpenDosFile puts this value into its
    // message.
    errno = EINVAL;
    return -1;
  }
  // The flag was needed for the opening only; reads and writes work in the ordinary blocking way.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Takes over fd: the stream owns it, or it is closed when no stream can be made. A negative fd
// passes through as nullptr, so a failed open can be handed in directly.
std::FILE* StreamOf(int fd, const char* mode) {
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, mode);
  if (stream == nullptr) close(fd);
  return stream;
}

}  // namespace

void MountDriveC(const std::string& hostFolder) {
  {
    std::lock_guard<std::mutex> hold(notesLock);
    trustedPaths.clear();
    refusedLinks.clear();
    fileNotices.clear();
    fileFailure.clear();
  }
  DriveState& state = Drives();
  // A fresh state drops the other drives, the selected drive and the kept spellings in one step;
  // its first C: is replaced on the next line.
  state = DriveState{};
  state.drives[2] = Drive{WithoutTrailingSlashes(hostFolder), DosPath{'C', {}}};
}

bool MountDrive(char letter, const std::string& hostFolder) {
  // Letters must be upper case: "d" sorts after "Z" and is refused. Mounting a letter again
  // replaces its folder and puts its current directory back at the root.
  if (letter <= 'C' || letter > 'Z') return false;
  Drives().drives[static_cast<std::size_t>(letter - 'A')] = Drive{WithoutTrailingSlashes(hostFolder), DosPath{letter, {}}};
  return true;
}

// C: is there from the first use and no function unmounts it, so the lookup needs no test. The
// reference points into the drive table and shows the new folder after another MountDriveC.
const std::string& DriveCHostFolder() { return (*MountedDrive('C'))->hostRoot; }

std::optional<std::string> DriveHostFolder(char letter) {
  std::optional<Drive>* drive = MountedDrive(letter);
  if (drive == nullptr) return std::nullopt;
  return (*drive)->hostRoot;
}

int CurrentDrive() { return Drives().currentDrive; }

void SelectDrive(int drive) {
  if (drive >= 1 && drive <= 26 && MountedDrive(static_cast<char>('A' + drive - 1)) != nullptr) {
    Drives().currentDrive = drive;
  }
}

bool ChangeDirectory(std::string_view path) {
  auto resolved = Resolve(path);
  if (!resolved) return false;
  // The directory must exist within the drive's folder, but what is stored is the DOS path, not
  // the resolved host path. A link to a folder thus keeps its DOS name in CurrentDirectory.
  auto host = HeldHostPathOfDos(*resolved);
  if (!host || !HostIsDirectory(*host)) return false;
  (*MountedDrive(resolved->drive))->current = *resolved;
  return true;
}

std::string CurrentDirectory() { return FormatDosPath(CurrentDriveState().current); }

const DosPath& CurrentDosPath() { return CurrentDriveState().current; }

// Leaves links unresolved and does not check where they lead. DeleteDosFile needs this form, to
// remove a link and not its target.
std::optional<std::string> HostPathOf(std::string_view dosPath) {
  auto resolved = Resolve(dosPath);
  if (!resolved) return std::nullopt;
  return HostPathOfDos(*resolved);
}

// The root of a drive has no last component and so no name to spell. The key is the normalised
// path, so a relative name is tied to the directory that is current now.
bool SpellNewFileAs(std::string_view dosPath, const std::string& hostName) {
  auto resolved = Resolve(dosPath);
  if (!resolved || resolved->components.empty() || !EqualIgnoringCase(resolved->components.back(), hostName)) return false;
  Drives().spellings[FormatDosPath(*resolved)] = hostName;
  return true;
}

std::optional<std::string> HostFileBeside(std::string_view dosPath, std::string_view suffix) {
  auto resolved = Resolve(dosPath);
  if (!resolved || resolved->components.empty()) return std::nullopt;
  // The name and the trust both depend on the last component, so they are taken before pop_back
  // removes it.
  const std::string name = resolved->components.back() + std::string(suffix);
  const bool trusted = Trusted(*resolved);  // named on the command line: a link goes where it leads
  resolved->components.pop_back();
  auto folder = trusted ? HostPathOfDos(*resolved) : HeldHostPathOfDos(*resolved);
  if (!folder) return std::nullopt;
  auto entry = FindHostEntry(*folder, name);
  if (!entry) return std::nullopt;
  // The file itself may be a link: it is held to the drive's folder as every DOS name is.
  const std::optional<std::string> real = RealPath(*folder + "/" + *entry);
  const std::optional<std::string> root = RealPath((*MountedDrive(resolved->drive))->hostRoot);
  // The resolved target must be a regular file; for a path that is not trusted it must also lie
  // within the drive's folder.
  if (!real || !HostIsFile(*real)) return std::nullopt;
  if (!trusted && (!root || !Inside(*real, *root))) return std::nullopt;
  return real;
}

std::optional<std::string> ReadHostFile(const std::string& hostPath) {
  std::FILE* stream = std::fopen(hostPath.c_str(), "rb");
  if (!stream) return std::nullopt;
  std::string content;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) content.append(buffer, got);
  // fread returns 0 at the end and on an error alike, so the stream is asked before it is closed.
  // An empty file gives an empty text, an unreadable one gives nothing.
  const bool failed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (failed) return std::nullopt;
  return content;
}

std::optional<std::string> HeldHostPathOf(std::string_view dosPath) {
  auto resolved = Resolve(dosPath);
  if (!resolved) return std::nullopt;
  return HeldHostPathOfDos(*resolved);
}

void NoteFileNotice(std::string text) {
  std::lock_guard<std::mutex> hold(notesLock);
  fileNotices.push_back(std::move(text));
}

std::string TakeFileFailure() {
  std::lock_guard<std::mutex> hold(notesLock);
  // Taking and emptying happen under one lock, so a failure noted by another thread is either
  // returned now or kept for the next call.
  return std::exchange(fileFailure, {});
}

std::vector<std::string> TakeFileNotices() {
  std::lock_guard<std::mutex> hold(notesLock);
  return std::exchange(fileNotices, {});
}

// Resolved against the directory current at this call and stored in normalised form, so that
// Trusted finds it however the path is written later. A path that cannot be resolved is ignored.
void TrustDosPath(std::string_view dosPath) {
  auto resolved = Resolve(dosPath);
  if (!resolved) return;
  std::lock_guard<std::mutex> hold(notesLock);
  trustedPaths.push_back(FormatDosPath(*resolved));
}

std::vector<std::string> TakeRefusedLinks() {
  std::lock_guard<std::mutex> hold(notesLock);
  return std::exchange(refusedLinks, {});
}

bool DosFileExists(std::string_view path) {
  auto host = HeldHostPathOf(path);
  return host && HostIsFile(*host);
}

bool DosDirectoryExists(std::string_view path) {
  auto host = HeldHostPathOf(path);
  return host && HostIsDirectory(*host);
}

// The name itself goes, a link within the folders as well as a file.
bool DeleteDosFile(std::string_view path) {
  // Two paths to one name: held proves that it leads to a regular file within the folders, host is
  // the name that unlink removes. If A.TXT is a link to B.TXT, A.TXT goes and B.TXT stays.
  auto host = HostPathOf(path);
  auto held = HeldHostPathOf(path);
  return host && held && HostIsFile(*held) && unlink(host->c_str()) == 0;
}

// Makes one level only: with the parent folder missing there is no held path, and a name that
// already exists makes mkdir fail.
bool CreateDosDirectory(std::string_view path) {
  auto host = HeldHostPathOf(path);
  return host && mkdir(host->c_str(), 0777) == 0;
}

bool CutDosFile(std::string_view path, std::int64_t length) {
  auto host = HeldHostPathOf(path);
  if (!host || length < 0) return false;
  const int fd = OpenRegularFile(*host, O_WRONLY);
  if (fd < 0) return false;
  const bool cut = ftruncate(fd, static_cast<off_t>(length)) == 0;
  // close stands first so that it runs even when the cut failed.
  return close(fd) == 0 && cut;
}

std::vector<std::string> FindDosFiles(std::string_view pattern) {
  std::vector<std::string> names;
  std::string_view folderPart, namePattern = pattern;
  // The separator stays with the folder part: "D:*.WBJ" splits into "D:" and "*.WBJ", and so names
  // the current directory of D:.
  std::size_t split = pattern.find_last_of("\\/:");
  if (split != std::string_view::npos) {
    folderPart = pattern.substr(0, split + 1);
    namePattern = pattern.substr(split + 1);
  }
  auto folder = folderPart.empty() ? HeldHostPathOfDos(CurrentDriveState().current) : HeldHostPathOf(folderPart);
  if (!folder) return names;
  DIR* dir = opendir(folder->c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!IsPlainAscii(name) || !FitsEightDotThree(name) || !MatchesDosPattern(name, namePattern)) continue;
    const std::string host = *folder + "/" + std::string(name);
    if (!HostIsFile(host)) continue;
    struct stat info{};
    // Only links need the second check, since a plain file in a held folder lies within it
    // already. Passing false keeps a mere listing from adding to the refused links.
    if (lstat(host.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
      // A link is listed only when it stays within the folders, as opening it would.
      auto resolved = Resolve(std::string(folderPart) + std::string(name));
      if (!resolved || !HeldHostPathOfDos(*resolved, false)) continue;
    }
    std::string dosName = UpperCaseAscii(name);
    // Host names that differ only in case are one DOS name, listed once.
    if (std::find(names.begin(), names.end(), dosName) == names.end()) names.push_back(std::move(dosName));
  }
  closedir(dir);
  return names;
}

void DosFileCloser::operator()(DosFile* file) const {
  if (!file) return;
  // The slot of an append was registered with the descriptor, whose number the system may give to
  // another file once it is closed.
  if (!file->appendPath.empty()) ForgetUnfinished(file->unfinishedSlot);  // before its descriptor goes
  if (file->stream) std::fclose(file->stream);
  // A path still set here means that the temporary was not renamed, so it is discarded;
  // CloseDosFile clears the path after a successful rename. The slot is given up after the unlink,
  // so the temporary is watched until it is gone.
  if (!file->temporaryPath.empty()) unlink(file->temporaryPath.c_str());
  ForgetUnfinished(file->unfinishedSlot);
  delete file;
}

DosFileHandle OpenDosFile(std::string_view path, DosOpenMode mode, bool textMode) {
  auto host = HeldHostPathOf(path);
  if (!host || HostIsDirectory(*host)) {
    NoteFailure(path, host ? "is a folder, not a file" : "not found", 0);
    return nullptr;
  }
  DosFileHandle file(new DosFile);
  file->textMode = textMode;
  switch (mode) {
    case DosOpenMode::Read:
      file->stream = StreamOf(OpenRegularFile(*host, O_RDONLY), "rb");
      break;
    case DosOpenMode::Update:
      file->stream = StreamOf(OpenRegularFile(*host, O_RDWR), "r+b");
      break;
    case DosOpenMode::Append: {
      int fd = OpenRegularFile(*host, O_WRONLY | O_APPEND);
      struct stat before{};
      // Stays -1 for a file that does not exist yet, which tells CloseDosFile to remove the file
      // after a failure instead of cutting it.
      if (fd >= 0 && fstat(fd, &before) == 0) file->appendLength = before.st_size;
      // errno still comes from the failed open, as fstat is not called for a negative fd. O_EXCL
      // makes the creation fail if the name has appeared meanwhile, so a file counted as new was
      // really made here.
      if (fd < 0 && errno == ENOENT) {
        fd = open(host->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      }
      if (fd >= 0) {
        file->unfinishedSlot = WatchAppend(fd, *host, file->appendLength);
        RemoveStaleTemporaries(FolderPart(*host));  // the folder is written: what killed writers left goes
      }
      file->stream = StreamOf(fd, "ab");
      // Set only when a stream exists; a path here is what marks the handle as an append for
      // CloseDosFile and the closer.
      if (file->stream) file->appendPath = *host;
      break;
    }
    case DosOpenMode::Write: {
      // Write mode uses the handle made there, and the one prepared above is dropped. The DOS path
      // then replaces the host path as the name shown in failure messages.
      DosFileHandle replacing = OpenReplacingHostFile(*host);
      if (replacing) {
        replacing->textMode = textMode;
        replacing->dosPath = std::string(path);
      } else {
        NoteFailure(path, "cannot be created", errno);
      }
      return replacing;
    }
  }
  if (!file->stream) {
    // Indexed by the mode, so the order must follow DosOpenMode: Read, Write, Append, Update.
    // Write returns in its own case and does not reach this table.
    static const char* const kOpening[] = {"cannot be opened for reading", "cannot be created",
                                           "cannot be opened for appending", "cannot be opened for writing"};
    NoteFailure(path, kOpening[static_cast<int>(mode)], errno);
    return nullptr;
  }
  file->dosPath = std::string(path);
  return file;
}

DosFileHandle OpenReplacingHostFile(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash != std::string::npos && !HostIsDirectory(slash == 0 ? "/" : hostPath.substr(0, slash))) return nullptr;
  struct stat old{};
  // A link passes this test, but the next one follows it and refuses a link to a folder. For any
  // other link the rename at close replaces the link itself, not its target.
  if (lstat(hostPath.c_str(), &old) == 0 && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
    return nullptr;  // a folder, a FIFO or a device stays what it is
  }
  if (HostIsDirectory(hostPath)) return nullptr;
  DosFileHandle file(new DosFile);
  // Being in the target's own folder, the temporary can later be renamed over the target in one
  // step.
  UnfinishedFile temporary = CreateTemporaryBeside(hostPath);
  file->replaceTarget = hostPath;
  file->unfinishedSlot = temporary.slot;
  file->dosPath = hostPath;
  file->stream = StreamOf(temporary.fd, "wb");
  if (!file->stream) {
    // StreamOf has closed the descriptor already, and temporaryPath is not set yet, so the closer
    // would not remove this file.
    if (temporary.fd >= 0) unlink(temporary.path.c_str());
    return nullptr;
  }
  file->temporaryPath = temporary.path;
  return file;
}

// Takes the handle over, so the closer runs on every way out and removes a temporary that is still
// there. An earlier failed write leaves ok false from the start, and then the target is not
// replaced.
bool CloseDosFile(DosFileHandle file) {
  if (!file) return false;
  errno = 0;
  bool ok = !file->failed && std::fflush(file->stream) == 0 && !std::ferror(file->stream);
  if (ok && !file->temporaryPath.empty()) {
    // The bytes are forced to the disk before the rename, so that after a crash the target's name
    // does not stand for content that was never stored. A simulated fault makes no system call
    // fail, so errno is set by hand.
    const FileFault fault = NextFileStep(FileStep::kSync);
    if (fault == FileFault::kEnd) EndProcessAbruptly();
    ok = fault == FileFault::kNone && fsync(fileno(file->stream)) == 0;
    if (fault != FileFault::kNone) errno = EIO;
  }
  if (!ok && !file->appendPath.empty()) {
    // Whatever part of the new bytes reached the disk goes again (a full disk frees it), and
    // what is still buffered is dropped. A cut that fails too leaves nothing better to do: the
    // caller reports the failed write.
    __fpurge(file->stream);
    // A file of 1200 bytes before the append is cut back to 1200; one that was new, with length
    // -1, is removed.
    [[maybe_unused]] const int cut = file->appendLength < 0 ? std::remove(file->appendPath.c_str())
                                                            : ftruncate(fileno(file->stream), file->appendLength);
  }
  if (!file->appendPath.empty()) {
    ForgetUnfinished(file->unfinishedSlot);  // before its descriptor goes
    file->unfinishedSlot = -1;
  }
  // Saved because fclose may change errno, and the message should give the first cause.
  const int closeError = errno;
  // fclose stands first so that the stream is closed even after a failure; the pointer is then
  // cleared so that the closer does not close it again.
  ok = std::fclose(file->stream) == 0 && ok;
  file->stream = nullptr;
  // When failed is set, WriteDosFile has noted the cause already, and that message is kept.
  if (!ok && !file->failed) NoteFailure(file->dosPath, "cannot be written", closeError != 0 ? closeError : errno);
  if (!file->temporaryPath.empty()) {
    if (ok) {
      struct stat old{};  // a replaced file keeps its permissions
      // Done before the rename, so the target does not appear even briefly with the temporary's
      // permissions.
      if (stat(file->replaceTarget.c_str(), &old) == 0) chmod(file->temporaryPath.c_str(), old.st_mode & 07777);
      const FileFault fault = NextFileStep(FileStep::kRename);
      if (fault == FileFault::kEnd) EndProcessAbruptly();
      ok = fault == FileFault::kNone && std::rename(file->temporaryPath.c_str(), file->replaceTarget.c_str()) == 0;
      if (!ok) NoteFailure(file->dosPath, "cannot replace the old file", fault == FileFault::kNone ? errno : EIO);
    }
    // The temporary's name no longer exists, so the closer must not try to remove it.
    if (ok) file->temporaryPath.clear();
  }
  return ok;  // the closer removes a temporary that was not renamed
}

std::size_t ReadDosFile(DosFile& file, void* buffer, std::size_t size) {
  auto* out = static_cast<unsigned char*>(buffer);
  // Binary files skip the translation and get their bytes unchanged.
  if (!file.textMode) return std::fread(out, 1, size, file.stream);
  std::size_t count = 0;
  while (count < size) {
    int c = std::fgetc(file.stream);
    if (c == EOF) break;
    if (c == 0x1A) {
      // Put back so that the next read meets the Ctrl-Z again and stops there too.
      std::ungetc(c, file.stream);
      break;
    }
    // Only a CR followed by LF becomes one LF: the four bytes A, CR, LF, B are read as three
    // characters. After a lone CR the next byte is put back, and at the end of the file the CR
    // stands alone.
    if (c == '\r') {
      int next = std::fgetc(file.stream);
      if (next == '\n') c = '\n';
      else if (next != EOF) std::ungetc(next, file.stream);
    }
    out[count++] = static_cast<unsigned char>(c);
  }
  return count;
}

bool WriteDosFile(DosFile& file, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  switch (NextFileStep(FileStep::kWrite)) {
    case FileFault::kNone:
      break;
    case FileFault::kFail:
      // Stays set, so that CloseDosFile fails as well and undoes the append or discards the
      // temporary.
      file.failed = true;
      errno = ENOSPC;
      NoteFailure(file.dosPath, "cannot be written", ENOSPC);
      return false;
    case FileFault::kEnd:  // part of the bytes on the disk, as when a kill comes in the middle
      std::fwrite(bytes, 1, size / 2, file.stream);
      std::fflush(file.stream);
      EndProcessAbruptly();
  }
  bool ok = true;
  if (!file.textMode) {
    ok = std::fwrite(bytes, 1, size, file.stream) == size;
  } else {
    for (std::size_t i = 0; i < size && ok; ++i) {
      // The CR goes out first and the LF follows as the ordinary byte, so "A" and LF take three
      // bytes in the file. The loop stops at the first byte that fails.
      if (bytes[i] == '\n') ok = std::fputc('\r', file.stream) != EOF;
      if (ok) ok = std::fputc(bytes[i], file.stream) != EOF;
    }
  }
  if (!ok) {
    file.failed = true;
    NoteFailure(file.dosPath, "cannot be written", errno);
  }
  return ok;
}

bool WriteDosText(DosFile& file, std::string_view text) { return WriteDosFile(file, text.data(), text.size()); }

// Reads one character at a time through ReadDosFile, so line ends and Ctrl-Z follow the file's
// mode. With maxChars 4, "ABCDEF" and LF come back as "ABCD" and then "EF" with its LF. A maxChars
// of 0 gives nothing.
std::optional<std::string> ReadDosLine(DosFile& file, std::size_t maxChars) {
  std::string line;
  char c = 0;
  while (line.size() < maxChars && ReadDosFile(file, &c, 1) == 1) {
    line += c;
    if (c == '\n') break;
  }
  if (line.empty()) return std::nullopt;
  return line;
}

// Offsets count the bytes in the file, so in text mode a CR LF counts as two although it reads as
// one character.
bool SeekDosFile(DosFile& file, std::int64_t offset, int origin) {
  return fseeko(file.stream, static_cast<off_t>(offset), origin) == 0;
}

std::int64_t TellDosFile(DosFile& file) { return static_cast<std::int64_t>(ftello(file.stream)); }

// Reads one byte ahead and puts it back, so the position is unchanged for the next read. In text
// mode a Ctrl-Z counts as the end, just as ReadDosFile stops there.
bool DosFileAtEnd(DosFile& file) {
  int c = std::fgetc(file.stream);
  if (c == EOF) return true;
  std::ungetc(c, file.stream);
  return file.textMode && c == 0x1A;
}

bool ReadU8(DosFile& file, std::uint8_t& value) { return ReadDosFile(file, &value, 1) == 1; }

// The field helpers need a file in binary mode: in text mode a byte 0x1A would end the read and a
// CR LF pair would shrink to one byte. Bytes 34 12 (hex) give 0x1234; on a short read value is
// left alone.
bool ReadU16(DosFile& file, std::uint16_t& value) {
  std::uint8_t b[2];
  if (ReadDosFile(file, b, 2) != 2) return false;
  value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool ReadI16(DosFile& file, std::int16_t& value) {
  std::uint16_t raw = 0;
  if (!ReadU16(file, raw)) return false;
  value = static_cast<std::int16_t>(raw);
  return true;
}

bool ReadI32(DosFile& file, std::int32_t& value) {
  std::uint8_t b[4];
  if (ReadDosFile(file, b, 4) != 4) return false;
  // Each byte is widened to unsigned before the shift, since a top byte of 128 or more would not
  // fit a signed int. Four bytes FF give -1.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                    (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
  return true;
}

// The low byte goes first, the order ReadU16 expects: 0x1234 is written as 34 12.
bool WriteU16(DosFile& file, std::uint16_t value) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
  return WriteDosFile(file, b, 2);
}

// The cast keeps the bit pattern, so -2 becomes 0xFFFE, is written as FE FF, and ReadI16 turns it
// back into -2.
bool WriteI16(DosFile& file, std::int16_t value) { return WriteU16(file, static_cast<std::uint16_t>(value)); }

bool WriteI32(DosFile& file, std::int32_t value) {
  // Shifting the unsigned form gives the same bytes for negative numbers on every compiler: -2 is
  // written as FE FF FF FF.
  auto raw = static_cast<std::uint32_t>(value);
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(raw), static_cast<std::uint8_t>(raw >> 8),
                             static_cast<std::uint8_t>(raw >> 16), static_cast<std::uint8_t>(raw >> 24)};
  return WriteDosFile(file, b, 4);
}

}  // namespace quendix
