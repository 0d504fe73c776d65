// The DOS file services over the host: drive C: is the host folder that was current at start;
// a program may mount further host folders as drives D: to Z:.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_path.h"

namespace quendix {

// Makes hostFolder drive C: and its root the current directory of C:, and C: the current drive;
// every other drive is unmounted.
void MountDriveC(const std::string& hostFolder);
// Makes hostFolder drive letter ("D".."Z"), its current directory its root; the current drive
// stays as it is. A path on that drive never leaves hostFolder. False for C: and other letters.
bool MountDrive(char letter, const std::string& hostFolder);
// The host folder behind C:, and behind any mounted drive (nothing for an unknown one).
const std::string& DriveCHostFolder();
std::optional<std::string> DriveHostFolder(char letter);

// Current drive as DOS numbers it (1 = A, 3 = C).
int CurrentDrive();
// Selects drive 1..26; a drive that is not mounted is unknown and leaves the current drive as it is.
void SelectDrive(int drive);
// Changes the current directory of the path's drive (not the current drive); false (nothing
// changed) when the directory does not exist or the drive is unknown.
bool ChangeDirectory(std::string_view path);
// The current drive and directory, "C:\" or "C:\WORK".
std::string CurrentDirectory();
const DosPath& CurrentDosPath();

// The host path a DOS path names: each component matched case-insensitively against what exists,
// a component that does not exist spelled as given. Nothing for an unknown drive or a bad path.
std::optional<std::string> HostPathOf(std::string_view dosPath);

// A file at dosPath that does not exist yet is created on the host as hostName (the same name in
// another case: "clip.vdo" for "D:\CLIP.VDO"), for names a person typed. False, and nothing kept,
// when hostName is not that name. Mounting drive C: forgets every spelling.
bool SpellNewFileAs(std::string_view dosPath, const std::string& hostName);

// The host path of the regular file named as the DOS file plus suffix (".txt": "BALL.WBJ.txt"
// beside "BALL.WBJ"), matched ignoring case in the DOS file's folder; nothing when there is none.
std::optional<std::string> HostFileBeside(std::string_view dosPath, std::string_view suffix);
// The whole content of a host file; nothing when it cannot be read.
std::optional<std::string> ReadHostFile(const std::string& hostPath);

// The same, every link resolved, when it lies within its drive's folder: the real path of what
// exists, or of the existing folder and the new name. A link that leads outside, dangles or
// loops gives nothing, as if nothing were there, and is noted for TakeRefusedLinks.
std::optional<std::string> HeldHostPathOf(std::string_view dosPath);
// A path the user named on the command line rather than a document: a link there goes where it
// leads. Forgotten when drive C: is mounted again.
void TrustDosPath(std::string_view dosPath);
// The DOS paths refused so since the last call, each once, so that a message can name them.
std::vector<std::string> TakeRefusedLinks();

// Notices for the user about the files (a frame cut off in writing removed, a file another
// program is writing), one line each, taken by whoever shows them.
void NoteFileNotice(std::string text);
std::vector<std::string> TakeFileNotices();

// The last file operation that failed, for messages that name the file and the operation:
// "C:\VIDEO\TOP.VDO: cannot be opened for appending: Permission denied". Empty when none did
// since the last call.
std::string TakeFileFailure();

bool DosFileExists(std::string_view path);       // a regular file
bool DosDirectoryExists(std::string_view path);
bool DeleteDosFile(std::string_view path);       // false when it was not there or could not go
bool CreateDosDirectory(std::string_view path);
// Cuts an existing regular file to length bytes.
bool CutDosFile(std::string_view path, std::int64_t length);
// Find first/next: the names in the current directory (or the pattern's directory) that fit
// 8.3 and match the pattern, regular files only, upper-cased, in the order the host lists them;
// host names that differ only in case ("ECHO.WBJ", "echo.wbj") are listed once.
std::vector<std::string> FindDosFiles(std::string_view pattern);

// Every mode opens only a regular file within its drive's folder (see HeldHostPathOf): a FIFO,
// a device or a directory is refused before it is opened, so nothing waits on it.
enum class DosOpenMode {
  Read,     // existing file, from the start
  Write,    // a new file that replaces the old one only when it is closed complete; it is written
            // as a temporary beside it, made exclusively, never through a link
  Append,   // existing file extended in place, or a new one; when a write or the close fails the
            // file is cut back to what it held (a new one removed), so no half record stays
  Update,   // existing file, read and write in place
};

// An open file. Text mode writes CR LF for every LF, reads CR LF or LF as LF, and stops at Ctrl-Z.
struct DosFile {
  std::FILE* stream = nullptr;
  bool textMode = false;
  bool failed = false;            // a read or write went wrong
  std::string replaceTarget;      // Write mode: the file the temporary replaces at close
  std::string temporaryPath;      // Write mode: the file being written
  std::string appendPath;         // Append mode: the file extended
  std::int64_t appendLength = -1; // Append mode: its length when opened, -1 when it was new
  int unfinishedSlot = -1;        // what an ending signal undoes while it is open
  std::string dosPath;            // as opened, for the message of a failure
};

struct DosFileCloser {
  void operator()(DosFile* file) const;  // without CloseDosFile: a Write file is discarded
};
using DosFileHandle = std::unique_ptr<DosFile, DosFileCloser>;

DosFileHandle OpenDosFile(std::string_view path, DosOpenMode mode, bool textMode = false);
// A file of any host name (a picture or a video for the host) opened as Write mode opens one:
// written beside the target and put in its place by CloseDosFile only when complete. Nothing
// when its folder does not exist or the temporary cannot be made.
DosFileHandle OpenReplacingHostFile(const std::string& hostPath);
// Closes the file; for Write mode renames the finished temporary over the target.
// False when anything failed: then the old file is untouched and the temporary removed.
bool CloseDosFile(DosFileHandle file);

std::size_t ReadDosFile(DosFile& file, void* buffer, std::size_t size);
bool WriteDosFile(DosFile& file, const void* data, std::size_t size);
bool WriteDosText(DosFile& file, std::string_view text);
// Reads like fgets: up to maxChars characters, including the line end; nothing at end of file.
std::optional<std::string> ReadDosLine(DosFile& file, std::size_t maxChars);
// origin: SEEK_SET, SEEK_CUR or SEEK_END.
bool SeekDosFile(DosFile& file, std::int64_t offset, int origin);
std::int64_t TellDosFile(DosFile& file);
bool DosFileAtEnd(DosFile& file);

// Little-endian field helpers; they return false on a short read or a failed write.
bool ReadU8(DosFile& file, std::uint8_t& value);
bool ReadI16(DosFile& file, std::int16_t& value);
bool ReadU16(DosFile& file, std::uint16_t& value);
bool ReadI32(DosFile& file, std::int32_t& value);
bool WriteI16(DosFile& file, std::int16_t value);
bool WriteU16(DosFile& file, std::uint16_t value);
bool WriteI32(DosFile& file, std::int32_t value);

}  // namespace quendix
