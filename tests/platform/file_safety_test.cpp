// What the file layer refuses or cleans up: planted links at temporary names, links that lead
// out of the drive's folder, FIFOs and devices, temporaries a kill or an ending signal leaves,
// and a second writer of one file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "harness/temporary_drive.h"
#include "platform/dos_files.h"
#include "platform/file_locks.h"
#include "platform/unfinished_files.h"

namespace quendix {
namespace {

namespace fs = std::filesystem;

// Checks on real folders that saves, appends, links and locks made through DOS paths stay within
// the mounted folder and leave no half-finished files. The fixture keeps two temporary folders:
// one mounted as C:, the other holding a file that C: must not reach. Tests set the scene with
// plain host calls, act through DOS paths, then look at the host folders again. Where a signal has
// to end the program, a forked child does the saving and the parent inspects what remains.
class FileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built before drive_ because each TemporaryDriveC mounts itself as C:, and the later mount is
    // the one that stays.
    outside_ = std::make_unique<TemporaryDriveC>();  // a folder of its own, outside drive C:
    drive_ = std::make_unique<TemporaryDriveC>();
    fs::create_directories(Root() / "WORK");
    outside_->WriteFile("SECRET.TXT", "secret");
  }
  fs::path Root() const { return drive_->Folder(); }
  fs::path Outside(const std::string& name) const { return fs::path(outside_->Folder()) / name; }
  // A file that cannot be opened reads as an empty string, so comparing with the expected text
  // also catches a missing file.
  std::string Slurp(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // True when opening, writing and closing all succeed. CloseDosFile stands first in the last line
  // so that it runs even after a failed write; the other way round, && would skip it.
  static bool WriteWhole(std::string_view path, const std::string& bytes, DosOpenMode mode) {
    DosFileHandle file = OpenDosFile(path, mode);
    if (!file) return false;
    const bool written = WriteDosFile(*file, bytes.data(), bytes.size());
    return CloseDosFile(std::move(file)) && written;
  }
  // Adds one for each name IsTemporaryName accepts, looking in this folder and not in those below
  // it. The pid is needed for the call but not used here.
  int CountTemporaries(const fs::path& folder) const {
    int count = 0;
    long pid = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += IsTemporaryName(entry.path().filename().string(), pid);
    return count;
  }

  std::unique_ptr<TemporaryDriveC> outside_;
  std::unique_ptr<TemporaryDriveC> drive_;
};

TEST_F(FileSafetyTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
  // Every name the next saves of this process could pick points at the outside file.
  for (int n = 0; n < 400; ++n) {
    fs::create_symlink(Outside("SECRET.TXT"), Root() / "WORK" / (".quendix-" + std::to_string(getpid()) + "-" +
                                                                  std::to_string(n) + ".tmp"));
  }
  // The results are ignored on purpose: with 400 names taken, a save may either fail or find a
  // free name. Both are accepted as long as the outside file keeps its text.
  for (int k = 0; k < 3; ++k) WriteWhole("C:\\WORK\\RESULT.DAT", "result", DosOpenMode::Write);
  EXPECT_EQ(Slurp(Outside("SECRET.TXT")), "secret");
  if (fs::exists(Root() / "WORK" / "RESULT.DAT")) {
    // A link moved into place as RESULT.DAT would pass the exists check, which follows links, so
    // the file's own type is tested too.
    EXPECT_FALSE(fs::is_symlink(Root() / "WORK" / "RESULT.DAT"));
    EXPECT_EQ(Slurp(Root() / "WORK" / "RESULT.DAT"), "result");
  }
}

TEST_F(FileSafetyTest, LinksAreHeldToTheDrivesFolderByTable) {
  fs::create_symlink(Outside("SECRET.TXT"), Root() / "WORK" / "EVIL.DAT");
  fs::create_symlink(Outside("NOWHERE.TXT"), Root() / "WORK" / "DANG.VDO");
  fs::create_symlink(outside_->Folder(), Root() / "WORK" / "AWAY");
  drive_->WriteFile("WORK/REAL.DAT", "inside");
  // A relative target is resolved from the link's own folder, so this one stays in WORK, and
  // ../OTHER below leads to OTHER under the root.
  fs::create_symlink("REAL.DAT", Root() / "WORK" / "NEAR.DAT");
  fs::create_directories(Root() / "OTHER");
  fs::create_symlink("../OTHER", Root() / "WORK" / "SIDE");
  // Empties the list first, so that refusals noted before this point cannot satisfy the checks
  // below.
  TakeRefusedLinks();
  struct Case {
    const char* path;
    DosOpenMode mode;
    bool opens;
  };
  const Case cases[] = {
      {"C:\\WORK\\EVIL.DAT", DosOpenMode::Read, false},    // READ "EVIL" copied the secret in
      {"C:\\WORK\\EVIL.DAT", DosOpenMode::Append, false},  // SAVE "EVIL" appended a frame to it
      {"C:\\WORK\\EVIL.DAT", DosOpenMode::Update, false},
      {"C:\\WORK\\EVIL.DAT", DosOpenMode::Write, false},
      {"C:\\WORK\\DANG.VDO", DosOpenMode::Append, false},  // a dangling link created a file outside
      {"C:\\WORK\\DANG.VDO", DosOpenMode::Write, false},
      {"C:\\WORK\\AWAY\\SECRET.TXT", DosOpenMode::Read, false},
      {"C:\\WORK\\AWAY\\NEW.DAT", DosOpenMode::Write, false},
      {"C:\\WORK\\NEAR.DAT", DosOpenMode::Read, true},     // links within the folders keep working
      {"C:\\WORK\\NEAR.DAT", DosOpenMode::Append, true},
      {"C:\\WORK\\SIDE\\NEW.DAT", DosOpenMode::Write, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    DosFileHandle file = OpenDosFile(c.path, c.mode);
    EXPECT_EQ(file != nullptr, c.opens);
    // The close matters for SIDE\NEW.DAT: a written file takes its name only when closed, and the
    // check for OTHER/NEW.DAT relies on that.
    if (file) CloseDosFile(std::move(file));
  }
  EXPECT_FALSE(DosFileExists("C:\\WORK\\EVIL.DAT"));
  EXPECT_FALSE(ChangeDirectory("C:\\WORK\\AWAY"));
  EXPECT_EQ(Slurp(Outside("SECRET.TXT")), "secret");
  EXPECT_FALSE(fs::exists(Outside("NOWHERE.TXT")));
  EXPECT_FALSE(fs::exists(Outside("NEW.DAT")));
  EXPECT_TRUE(fs::exists(Root() / "OTHER" / "NEW.DAT"));
  EXPECT_TRUE(fs::is_symlink(Root() / "WORK" / "NEAR.DAT"));
  const std::vector<std::string> refused = TakeRefusedLinks();
  // Searched rather than compared whole, since other links are refused in the table as well.
  EXPECT_NE(std::find(refused.begin(), refused.end(), "C:\\WORK\\EVIL.DAT"), refused.end());
  EXPECT_NE(std::find(refused.begin(), refused.end(), "C:\\WORK\\DANG.VDO"), refused.end());
  EXPECT_TRUE(TakeRefusedLinks().empty());
  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  const std::vector<std::string> listed = FindDosFiles("*.*");
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "EVIL.DAT"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "NEAR.DAT"), listed.end());
}

// The text form beside an object file (BALL.WBJ.txt for BALL.WBJ) is held like every name a
// document gives; named on the command line, a link goes where it leads.
TEST_F(FileSafetyTest, TextFormsBesideAreHeldToTheDrivesFolder) {
  outside_->WriteFile("TOP.WBJ.txt", "object: TOP");
  fs::create_symlink(Outside("TOP.WBJ.txt"), Root() / "WORK" / "TOP.WBJ.txt");
  fs::create_symlink(outside_->Folder(), Root() / "AWAY");
  drive_->WriteFile("WORK/REAL.WBJ.txt", "object: REAL");
  fs::create_symlink("REAL.WBJ.txt", Root() / "WORK" / "NEAR.WBJ.txt");
  EXPECT_FALSE(HostFileBeside("C:\\WORK\\TOP.WBJ", ".txt"));
  EXPECT_FALSE(HostFileBeside("C:\\AWAY\\TOP.WBJ", ".txt"));
  ASSERT_TRUE(HostFileBeside("C:\\WORK\\NEAR.WBJ", ".txt"));
  EXPECT_EQ(Slurp(*HostFileBeside("C:\\WORK\\NEAR.WBJ", ".txt")), "object: REAL");
  // The object's path is what gets trusted, yet the link it opens up is that of the text form
  // beside it.
  TrustDosPath("C:\\WORK\\TOP.WBJ");
  ASSERT_TRUE(HostFileBeside("C:\\WORK\\TOP.WBJ", ".txt"));
  EXPECT_EQ(Slurp(*HostFileBeside("C:\\WORK\\TOP.WBJ", ".txt")), "object: TOP");
}

TEST_F(FileSafetyTest, FifosAndDevicesAreRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo((Root() / "WORK" / "X.VDO").c_str(), 0666), 0);
  fs::create_symlink("/dev/zero", Root() / "WORK" / "ZERO.DAT");
  // One limit covers all eight opens. Opening a FIFO normally waits for its other end, and
  // SIGALRM's default action ends the process.
  alarm(20);  // a test that waits in open ends here instead of hanging
  for (const char* path : {"C:\\WORK\\X.VDO", "C:\\WORK\\ZERO.DAT"}) {
    for (DosOpenMode mode : {DosOpenMode::Read, DosOpenMode::Append, DosOpenMode::Update, DosOpenMode::Write}) {
      SCOPED_TRACE(path);
      EXPECT_EQ(OpenDosFile(path, mode), nullptr);
    }
  }
  alarm(0);
  EXPECT_FALSE(DosFileExists("C:\\WORK\\X.VDO"));
  // Write mode must not have put a regular file in the FIFO's place.
  EXPECT_EQ(fs::status(Root() / "WORK" / "X.VDO").type(), fs::file_type::fifo);
}

TEST_F(FileSafetyTest, TemporariesOfProcessesThatAreGoneGoWhenTheFolderIsNextWritten) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  // Reaping the child matters: until then its pid still belongs to a zombie and would look alive.
  waitpid(gone, nullptr, 0);
  const fs::path stale = Root() / "WORK" / (".quendix-" + std::to_string(gone) + "-7.tmp");
  // The parent process is running but is not this one, so its temporary must survive because its
  // owner lives, not because it is our own.
  const fs::path living = Root() / "WORK" / (".quendix-" + std::to_string(getppid()) + "-7.tmp");
  drive_->WriteFile("WORK/" + stale.filename().string(), std::string(1000, 'x'));
  drive_->WriteFile("WORK/" + living.filename().string(), "in use");
  ASSERT_TRUE(WriteWhole("C:\\WORK\\A.DAT", "a", DosOpenMode::Write));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(living));
}

TEST_F(FileSafetyTest, AnEndingSignalRemovesTemporariesAndCutsAppendsBack) {
  drive_->WriteFile("WORK/V.VDO", "frames");
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(number);
    const pid_t child = fork();
    if (child == 0) {
      // A signal inherited as ignored would not end the child, which would then reach _exit(4).
      signal(number, SIG_DFL);
      DosFileHandle written = OpenDosFile("C:\\WORK\\NEW.DAT", DosOpenMode::Write);
      DosFileHandle appended = OpenDosFile("C:\\WORK\\V.VDO", DosOpenMode::Append);
      if (!written || !appended) _exit(3);
      WriteDosText(*written, std::string(100000, 'n'));
      WriteDosText(*appended, std::string(100000, 'p'));
      // Pushes buffered bytes out to V.VDO, so the file has really grown and there is something to
      // cut back to the six bytes of "frames".
      std::fflush(appended->stream);
      raise(number);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit codes 3 (an open failed) and 4 (the signal did not end the child) both fail here, and
    // the printed status tells them apart.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), number);
    EXPECT_EQ(CountTemporaries(Root() / "WORK"), 0);
    EXPECT_FALSE(fs::exists(Root() / "WORK" / "NEW.DAT"));
    EXPECT_EQ(drive_->ReadFile("WORK/V.VDO"), "frames");
  }
}

// A signal can land at any instant of a save, including the one between making the temporary
// and noting it; a run of kills at scattered moments finds such a gap.
TEST_F(FileSafetyTest, ASignalAtAnyMomentOfASaveLeavesNoTemporary) {
  for (int kill_number = 0; kill_number < 60; ++kill_number) {
    SCOPED_TRACE(kill_number);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGTERM, SIG_DFL);
      close(ready[0]);
      for (int save = 0;; ++save) {
        if (!WriteWhole("C:\\WORK\\S.DAT", "s", DosOpenMode::Write)) _exit(3);
        // One byte after the first complete save tells the parent that saving is under way, so the
        // kill falls among later saves.
        if (save == 0) [[maybe_unused]] const auto sent = write(ready[1], "r", 1);
      }
    }
    // With the parent's write end closed, a child that exits early makes the read return 0 instead
    // of blocking forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // Spreads the kills over 0 to 2999 microseconds: 0, 337, 674 and so on up to 2696, then 3033
    // wraps to 33. No delay repeats within the 60 runs.
    usleep(static_cast<useconds_t>((kill_number * 337) % 3000));
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_EQ(CountTemporaries(Root() / "WORK"), 0);
  }
}

TEST_F(FileSafetyTest, ASecondWriterOfOneFileIsRefusedUntilTheFirstIsDone) {
  drive_->WriteFile("WORK/V.VDO", "frames");
  fs::create_symlink("V.VDO", Root() / "WORK" / "SAME.VDO");
  DosFileLockHandle first = LockDosFileForWriting("C:\\WORK\\V.VDO");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LockDosFileForWriting("C:\\WORK\\v.vdo"), nullptr);
  EXPECT_EQ(LockDosFileForWriting("C:\\WORK\\SAME.VDO"), nullptr);  // the same file by another name
  // OTHER.VDO does not exist yet and can still be locked. The handle is a temporary, so it is gone
  // at the end of the statement.
  EXPECT_NE(LockDosFileForWriting("C:\\WORK\\OTHER.VDO"), nullptr);
  first.reset();
  EXPECT_NE(LockDosFileForWriting("C:\\WORK\\V.VDO"), nullptr);
  // Locking must not leave temporary names in the folder either.
  EXPECT_EQ(CountTemporaries(Root() / "WORK"), 0);
}

}  // namespace
}  // namespace quendix
