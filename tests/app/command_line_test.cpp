// The batch command table and its one parser: every command's help and wrong usage, and the rules of options.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/batch_dispatch.h"
#include "harness/temporary_drive.h"

namespace quendix {
namespace {

// Tests the batch command line at two levels. RunCaptured sends arguments through the whole
// dispatcher and returns the exit status with both output streams, which shows where help and
// complaints go. ParseCommandLine is called directly for the option rules, mostly against a sample
// row, so that those cases do not depend on the real commands. Tests that loop over BatchCommands
// take in a newly added command without being changed.
struct Captured {
  int status;
  std::string out;
  std::string err;
};

// The table defaults to the real commands. Each call has a temporary drive of its own, so no files
// carry over from one run to the next.
Captured RunCaptured(const std::vector<std::string>& arguments, const std::vector<BatchCommand>& commands = BatchCommands()) {
  TemporaryDriveC drive;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = RunBatch(arguments, drive.Folder(), commands);
  std::fflush(stdout);
  // Both captures must be ended on every call, because googletest allows only one open capture per
  // stream and the next call starts new ones.
  std::string out = ::testing::internal::GetCapturedStdout();
  return {status, out, ::testing::internal::GetCapturedStderr()};
}

// Uses the first usage form only; a command with several forms must therefore print that one first
// in its help.
std::string UsageLine(const BatchCommand& command) {
  return std::string("Usage: quendix-batch ") + command.name + " " + command.usage[0] + "\n";
}

TEST(BatchCommandLine, EveryCommandShowsItsHelpAndRefusesAWrongUsage) {
  for (const BatchCommand& command : BatchCommands()) {
    SCOPED_TRACE(command.name);
    Captured help = RunCaptured({command.name, "--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // the usage line must open the help.
    EXPECT_EQ(help.out.rfind(UsageLine(command), 0), 0u) << help.out;
    EXPECT_NE(help.out.find(command.summary), std::string::npos);
    EXPECT_EQ(help.err, "");

    Captured bare = RunCaptured({command.name});  // every command needs at least one argument
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find(std::string("quendix-batch ") + command.name + ": "), std::string::npos) << bare.err;
    EXPECT_NE(bare.err.find(UsageLine(command)), std::string::npos) << bare.err;
    // A command that repeats its last positional is left out, as it is not held to refusing an
    // unknown option.
    if (!command.repeatLastPositional) {
      Captured wrong = RunCaptured({command.name, "A.WBJ", "--no-such-option"});
      EXPECT_EQ(wrong.status, 2);
      EXPECT_NE(wrong.err.find("unknown option --no-such-option"), std::string::npos) << wrong.err;
    }
  }
}

TEST(BatchCommandLine, TheProgramsHelpListsEveryCommand) {
  Captured help = RunCaptured({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const BatchCommand& command : BatchCommands()) {
    for (const char* form : command.usage) {
      EXPECT_NE(help.out.find(std::string("  ") + command.name + " " + form + "\n"), std::string::npos) << form;
    }
  }
  Captured none = RunCaptured({});
  EXPECT_EQ(none.status, 2);
  // Running without arguments prints the same text as --help, but on the error stream and with
  // status 2, so a script notices the mistake.
  EXPECT_EQ(none.err, help.out);
  Captured unknown = RunCaptured({"paint"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "quendix-batch: unknown command 'paint' (try --help)\n");
}

// A row with every kind of parameter, to read the parser's rules from.
BatchCommand SampleCommand() {
  using enum BatchValue;
  // Covers a required option with an alias, a number with both limits, and a flag. The run
  // function can be null because the row is only parsed.
  return {.name = "sample",
          .usage = {"FILE.WBJ -o OUT [--count N] [--fast]"},
          .summary = "A command of the test",
          .details = nullptr,
          .positionals = {{"FILE", Document}},
          .options = {{.name = "-o", .value = HostFile, .required = true, .alias = "--output"},
                      {.name = "--count", .value = Number, .low = 1, .high = 50},
                      {.name = "--fast", .value = Flag}},
          .run = nullptr};
}

TEST(BatchCommandLine, OptionsByTable) {
  const BatchCommand command = SampleCommand();
  // An empty problem means the arguments are accepted. For --count both limits are inside the
  // range: 1 and 50 pass, 0 and 51 do not. "-3" is taken as the value of --count and not as an
  // option, "2e1" is refused although it could be read as 20, and the 14-digit number must be
  // refused and not wrap into the range.
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"A.WBJ", "-o", "x.png"}, ""},
      {{"-o", "x.png", "A.WBJ", "--count", "50", "--fast"}, ""},
      {{"A.WBJ", "--output", "x.png", "--count=1"}, ""},
      {{"A.WBJ"}, "-o is missing"},
      {{"-o", "x.png"}, "FILE is missing"},
      {{"A.WBJ", "-o"}, "-o needs a value"},
      {{"A.WBJ", "-o", "x", "-o", "y"}, "-o is given twice"},
      {{"A.WBJ", "-o", "x", "B.WBJ"}, "'B.WBJ' is one argument too many"},
      {{"A.WBJ", "-o", "x", "--count", "0"}, "--count takes a whole number from 1 to 50"},
      {{"A.WBJ", "-o", "x", "--count", "51"}, "--count takes a whole number from 1 to 50"},
      {{"A.WBJ", "-o", "x", "--count", "-3"}, "--count takes a whole number from 1 to 50"},
      {{"A.WBJ", "-o", "x", "--count", "2e1"}, "--count takes a whole number from 1 to 50"},
      {{"A.WBJ", "-o", "x", "--count", "99999999999999"}, "--count takes a whole number from 1 to 50"},
      {{"A.WBJ", "-o", "x", "--fast=yes"}, "--fast takes no value"},
      {{"A.WBJ", "-o", "x", "-f"}, "unknown option -f"},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = ParseCommandLine(command, c.arguments);
    EXPECT_EQ(parsed.problem, c.problem) << ::testing::PrintToString(c.arguments);
    EXPECT_FALSE(parsed.help);
  }
  // The positional stands between options here, and --count uses the "=" form, yet the values must
  // come out the same as in the usual order.
  ParsedCommandLine parsed = ParseCommandLine(command, {"-o", "x.png", "A.WBJ", "--count=7", "--fast"});
  EXPECT_EQ(parsed.run.positionals, std::vector<std::string>{"A.WBJ"});
  EXPECT_EQ(OptionValue(parsed.run, "-o"), "x.png");
  EXPECT_EQ(NumberOption(parsed.run, "--count"), 7);
  EXPECT_TRUE(FlagGiven(parsed.run, "--fast"));
  // Help wins over completeness: the required -o is absent in both calls, and FILE too in the
  // second.
  EXPECT_TRUE(ParseCommandLine(command, {"A.WBJ", "--help"}).help);
  EXPECT_TRUE(ParseCommandLine(command, {"-h"}).help);
}

TEST(BatchCommandLine, ACommandOfFreeTextTakesEveryArgumentAsText) {
  const BatchCommand& eval = BatchCommands()[0];
  // The test takes eval by its position in the table, so it stops here if the rows are ever
  // reordered.
  ASSERT_STREQ(eval.name, "eval");
  // With --help in third place, it must stay in the list as text like the operators and numbers
  // around it.
  ParsedCommandLine parsed = ParseCommandLine(eval, {"-X", "+", "--help", "-1"});
  EXPECT_EQ(parsed.problem, "");
  EXPECT_FALSE(parsed.help) << "--help counts only as the first argument";
  EXPECT_EQ(parsed.run.positionals, (std::vector<std::string>{"-X", "+", "--help", "-1"}));
}

// The check command's one positional is a file, or with --section a line: what is missing
// is named as the usage names it.
TEST(BatchCommandLine, AMissingPositionalIsNamedAsTheUsageNamesIt) {
  Captured files = RunCaptured({"check"});
  EXPECT_EQ(files.status, 2);
  EXPECT_EQ(files.err.rfind("quendix-batch check: FILE is missing\n", 0), 0u) << files.err;
  // "obj" is used up as the value of --section, so no positional is left and the missing one is
  // now called LINE. Only the start of the error text is compared, which leaves room for more text
  // after it.
  Captured lines = RunCaptured({"check", "--section", "obj"});
  EXPECT_EQ(lines.status, 2);
  EXPECT_EQ(lines.err.rfind("quendix-batch check: LINE is missing\n", 0), 0u) << lines.err;
}

}  // namespace
}  // namespace quendix
