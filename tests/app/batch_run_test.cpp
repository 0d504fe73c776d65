// One batch run: its drives and DOS paths, its start-up files with the shipped fallbacks, a key
// wait ending as an error, and the one-line error report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/batch_dispatch.h"
#include "app/batch_output.h"
#include "app/command_line.h"
#include "app/run_configuration.h"
#include "app/run_folders.h"
#include "app/shipped_files.h"
#include "core/configuration_files.h"
#include "core/error_code.h"
#include "harness/temporary_drive.h"
#include "platform/dos_files.h"
#include "textui/keyboard.h"

namespace quendix {
namespace {

namespace fs = std::filesystem;

// Follows a batch run from typed arguments to exit status. The fixture parses arguments against a
// made-up command and mounts their folders as drives; the tests then check the DOS paths and the
// configuration loaded through those drives. Parsing comes first because MountRunFolders works in
// place on the run inside the parse result, and LoadRunConfiguration in turn takes the mounted
// run. The last two tests do without the fixture: one sends a whole command through RunBatch, the
// other turns error records into report lines.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The options cover a video file, a plain DOS file and a folder. run can stay null because the
// fixture parses and mounts but does not run the command.
BatchCommand FolderCommand() {
  using enum BatchValue;
  return {.name = "render",
          .usage = {"FILE.WBJ [-o OUT.VDO] [--data DATA.DAT] [--video-dir DIR]"},
          .summary = "A command of the test",
          .details = nullptr,
          .positionals = {{"FILE", Document}},
          .options = {{.name = "-o", .value = VideoFile},
                      {.name = "--data", .value = DosFile},
                      {.name = "--video-dir", .value = VideoFolder}},
          .run = nullptr};
}

class BatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The start folder lies one level down, so that elsewhere can be its sibling and needs drives
    // of its own.
    start_ = drive_.Folder() + "/start";
    fs::create_directories(start_ + "/work");
    fs::create_directories(drive_.Folder() + "/elsewhere/videos");
  }
  // Parses and mounts the arguments of FolderCommand.
  BatchRun Mount(const std::vector<std::string>& arguments, std::string* problem = nullptr) {
    ParsedCommandLine parsed = ParseCommandLine(command_, arguments);
    EXPECT_EQ(parsed.problem, "");
    // Mounting fills in parsed.run and returns a problem text, empty on success. A caller
    // expecting a refusal passes problem and checks the text itself; otherwise a non-empty text
    // fails the test here.
    std::string mounted = MountRunFolders(parsed.run, start_);
    if (problem != nullptr) *problem = mounted;
    else EXPECT_EQ(mounted, "");
    return parsed.run;
  }

  TemporaryDriveC drive_;
  std::string start_;
  BatchCommand command_ = FolderCommand();
};

TEST_F(BatchRunTest, EachFolderIsADriveAndEachFileADosPath) {
  const std::string elsewhere = drive_.Folder() + "/elsewhere";
  WriteFile(start_ + "/work/top.wbj", "top");
  WriteFile(elsewhere + "/Sin.Dat", "data");
  // Four different folders are in play: C is the start folder, and D, E and F follow in the order
  // of the arguments typed here.
  BatchRun run = Mount({start_ + "/work/top.wbj", "-o", elsewhere + "/videos/spin.vdo", "--data", elsewhere + "/Sin.Dat"});

  const BatchFile& document = *FileArgument(run, "FILE");
  EXPECT_EQ(document.dosPath, "D:\\TOP.WBJ");
  EXPECT_EQ(document.folder, "D:\\");
  EXPECT_EQ(document.baseName, "TOP");
  EXPECT_EQ(document.extension, ".WBJ");
  EXPECT_EQ(document.typed, start_ + "/work/top.wbj");
  EXPECT_EQ(FileArgument(run, "-o")->dosPath, "E:\\SPIN.VDO");
  EXPECT_EQ(FileArgument(run, "--data")->dosPath, "F:\\SIN.DAT");
  // An option that was not typed gives a null pointer, so a lookup has to be tested before it is
  // dereferenced.
  EXPECT_EQ(FileArgument(run, "--video-dir"), nullptr);
  EXPECT_EQ(run.startDirectory, "C:\\");
  EXPECT_EQ(run.workDirectory, "D:\\");
  // Without --video-dir the video directory is the folder of the -o file.
  EXPECT_EQ(run.videoDirectory, "E:\\");

  // The host file is named top.wbj in lower case, so reading it through D:\TOP.WBJ shows that the
  // lookup ignores case.
  std::ifstream top(*HostPathOf(document.dosPath));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(top), {}), "top");
  EXPECT_TRUE(DosFileExists("F:\\SIN.DAT"));
  EXPECT_FALSE(DosFileExists("D:\\..\\..\\elsewhere\\SIN.DAT")) << "a name cannot leave its drive's folder";
  EXPECT_EQ(DriveHostFolder('C'), start_);
}

TEST_F(BatchRunTest, AFolderMountedOnceKeepsItsDrive) {
  WriteFile(start_ + "/TOP.WBJ", "top");
  // Relative to the current folder of the process is not the start folder; give both absolutely.
  BatchRun run = Mount({start_ + "/./TOP.WBJ", "-o", start_ + "/../start/OUT.VDO", "--video-dir", start_ + "/work/"});
  // The ./ and ../start spellings both resolve to the start folder, so both files land on C
  // instead of taking new letters.
  EXPECT_EQ(FileArgument(run, "FILE")->dosPath, "C:\\TOP.WBJ");
  EXPECT_EQ(FileArgument(run, "-o")->dosPath, "C:\\OUT.VDO");
  EXPECT_EQ(run.workDirectory, "C:\\");
  EXPECT_EQ(run.videoDirectory, "D:\\") << "--video-dir names the video directory";
  // The slash typed after work is not part of the recorded host folder.
  EXPECT_EQ(DriveHostFolder('D'), start_ + "/work");
}

TEST_F(BatchRunTest, ANameThatDoesNotFitEightDotThreeIsRefused) {
  std::string problem;
  // The base name has 11 characters where 8 are allowed.
  Mount({start_ + "/a-long-name.wbj"}, &problem);
  EXPECT_EQ(problem, "File name a-long-name.wbj does not fit the DOS form NAME.EXT (8 and 3 letters or digits)");
  // A path ending in a slash holds no file name at all; the test asks only that some problem is
  // reported.
  Mount({start_ + "/"}, &problem);
  EXPECT_NE(problem, "");
}

TEST_F(BatchRunTest, TheStartFilesComeFromTheStartFolderOrAreTheShippedOnes) {
  // TOP.WBJ is not written here, yet mounting succeeds. No start-up files exist either, so the
  // first load has to fall back on the shipped ones.
  BatchRun run = Mount({start_ + "/work/TOP.WBJ"});
  std::unique_ptr<SystemConfig> shipped = LoadRunConfiguration(run);
  EXPECT_EQ(FieldText(shipped->folders.startDirectory), "C:\\");
  EXPECT_EQ(FieldText(shipped->folders.workDirectory), "D:\\");
  // With neither -o nor --video-dir typed, the video directory falls back to the start folder.
  EXPECT_EQ(FieldText(shipped->folders.videoDirectory), "C:\\");
  EXPECT_EQ(shipped->settings, SystemConfig{}.settings);
  EXPECT_EQ(std::string(shipped->colours.colorChart->begin(), shipped->colours.colorChart->end()), ShippedColorChartBytes());
  std::set<unsigned char> shippedCharacters;  // the first character of every line defines it
  std::istringstream lines{std::string(ShippedGlyphText())};
  for (std::string line; std::getline(lines, line);) shippedCharacters.insert(static_cast<unsigned char>(line[0]));
  ASSERT_GT(shippedCharacters.size(), 5u);
  std::size_t slots = 0;
  for (const auto& slot : shipped->glyphSlots) slots += slot != nullptr;
  EXPECT_EQ(slots, shippedCharacters.size());
  // A glyph's slot is its character code less 32, so 'A' (65) sits in slot 33.
  for (unsigned char c : shippedCharacters) EXPECT_NE(shipped->glyphSlots[c - 32], nullptr) << c;

  SystemConfig own;
  SetFieldText(own.settings[kSettingPlaybackSpeed], "25");
  std::vector<std::uint8_t> bytes = EncodeConfiguration(own);
  // This name is in lower case and the next two are in upper case; all three must be found.
  WriteFile(start_ + "/quendix.cfg", std::string(bytes.begin(), bytes.end()));
  // 768 bytes are 256 colours of three bytes, all 7, so entry 500 stands for any entry.
  WriteFile(start_ + "/QUENDIX.RGB", std::string(768, '\x07'));
  // The space after \x10 also ends the hex escape, which would otherwise take in any hex digits
  // that follow.
  WriteFile(start_ + "/QUENDIX.FNF", "B 0.1,0.1\x10 0.9,0.9\n");
  std::unique_ptr<SystemConfig> loaded = LoadRunConfiguration(run);
  EXPECT_EQ(SettingNumber(loaded->settings, kSettingPlaybackSpeed), 25);
  EXPECT_EQ(FieldText(loaded->folders.workDirectory), "D:\\") << "the document's folder, not the file's";
  EXPECT_EQ((*loaded->colours.colorChart)[500], 7);
  // The glyph file in the start folder stands alone and defines only B, so the slot for A stays
  // empty.
  EXPECT_EQ(loaded->glyphSlots['A' - 32], nullptr);
  EXPECT_NE(loaded->glyphSlots['B' - 32], nullptr);
  EXPECT_EQ(CurrentDirectory(), "C:\\");
}

TEST(BatchRun, AKeyWaitEndsTheRunWithStatusOne) {
  // The command itself could return only 0 or 3, so the status 1 expected below shows that the
  // wait ended the run before ReadKey gave a key back.
  BatchCommand waits{.name = "wait",
                     .usage = {"TEXT"},
                     .summary = "Waits for a key",
                     .details = nullptr,
                     .positionals = {{"TEXT", BatchValue::Text}},
                     .run = [](const BatchRun&) { return ReadKey() == 'y' ? 0 : 3; }};
  TemporaryDriveC drive;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunBatch({"wait", "now"}, drive.Folder(), {waits}), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "quendix-batch wait: the work waited for a key press, which a batch run cannot give\n");
}

TEST(BatchRun, AnErrorReportIsOneLine) {
  SystemConfig config;
  config.errors.context = "Error in action details";
  config.errors.detail = "Division by zero";
  config.errors.line = 2;
  struct Case {
    int code;
    std::int16_t line;
    const char* report;
  } cases[] = {
      {kErrorScriptMath, 2, "Error in action details: Mathematical error: Division by zero: Line 3"},
      {kErrorScript, 2, "Error in action details: Division by zero: Line 3"},
      {kErrorScript, -1, "Error in action details: Division by zero"},
      {kErrorFailure, 2, "Error in action details"},
      {kErrorString, 0, "Error in action details: String error: Division by zero: Line 1"},
      {kErrorFileNotFound, 2, "File not found"},
      {kErrorOutOfMemory, 2, "Out of memory"},
      {27, 2, "User interrupt"},
  };
  for (const Case& c : cases) {
    config.errors.line = c.line;
    EXPECT_EQ(ErrorReportLine(config, c.code), c.report) << c.code;
  }
  config.errors.line = -1;
  ::testing::internal::CaptureStderr();
  // The printed form adds the line break and returns 1, which can serve as the exit status.
  EXPECT_EQ(PrintErrorReport(config, kErrorScript), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error in action details: Division by zero\n");
}

}  // namespace
}  // namespace quendix
