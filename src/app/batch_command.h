// The commands of quendix-batch: one table row each, with the parameters its parser reads.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quendix {

// What a parameter takes, and what the run makes of a file argument.
enum class BatchValue {
  Text,         // any text; a repeated last positional takes every remaining argument
  Number,       // a whole number within the parameter's range
  Flag,         // no value
  HostFile,     // a host path of any name (a picture, a text file), not mounted
  Document,     // an editor file named NAME.EXT, or its text form NAME.EXT.txt; its folder is the
                // run's work directory
  VideoFile,    // a video file named NAME.EXT; its folder is the run's video directory
  VideoFolder,  // a host folder that is the run's video directory
  DosFile,      // any other file the system opens by its DOS name (NAME.EXT)
};

struct BatchParameter {
  const char* name;        // an option ("-o", "--frame"), or a positional's placeholder ("FILE.VDO")
  BatchValue value;
  int low = 0;             // the range of a number
  int high = 0;
  bool required = false;   // options only: positionals are always required
  const char* alias = nullptr;  // a second spelling of an option ("--output")
  const char* textWhen = nullptr;  // a file positional taken as plain text when this option is given
  const char* textName = nullptr;  // its placeholder then ("LINE")
  bool editorFileOnly = false;     // a Document that must be the editor file itself, not its text form
};

// A file argument, mounted for the run.
struct BatchFile {
  std::string typed;      // the host path as typed
  std::string dosPath;    // "D:\\TOP.WBJ"
  std::string folder;     // the DOS folder it is in: "D:\\"
  std::string baseName;   // "TOP"
  std::string extension;  // ".WBJ", empty when the name has none
  bool textForm = false;  // a document given in its text form, "BALL.WBJ.txt": dosPath names BALL.WBJ
};

struct BatchCommand;

// One call of a command: its parsed arguments, its files as DOS paths, its folders.
struct BatchRun {
  const BatchCommand* command = nullptr;
  std::vector<std::string> positionals;       // as typed, in order
  std::map<std::string, std::string> values;  // options with a value, by the table's name, as typed
  std::map<std::string, int> numbers;         // number options, by name
  std::set<std::string> flags;                // flag options given
  std::map<std::string, BatchFile> files;     // every mounted file argument, by parameter name
  std::vector<BatchFile> repeatedFiles;       // the files of a repeated last positional, in order
  std::string startFolder;                    // the host folder that is drive C:
  std::string startDirectory = "C:\\";        // QUENDIX.CFG, QUENDIX.RGB, QUENDIX.FNF, quendix.var
  std::string workDirectory = "C:\\";         // the folder of the command's document
  std::string videoDirectory = "C:\\";        // the folder of its video, or --video-dir
};

struct BatchCommand {
  const char* name;
  std::vector<const char*> usage;           // the forms of its arguments, one line each
  const char* summary;                      // one line
  const char* details;                      // what --help adds, or nullptr
  std::vector<BatchParameter> positionals;  // in order, each required
  bool repeatLastPositional = false;        // the last positional takes every remaining argument
  std::vector<BatchParameter> options;
  int (*run)(const BatchRun& run);          // returns the exit status
};

// Every command, in the order --help lists them. Adding a command is one row here and one file
// batch_NAME.cpp holding its run function.
const std::vector<BatchCommand>& BatchCommands();

// The value of an option as typed, the number of a number option, whether a flag was given.
std::optional<std::string> OptionValue(const BatchRun& run, const std::string& name);
std::optional<int> NumberOption(const BatchRun& run, const std::string& name);
bool FlagGiven(const BatchRun& run, const std::string& name);
// The mounted file of a parameter, nullptr when it was not given (every positional and required
// option is there once the run has started).
const BatchFile* FileArgument(const BatchRun& run, const std::string& name);

}  // namespace quendix
