// A repeated file positional: every file mounted in order, or all kept as text under an option.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/run_folders.h"
#include "harness/temporary_drive.h"

namespace quendix {
namespace {

namespace fs = std::filesystem;

// Parses command lines for a command made up here, whose one positional repeats, and checks what
// the run holds after mounting. ParseCommandLine has to come first, since MountRunFolders works on
// the run it returns; both report trouble as text, empty on success. The --section option switches
// the positionals from files to plain text.
BatchCommand RepeatedCommand() {
  using enum BatchValue;
  return {.name = "check",
          .usage = {"FILE..."},
          .summary = "A command of the test",
          .details = nullptr,
          .positionals = {{.name = "FILE", .value = Document, .textWhen = "--section"}},
          .repeatLastPositional = true,
          .options = {{.name = "--section", .value = Text}},
          .run = nullptr};
}

TEST(RepeatedFilesTest, EveryFileIsMountedInOrderWithItsOwnFolder) {
  TemporaryDriveC drive;
  const std::string start = drive.Folder();
  // Only the folder is created here, not the three files named below.
  fs::create_directories(start + "/a");
  const BatchCommand command = RepeatedCommand();
  ParsedCommandLine parsed = ParseCommandLine(command, {start + "/ONE.WBJ", start + "/a/two.wnm", start + "/THREE.WVF"});
  ASSERT_EQ(parsed.problem, "");
  ASSERT_EQ(MountRunFolders(parsed.run, start), "");
  const std::vector<BatchFile>& files = parsed.run.repeatedFiles;
  ASSERT_EQ(files.size(), 3u);
  // Drives follow the first appearance of each folder: the start folder is C: and a becomes D:.
  // The third file is back in the start folder and shares C: instead of getting a drive of its
  // own.
  EXPECT_EQ(files[0].dosPath, "C:\\ONE.WBJ");
  EXPECT_EQ(files[1].dosPath, "D:\\TWO.WNM");
  EXPECT_EQ(files[1].folder, "D:\\");
  EXPECT_EQ(files[2].typed, start + "/THREE.WVF");
  EXPECT_EQ(files[2].folder, "C:\\");
}

TEST(RepeatedFilesTest, TheTextOptionKeepsEveryArgumentAsText) {
  TemporaryDriveC drive;
  const BatchCommand command = RepeatedCommand();
  // The word after --section is the option's own value, so only the last two arguments remain as
  // positionals.
  ParsedCommandLine parsed = ParseCommandLine(command, {"--section", "obj", "PLOT 1, 2, 3", "X = 1"});
  ASSERT_EQ(parsed.problem, "");
  EXPECT_EQ(MountRunFolders(parsed.run, drive.Folder()), "");  // no name check of the lines
  EXPECT_TRUE(parsed.run.repeatedFiles.empty());
  EXPECT_TRUE(parsed.run.files.empty());
  EXPECT_EQ(parsed.run.positionals, (std::vector<std::string>{"PLOT 1, 2, 3", "X = 1"}));
}

TEST(RepeatedFilesTest, OneNameThatDoesNotFitRefusesTheRun) {
  TemporaryDriveC drive;
  const BatchCommand command = RepeatedCommand();
  ParsedCommandLine parsed = ParseCommandLine(command, {"ONE.WBJ", "TOO-LONG-NAME.WBJ"});
  EXPECT_NE(MountRunFolders(parsed.run, drive.Folder()).find("does not fit"), std::string::npos);
}

}  // namespace
}  // namespace quendix
