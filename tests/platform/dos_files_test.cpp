// The DOS file services over a real temporary folder mounted as drive C:.
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <sys/stat.h>

#include "harness/temporary_drive.h"

namespace quendix {
namespace {

namespace fs = std::filesystem;

class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_ = std::make_unique<TemporaryDriveC>();
    root_ = drive_->Folder();
    fs::create_directories(root_ / "work" / "Sub");
    Write(root_ / "QUENDIX.CFG", "config");
    Write(root_ / "work" / "walk.wbj", "old");
    Write(root_ / "work" / "Ball.WBJ", "ball");
  }
  void TearDown() override { drive_.reset(); }

  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::unique_ptr<TemporaryDriveC> drive_;
  fs::path root_;
};

TEST_F(DosFilesTest, MapsDosPathsOntoTheMountedFolderByTable) {
  struct Case {
    const char* current;  // directory to change to first
    const char* path;
    const char* host;  // relative to the root, nullptr: no host path
  };
  const Case cases[] = {
      {"C:\\", "C:\\QUENDIX.CFG", "QUENDIX.CFG"},
      {"C:\\", "c:\\quendix.cfg", "QUENDIX.CFG"},            // upper and lower case matched on disk
      {"C:\\", "\\WORK\\WALK.WBJ", "work/walk.wbj"},
      {"C:\\", "WORK\\BALL.wbj", "work/Ball.WBJ"},
      {"C:\\WORK", "WALK.WBJ", "work/walk.wbj"},              // relative to the current directory
      {"C:\\WORK", "SUB\\NEW.DAT", "work/Sub/NEW.DAT"},       // a new name is spelled as given
      {"C:\\WORK", "..\\QUENDIX.CFG", "QUENDIX.CFG"},
      {"C:\\", "..\\..\\QUENDIX.CFG", "QUENDIX.CFG"},         // ".." stops at the root
      {"C:\\WORK\\SUB", "..\\..\\..\\..\\WORK", "work"},
      {"C:\\", "D:\\QUENDIX.CFG", nullptr},                   // unknown drive
      {"C:\\", "A:WALK.WBJ", nullptr},
  };
  for (const Case& c : cases) {
    MountDriveC(root_.string());
    ASSERT_TRUE(ChangeDirectory(c.current)) << c.current;
    auto host = HostPathOf(c.path);
    if (c.host == nullptr) {
      EXPECT_FALSE(host) << c.path;
    } else {
      ASSERT_TRUE(host) << c.path;
      EXPECT_EQ(fs::path(*host).lexically_normal(), (root_ / c.host).lexically_normal()) << c.path;
    }
  }
}

TEST_F(DosFilesTest, DirectoriesAndDrives) {
  EXPECT_EQ(CurrentDirectory(), "C:\\");
  EXPECT_TRUE(ChangeDirectory("work\\sub"));
  EXPECT_EQ(CurrentDirectory(), "C:\\WORK\\SUB");
  EXPECT_FALSE(ChangeDirectory("C:\\NOWHERE"));
  EXPECT_EQ(CurrentDirectory(), "C:\\WORK\\SUB");
  EXPECT_FALSE(ChangeDirectory("D:\\"));
  EXPECT_TRUE(ChangeDirectory(".."));
  EXPECT_EQ(CurrentDirectory(), "C:\\WORK");

  SelectDrive(4);  // D: is unknown: the current drive stays C:
  EXPECT_EQ(CurrentDrive(), 3);
  SelectDrive(1);
  EXPECT_EQ(CurrentDrive(), 3);
  EXPECT_TRUE(DosFileExists("WALK.WBJ"));
  EXPECT_FALSE(DosFileExists("D:\\WORK\\WALK.WBJ"));
  EXPECT_TRUE(DosDirectoryExists("C:\\WORK\\SUB"));
  EXPECT_FALSE(DosFileExists("C:\\WORK\\SUB"));
}

// A second host folder as drive D:: its own root that ".." cannot leave, its own current directory.
TEST_F(DosFilesTest, AFurtherDriveHasItsOwnRootAndCurrentDirectory) {
  const fs::path other = root_ / "other";
  fs::create_directories(other / "Deep");
  Write(other / "echo.wbj", "echo");
  ASSERT_TRUE(MountDrive('D', other.string()));
  EXPECT_FALSE(MountDrive('C', other.string()));
  EXPECT_EQ(DriveHostFolder('D'), other.string());
  EXPECT_FALSE(DriveHostFolder('E'));

  EXPECT_EQ(Read(*HostPathOf("D:\\ECHO.WBJ")), "echo");
  EXPECT_EQ(fs::path(*HostPathOf("D:\\..\\..\\QUENDIX.CFG")).lexically_normal(), (other / "QUENDIX.CFG").lexically_normal());
  EXPECT_FALSE(DosFileExists("D:\\..\\QUENDIX.CFG"));  // C:'s file is not reachable from D:

  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  ASSERT_TRUE(ChangeDirectory("D:\\DEEP"));  // changes D:'s directory, not the current drive
  EXPECT_EQ(CurrentDrive(), 3);
  EXPECT_EQ(CurrentDirectory(), "C:\\WORK");
  EXPECT_EQ(fs::path(*HostPathOf("D:..\\ECHO.WBJ")).lexically_normal(), (other / "echo.wbj").lexically_normal());
  SelectDrive(4);
  EXPECT_EQ(CurrentDrive(), 4);
  EXPECT_EQ(CurrentDirectory(), "D:\\DEEP");
  EXPECT_TRUE(DosFileExists("..\\ECHO.WBJ"));
  EXPECT_TRUE(DosFileExists("C:WALK.WBJ"));  // C:'s current directory is still C:\WORK

  MountDriveC(root_.string());  // a new mount of C: forgets the other drives
  EXPECT_EQ(CurrentDrive(), 3);
  EXPECT_FALSE(DosFileExists("D:\\ECHO.WBJ"));
}

TEST_F(DosFilesTest, FindListsOnlyEightDotThreeNamesAndNoTemporaries) {
  Write(root_ / "work" / "a-long-host-name.wbj", "x");
  Write(root_ / "work" / "LONGNAME1.WBJ", "x");
  Write(root_ / "work" / ".quendix-1-0.tmp", "x");
  Write(root_ / "work" / "notes.txt", "x");
  Write(root_ / "work" / "caf\xC3\xA9.wbj", "x");  // a UTF-8 host name
  Write(root_ / "work" / "ECHO.WBJ", "x");  // one DOS name for both
  Write(root_ / "work" / "echo.wbj", "x");
  fs::create_directories(root_ / "work" / "DIR.WBJ");
  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));

  auto names = FindDosFiles("*.WBJ");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"BALL.WBJ", "ECHO.WBJ", "WALK.WBJ"}));

  auto all = FindDosFiles("C:\\WORK\\*.*");
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"BALL.WBJ", "ECHO.WBJ", "NOTES.TXT", "WALK.WBJ"}));
  EXPECT_EQ(FindDosFiles("\\*.CFG"), (std::vector<std::string>{"QUENDIX.CFG"}));
  EXPECT_TRUE(FindDosFiles("D:\\*.*").empty());
}

TEST_F(DosFilesTest, WriteReplacesTheOldFileOnlyWhenComplete) {
  const fs::path target = root_ / "work" / "walk.wbj";
  {
    DosFileHandle unclosed = OpenDosFile("C:\\WORK\\WALK.WBJ", DosOpenMode::Write);
    ASSERT_TRUE(unclosed);
    ASSERT_TRUE(WriteDosText(*unclosed, "half"));
  }  // dropped without CloseDosFile: nothing replaced
  EXPECT_EQ(Read(target), "old");

  DosFileHandle failed = OpenDosFile("C:\\WORK\\WALK.WBJ", DosOpenMode::Write);
  ASSERT_TRUE(failed);
  WriteDosText(*failed, "broken");
  failed->failed = true;  // as after a write error
  EXPECT_FALSE(CloseDosFile(std::move(failed)));
  EXPECT_EQ(Read(target), "old");

  DosFileHandle complete = OpenDosFile("C:\\WORK\\WALK.WBJ", DosOpenMode::Write);
  ASSERT_TRUE(complete);
  ASSERT_TRUE(WriteDosText(*complete, "new"));
  EXPECT_EQ(Read(target), "old");  // still the old file while writing
  EXPECT_TRUE(CloseDosFile(std::move(complete)));
  EXPECT_EQ(Read(target), "new");

  // No temporaries are left behind, and the name on disk keeps its spelling.
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(root_ / "work")) entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"Ball.WBJ", "Sub", "walk.wbj"}));
}

// A new file or folder gets the permissions of the user's umask, as every file the programs write.
TEST_F(DosFilesTest, NewFilesTakeTheUsersUmask) {
  const mode_t previous = umask(027);
  DosFileHandle file = OpenDosFile("C:\\WORK\\NEW.DAT", DosOpenMode::Write);
  ASSERT_TRUE(file);
  ASSERT_TRUE(WriteDosText(*file, "new"));
  ASSERT_TRUE(CloseDosFile(std::move(file)));
  ASSERT_TRUE(CreateDosDirectory("C:\\WORK\\NEWDIR"));
  umask(previous);
  EXPECT_EQ(fs::status(root_ / "work" / "NEW.DAT").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(root_ / "work" / "NEWDIR").permissions(), fs::perms(0750));
}

TEST_F(DosFilesTest, WriteIntoAMissingFolderIsRefused) {
  EXPECT_FALSE(OpenDosFile("C:\\NOWHERE\\FILE.DAT", DosOpenMode::Write));
  EXPECT_FALSE(OpenDosFile("D:\\FILE.DAT", DosOpenMode::Write));
  EXPECT_FALSE(OpenDosFile("C:\\WORK\\MISSING.DAT", DosOpenMode::Read));
}

TEST_F(DosFilesTest, TextModeWritesCrLfAndReadsEitherLineEnd) {
  DosFileHandle out = OpenDosFile("C:\\WORK\\LINES.TXT", DosOpenMode::Write, true);
  ASSERT_TRUE(out);
  ASSERT_TRUE(WriteDosText(*out, "one\ntwo\n"));
  ASSERT_TRUE(CloseDosFile(std::move(out)));
  EXPECT_FALSE(fs::exists(root_ / "WORK"));  // written into the existing "work", no second folder
  EXPECT_EQ(Read(root_ / "work" / "LINES.TXT"), "one\r\ntwo\r\n");

  Write(root_ / "work" / "mixed.txt", "crlf\r\nlf\nlast\x1A" "after");
  DosFileHandle in = OpenDosFile("C:\\WORK\\MIXED.TXT", DosOpenMode::Read, true);
  ASSERT_TRUE(in);
  EXPECT_EQ(ReadDosLine(*in, 80), "crlf\n");
  EXPECT_EQ(ReadDosLine(*in, 80), "lf\n");
  EXPECT_EQ(ReadDosLine(*in, 80), "last");  // Ctrl-Z ends the text
  EXPECT_EQ(ReadDosLine(*in, 80), std::nullopt);
  EXPECT_TRUE(DosFileAtEnd(*in));

  DosFileHandle binary = OpenDosFile("C:\\WORK\\MIXED.TXT", DosOpenMode::Read);
  char bytes[6] = {};
  EXPECT_EQ(ReadDosFile(*binary, bytes, 6), 6u);
  EXPECT_EQ(std::string(bytes, 6), "crlf\r\n");
}

TEST_F(DosFilesTest, LittleEndianFieldsRoundTrip) {
  DosFileHandle out = OpenDosFile("C:\\FIELDS.BIN", DosOpenMode::Write);
  ASSERT_TRUE(WriteI16(*out, -2) && WriteU16(*out, 0x1234) && WriteI32(*out, -100000));
  ASSERT_TRUE(CloseDosFile(std::move(out)));
  EXPECT_EQ(Read(root_ / "FIELDS.BIN"), std::string("\xFE\xFF\x34\x12\x60\x79\xFE\xFF", 8));
  DosFileHandle in = OpenDosFile("C:\\FIELDS.BIN", DosOpenMode::Read);
  std::int16_t a = 0;
  std::uint16_t b = 0;
  std::int32_t c = 0;
  ASSERT_TRUE(ReadI16(*in, a) && ReadU16(*in, b) && ReadI32(*in, c));
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 0x1234);
  EXPECT_EQ(c, -100000);
  EXPECT_FALSE(ReadU16(*in, b));  // a short read
}

}  // namespace
}  // namespace quendix
