// The one argument parser of quendix-batch, and the usage texts it prints from the command table.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/batch_command.h"

namespace quendix {

// The arguments after the command's name, read against its row: positionals in order, options
// with a value ("-o FILE", "--fps 5", "--fps=5"), flags, and --help / -h. For a command whose
// positionals take any text, an argument that names none of its options is text ("-1", "-X").
struct ParsedCommandLine {
  BatchRun run;           // positionals, values, numbers and flags; files are mounted later
  bool help = false;      // --help or -h was given
  std::string problem;    // what is wrong with the arguments, empty when they are right
};
ParsedCommandLine ParseCommandLine(const BatchCommand& command, const std::vector<std::string>& arguments);

// "Usage: quendix-batch NAME FORM" and one aligned line for each further form.
void PrintCommandUsage(const BatchCommand& command, std::FILE* out);
// The usage, the summary and the details of one command (its --help).
void PrintCommandHelp(const BatchCommand& command, std::FILE* out);
// What quendix-batch is and every command of the table (quendix-batch --help).
void PrintProgramHelp(const std::vector<BatchCommand>& commands, std::FILE* out);

// A wrong call that only the command can see: prints "quendix-batch NAME: problem" and the
// command's usage on stderr, and returns the status of wrong usage, 2.
int RefuseUsage(const BatchRun& run, const std::string& problem);
constexpr int kStatusWrongUsage = 2;

}  // namespace quendix
