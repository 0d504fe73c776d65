// The Markdown reference of quendix-batch: the help texts of the command table in code blocks.
#include "app/batch_reference.h"

#include "app/command_line.h"

namespace quendix {

// Writes a Markdown page in two passes over the command table: first a list of links, then a
// section for each command with its help in a code block. Both passes take the name from the same
// entry, which keeps links and headings in step.
void PrintBatchReference(const std::vector<BatchCommand>& commands, std::FILE* out) {
  std::fputs("# quendix-batch\n\n"
             "<!-- Made by tools/make_batch_reference.cpp from the command table in src/app/batch_command.cpp;\n"
             "     edit the table, then run: cmake --build <build folder> --target update-batch-reference -->\n\n"
             "The engine without the screens, for scripts, CI and the shell. This page holds what\n"
             "`quendix-batch --help` prints, then what `quendix-batch COMMAND --help` prints for every command.\n\n",
             out);
  for (const BatchCommand& command : commands) std::fprintf(out, "- [%s](#%s)\n", command.name, command.name);
  std::fputs("\n```text\n", out);
  PrintProgramHelp(commands, out);
  // The closing fence needs a line of its own, so the help printed before it must end in a
  // newline.
  std::fputs("```\n", out);
  for (const BatchCommand& command : commands) {
    std::fprintf(out, "\n## %s\n\n```text\n", command.name);
    PrintCommandHelp(command, out);
    std::fputs("```\n", out);
  }
}

}  // namespace quendix
