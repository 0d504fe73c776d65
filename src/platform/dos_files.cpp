// The one place that maps DOS paths onto the host file system.
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <cerrno>
#include <cstring>

namespace quendix {

namespace {

// One mounted drive: its host folder and its own current directory, as DOS keeps one per drive.
struct Drive {
  std::string hostRoot;
  DosPath current;
};

struct DriveState {
  std::array<std::optional<Drive>, 26> drives{};  // A: .. Z:
  int currentDrive = 3;
  std::map<std::string, std::string> spellings;  // host names of new files, by their DOS path

  DriveState() { drives[2] = Drive{".", DosPath{'C', {}}}; }
};

DriveState& Drives() {
  static DriveState state;
  return state;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperCaseAscii(a) == UpperCaseAscii(b);
}

bool IsPlainAscii(std::string_view name) {
  for (unsigned char c : name) {
    if (c < 33 || c >= 127) return false;
  }
  return true;
}

// The host entry of folder whose name matches component ignoring case; exact spelling first.
std::optional<std::string> FindHostEntry(const std::string& folder, const std::string& component) {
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
  if (letter < 'A' || letter > 'Z') return nullptr;
  std::optional<Drive>& drive = Drives().drives[static_cast<std::size_t>(letter - 'A')];
  return drive ? &drive : nullptr;
}

Drive& CurrentDriveState() { return **MountedDrive(static_cast<char>('A' + Drives().currentDrive - 1)); }

std::string WithoutTrailingSlashes(const std::string& folder) {
  std::string root = folder.empty() ? "." : folder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

std::optional<std::string> HostPathOfDos(const DosPath& path) {
  std::optional<Drive>* drive = MountedDrive(path.drive);
  if (drive == nullptr) return std::nullopt;
  std::string host = (*drive)->hostRoot;
  const std::map<std::string, std::string>& spellings = Drives().spellings;
  DosPath sofar{path.drive, {}};
  for (const std::string& component : path.components) {
    sofar.components.push_back(component);
    auto entry = FindHostEntry(host, component);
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
  const DosPath* base = &CurrentDriveState().current;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = UpperCaseAscii(path.substr(0, 1))[0];
    if (std::optional<Drive>* drive = MountedDrive(letter)) base = &(*drive)->current;
  }
  return NormaliseDosPath(path, *base);
}

bool HostIsDirectory(const std::string& host) {
  struct stat info{};
  return stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool HostIsFile(const std::string& host) {
  struct stat info{};
  return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string TemporaryBeside(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  return folder + "/.quendix-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

}  // namespace

void MountDriveC(const std::string& hostFolder) {
  DriveState& state = Drives();
  state = DriveState{};
  state.drives[2] = Drive{WithoutTrailingSlashes(hostFolder), DosPath{'C', {}}};
}

bool MountDrive(char letter, const std::string& hostFolder) {
  if (letter <= 'C' || letter > 'Z') return false;
  Drives().drives[static_cast<std::size_t>(letter - 'A')] = Drive{WithoutTrailingSlashes(hostFolder), DosPath{letter, {}}};
  return true;
}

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
  auto host = HostPathOfDos(*resolved);
  if (!host || !HostIsDirectory(*host)) return false;
  (*MountedDrive(resolved->drive))->current = *resolved;
  return true;
}

std::string CurrentDirectory() { return FormatDosPath(CurrentDriveState().current); }

const DosPath& CurrentDosPath() { return CurrentDriveState().current; }

std::optional<std::string> HostPathOf(std::string_view dosPath) {
  auto resolved = Resolve(dosPath);
  if (!resolved) return std::nullopt;
  return HostPathOfDos(*resolved);
}

bool SpellNewFileAs(std::string_view dosPath, const std::string& hostName) {
  auto resolved = Resolve(dosPath);
  if (!resolved || resolved->components.empty() || !EqualIgnoringCase(resolved->components.back(), hostName)) return false;
  Drives().spellings[FormatDosPath(*resolved)] = hostName;
  return true;
}

std::optional<std::string> HostFileBeside(std::string_view dosPath, std::string_view suffix) {
  auto resolved = Resolve(dosPath);
  if (!resolved || resolved->components.empty()) return std::nullopt;
  const std::string name = resolved->components.back() + std::string(suffix);
  resolved->components.pop_back();
  auto folder = HostPathOfDos(*resolved);
  if (!folder) return std::nullopt;
  auto entry = FindHostEntry(*folder, name);
  if (!entry) return std::nullopt;
  std::string host = *folder + "/" + *entry;
  if (!HostIsFile(host)) return std::nullopt;
  return host;
}

std::optional<std::string> ReadHostFile(const std::string& hostPath) {
  std::FILE* stream = std::fopen(hostPath.c_str(), "rb");
  if (!stream) return std::nullopt;
  std::string content;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) content.append(buffer, got);
  const bool failed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (failed) return std::nullopt;
  return content;
}

bool DosFileExists(std::string_view path) {
  auto host = HostPathOf(path);
  return host && HostIsFile(*host);
}

bool DosDirectoryExists(std::string_view path) {
  auto host = HostPathOf(path);
  return host && HostIsDirectory(*host);
}

bool DeleteDosFile(std::string_view path) {
  auto host = HostPathOf(path);
  return host && HostIsFile(*host) && unlink(host->c_str()) == 0;
}

bool CreateDosDirectory(std::string_view path) {
  auto host = HostPathOf(path);
  return host && mkdir(host->c_str(), 0777) == 0;
}

std::vector<std::string> FindDosFiles(std::string_view pattern) {
  std::vector<std::string> names;
  std::string_view folderPart, namePattern = pattern;
  std::size_t split = pattern.find_last_of("\\/:");
  if (split != std::string_view::npos) {
    folderPart = pattern.substr(0, split + 1);
    namePattern = pattern.substr(split + 1);
  }
  auto folder = folderPart.empty() ? HostPathOfDos(CurrentDriveState().current) : HostPathOf(folderPart);
  if (!folder) return names;
  DIR* dir = opendir(folder->c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!IsPlainAscii(name) || !FitsEightDotThree(name) || !MatchesDosPattern(name, namePattern)) continue;
    if (!HostIsFile(*folder + "/" + std::string(name))) continue;
    std::string dosName = UpperCaseAscii(name);
    // Host names that differ only in case are one DOS name, listed once.
    if (std::find(names.begin(), names.end(), dosName) == names.end()) names.push_back(std::move(dosName));
  }
  closedir(dir);
  return names;
}

void DosFileCloser::operator()(DosFile* file) const {
  if (!file) return;
  if (file->stream) std::fclose(file->stream);
  if (!file->temporaryPath.empty()) unlink(file->temporaryPath.c_str());
  delete file;
}

DosFileHandle OpenDosFile(std::string_view path, DosOpenMode mode, bool textMode) {
  auto host = HostPathOf(path);
  if (!host || HostIsDirectory(*host)) return nullptr;
  DosFileHandle file(new DosFile);
  file->textMode = textMode;
  switch (mode) {
    case DosOpenMode::Read:
      file->stream = std::fopen(host->c_str(), "rb");
      break;
    case DosOpenMode::Update:
      file->stream = std::fopen(host->c_str(), "r+b");
      break;
    case DosOpenMode::Append: {
      struct stat before{};
      if (stat(host->c_str(), &before) == 0) file->appendLength = before.st_size;
      file->stream = std::fopen(host->c_str(), "ab");
      if (file->stream) file->appendPath = *host;
      break;
    }
    case DosOpenMode::Write: {
      DosFileHandle replacing = OpenReplacingHostFile(*host);
      if (replacing) replacing->textMode = textMode;
      return replacing;
    }
  }
  if (!file->stream) return nullptr;
  return file;
}

DosFileHandle OpenReplacingHostFile(const std::string& hostPath) {
  std::size_t slash = hostPath.rfind('/');
  if (slash != std::string::npos && !HostIsDirectory(slash == 0 ? "/" : hostPath.substr(0, slash))) return nullptr;
  if (HostIsDirectory(hostPath)) return nullptr;
  DosFileHandle file(new DosFile);
  file->replaceTarget = hostPath;
  file->temporaryPath = TemporaryBeside(hostPath);
  file->stream = std::fopen(file->temporaryPath.c_str(), "wb");
  if (!file->stream) return nullptr;
  return file;
}

bool CloseDosFile(DosFileHandle file) {
  if (!file) return false;
  bool ok = !file->failed && std::fflush(file->stream) == 0 && !std::ferror(file->stream);
  if (ok && !file->temporaryPath.empty()) ok = fsync(fileno(file->stream)) == 0;
  ok = std::fclose(file->stream) == 0 && ok;
  file->stream = nullptr;
  if (!file->temporaryPath.empty()) {
    if (ok) {
      struct stat old{};  // a replaced file keeps its permissions
      if (stat(file->replaceTarget.c_str(), &old) == 0) chmod(file->temporaryPath.c_str(), old.st_mode & 07777);
      ok = std::rename(file->temporaryPath.c_str(), file->replaceTarget.c_str()) == 0;
    }
    if (ok) file->temporaryPath.clear();
  }
  if (!ok && !file->appendPath.empty()) {
    // Whatever part of the new bytes reached the disk goes again (a full disk frees it).
    // A cut that fails too leaves nothing better to do: the caller reports the failed write.
    [[maybe_unused]] const int cut = file->appendLength < 0 ? std::remove(file->appendPath.c_str())
                                                            : truncate(file->appendPath.c_str(), file->appendLength);
  }
  return ok;  // the closer removes a temporary that was not renamed
}

std::size_t ReadDosFile(DosFile& file, void* buffer, std::size_t size) {
  auto* out = static_cast<unsigned char*>(buffer);
  if (!file.textMode) return std::fread(out, 1, size, file.stream);
  std::size_t count = 0;
  while (count < size) {
    int c = std::fgetc(file.stream);
    if (c == EOF) break;
    if (c == 0x1A) {
      std::ungetc(c, file.stream);
      break;
    }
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
  bool ok = true;
  if (!file.textMode) {
    ok = std::fwrite(bytes, 1, size, file.stream) == size;
  } else {
    for (std::size_t i = 0; i < size && ok; ++i) {
      if (bytes[i] == '\n') ok = std::fputc('\r', file.stream) != EOF;
      if (ok) ok = std::fputc(bytes[i], file.stream) != EOF;
    }
  }
  if (!ok) file.failed = true;
  return ok;
}

bool WriteDosText(DosFile& file, std::string_view text) { return WriteDosFile(file, text.data(), text.size()); }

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

bool SeekDosFile(DosFile& file, std::int64_t offset, int origin) {
  return fseeko(file.stream, static_cast<off_t>(offset), origin) == 0;
}

std::int64_t TellDosFile(DosFile& file) { return static_cast<std::int64_t>(ftello(file.stream)); }

bool DosFileAtEnd(DosFile& file) {
  int c = std::fgetc(file.stream);
  if (c == EOF) return true;
  std::ungetc(c, file.stream);
  return file.textMode && c == 0x1A;
}

bool ReadU8(DosFile& file, std::uint8_t& value) { return ReadDosFile(file, &value, 1) == 1; }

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
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                    (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
  return true;
}

bool WriteU16(DosFile& file, std::uint16_t value) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
  return WriteDosFile(file, b, 2);
}

bool WriteI16(DosFile& file, std::int16_t value) { return WriteU16(file, static_cast<std::uint16_t>(value)); }

bool WriteI32(DosFile& file, std::int32_t value) {
  auto raw = static_cast<std::uint32_t>(value);
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(raw), static_cast<std::uint8_t>(raw >> 8),
                             static_cast<std::uint8_t>(raw >> 16), static_cast<std::uint8_t>(raw >> 24)};
  return WriteDosFile(file, b, 4);
}

}  // namespace quendix
