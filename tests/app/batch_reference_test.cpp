// docs/BATCH.md: made from the command table, holding every help text quendix-batch prints, and
// the committed copy in step with the table.
#include "app/batch_reference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/batch_dispatch.h"
#include "harness/temporary_drive.h"

namespace quendix {
namespace {

// Prints the reference from a command table into a temporary file and looks in it for the help
// that the program itself prints for the same table. The real table, a table with one more row and
// the committed document are checked in turn. Both sides are made afresh in each test, so a
// changed help text needs no change here.
std::string Reference(const std::vector<BatchCommand>& commands) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return "";
  PrintBatchReference(commands, file);
  // The position after printing is the length of the text, so it has to be taken before the
  // rewind.
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
  std::fclose(file);
  return text;
}

// What quendix-batch prints on stdout for these arguments.
std::string HelpOutput(const std::vector<std::string>& arguments, const std::vector<BatchCommand>& commands) {
  TemporaryDriveC drive;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunBatch(arguments, drive.Folder(), commands), 0);
  // Text still in the stdio buffer would be missing from the capture, so it is pushed out first.
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

void ExpectEveryHelpIn(const std::string& reference, const std::vector<BatchCommand>& commands) {
  // The closing fence follows the help directly, so this also requires the help to end with a line
  // break.
  EXPECT_NE(reference.find("```text\n" + HelpOutput({"--help"}, commands) + "```\n"), std::string::npos);
  for (const BatchCommand& command : commands) {
    SCOPED_TRACE(command.name);
    // The line break in front makes the heading begin a line, and the fences on both sides make
    // the whole help match, not just a part of it.
    const std::string section = std::string("\n## ") + command.name + "\n\n```text\n" +
                                HelpOutput({command.name, "--help"}, commands) + "```\n";
    EXPECT_NE(reference.find(section), std::string::npos) << reference;
    EXPECT_NE(reference.find(std::string("- [") + command.name + "](#" + command.name + ")\n"), std::string::npos);
  }
}

TEST(BatchReference, HoldsTheProgramsHelpAndEveryCommandsHelpUnderItsHeading) {
  ExpectEveryHelpIn(Reference(BatchCommands()), BatchCommands());
}

TEST(BatchReference, ANewRowOfTheTableGetsItsSection) {
  std::vector<BatchCommand> commands = BatchCommands();
  // Added to a copy, so the program's own table stays as it is. The row can do without a function
  // to run because only its help is asked for.
  commands.push_back({.name = "sample",
                      .usage = {"FILE.VDO [--fast]"},
                      .summary = "A command of the test",
                      .details = "Its details, on\ntwo lines.",
                      .positionals = {{"FILE.VDO", BatchValue::VideoFile}},
                      .options = {{.name = "--fast", .value = BatchValue::Flag}},
                      .run = nullptr});
  const std::string reference = Reference(commands);
  ExpectEveryHelpIn(reference, commands);
  EXPECT_NE(reference.find("Its details, on\ntwo lines.\n```"), std::string::npos) << reference;
}

TEST(BatchReference, TheCommittedCopyIsInStepWithTheTable) {
  // Binary mode keeps the line ends as they are, so a copy with other line ends counts as
  // different. A file that cannot be opened reads as empty text and fails as well.
  std::ifstream file(std::string(QUENDIX_SOURCE_DIR) + "/docs/BATCH.md", std::ios::binary);
  std::stringstream committed;
  committed << file.rdbuf();
  // Comparing inside EXPECT_TRUE makes a failure print the advice below rather than both whole
  // documents.
  EXPECT_TRUE(committed.str() == Reference(BatchCommands()))
      << "docs/BATCH.md differs from the command table of quendix-batch; run "
         "cmake --build <build folder> --target update-batch-reference and commit docs/BATCH.md";
}

}  // namespace
}  // namespace quendix
