// Reading a command's arguments against its table row, and printing usage from the table alone.
#include "app/command_line.h"

#include <cstring>

namespace quendix {

namespace {

// True only when the last positional repeats and is of type Text. ParseCommandLine then passes
// dash arguments that match no option on as positionals instead of refusing them. The emptiness
// test has to come before back(), which is undefined on an empty list.
bool TakesAnyText(const BatchCommand& command) {
  return command.repeatLastPositional && !command.positionals.empty() &&
         command.positionals.back().value == BatchValue::Text;
}

const BatchParameter* FindOption(const BatchCommand& command, const std::string& name) {
  for (const BatchParameter& option : command.options) {
    // An option without an alias has a null pointer there, and comparing a std::string with null
    // is undefined, so the null test comes first.
    if (name == option.name || (option.alias != nullptr && name == option.alias)) return &option;
  }
  return nullptr;
}

// A whole number of decimal digits within the parameter's range.
std::optional<int> ParseNumber(const std::string& text, const BatchParameter& parameter) {
  // Nine digits at most keep the value at 999999999 or below, which fits a 32-bit int, so
  // std::stoi cannot throw. Signs and spaces fail the digit test, and leading zeros count towards
  // the nine.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int value = std::stoi(text);
  if (value < parameter.low || value > parameter.high) return std::nullopt;
  return value;
}

// Stores one option and its value; the problem when the value does not fit.
std::string StoreOption(BatchRun& run, const BatchParameter& option, const std::string& value) {
  const std::string name = option.name;
  // Both lookups use the option's main name, never the alias, so the long and the short form given
  // together still count as twice.
  if (run.values.count(name) != 0 || run.flags.count(name) != 0) return name + " is given twice";
  if (option.value == BatchValue::Flag) {
    run.flags.insert(name);
    return "";
  }
  if (option.value == BatchValue::Number) {
    std::optional<int> number = ParseNumber(value, option);
    if (!number) {
      return name + " takes a whole number from " + std::to_string(option.low) + " to " + std::to_string(option.high);
    }
    // A number is stored in numbers and, below, as text in values too: the test for a repeated
    // option and the one for a required option look there.
    run.numbers[name] = *number;
  }
  run.values[name] = value;
  return "";
}

// Reads the option at arguments[i] (and its value), moving i past what it used.
std::string ReadOption(BatchRun& run, const BatchParameter& option, const std::vector<std::string>& arguments,
                       std::size_t& i, const std::string* inlineValue) {
  if (option.value == BatchValue::Flag) {
    // The pointer is set even for "--name=" with nothing after the sign, so a flag written that
    // way is refused too.
    if (inlineValue != nullptr) return std::string(option.name) + " takes no value";
    return StoreOption(run, option, "");
  }
  if (inlineValue != nullptr) return StoreOption(run, option, *inlineValue);
  if (i + 1 >= arguments.size()) return std::string(option.name) + " needs a value";
  // Moves the caller's index onto the value, and the loop's own step then passes it. The value is
  // taken whatever it looks like, so in "-o --help" the second word is the value and not a request
  // for help.
  return StoreOption(run, option, arguments[++i]);
}

std::string ReadPositional(BatchRun& run, const BatchCommand& command, const std::string& argument) {
  // Without a repeating last positional the row's count is the limit; with one, further arguments
  // are appended without end.
  if (run.positionals.size() >= command.positionals.size() && !command.repeatLastPositional) {
    return "'" + argument + "' is one argument too many";
  }
  run.positionals.push_back(argument);
  return "";
}

// What is still missing once every argument is read.
std::string MissingArguments(const BatchRun& run, const BatchCommand& command) {
  // Positionals fill in order, so the number already read is also the index of the first one
  // missing.
  if (run.positionals.size() < command.positionals.size()) {
    const BatchParameter& missing = command.positionals[run.positionals.size()];
    // The message uses the parameter's other name when the option named by textWhen was given with
    // a value.
    const bool text = missing.textName != nullptr && run.values.count(missing.textWhen) != 0;
    return std::string(text ? missing.textName : missing.name) + " is missing";
  }
  for (const BatchParameter& option : command.options) {
    if (option.required && run.values.count(option.name) == 0) return std::string(option.name) + " is missing";
  }
  return "";
}

}  // namespace

ParsedCommandLine ParseCommandLine(const BatchCommand& command, const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  // Only a pointer to the row is kept, so the command must outlive the run; RefuseUsage reads it
  // later.
  parsed.run.command = &command;
  const bool anyText = TakesAnyText(command);
  // The loop stops at the first problem, so that is the one reported.
  for (std::size_t i = 0; i < arguments.size() && parsed.problem.empty(); ++i) {
    const std::string& argument = arguments[i];
    // Where positionals take any text, help is recognised only as the first argument; later the
    // same word can be text. Returning here skips the test for missing arguments, so help works
    // without them.
    if ((argument == "--help" || argument == "-h") && (!anyText || i == 0)) {
      parsed.help = true;
      return parsed;
    }
    // Only arguments starting with "--" are split at the first "=": "--fps=5" has it at index 5,
    // giving the name "--fps" and the value "5". With npos, substr returns the whole argument as
    // the name.
    const std::size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
    const std::string name = argument.substr(0, equals);
    const std::string inlineValue = equals == std::string::npos ? "" : argument.substr(equals + 1);
    if (const BatchParameter* option = FindOption(command, name)) {
      // Null means no "=" was written, so the value comes from the next argument. "--fps=" passes
      // an empty string instead, and ParseNumber refuses that for a number.
      parsed.problem = ReadOption(parsed.run, *option, arguments, i, equals == std::string::npos ? nullptr : &inlineValue);
    } else if (argument.size() > 1 && argument[0] == '-' && !anyText) {
      parsed.problem = "unknown option " + argument;
    } else {
      // A lone "-" also arrives here, since the test for unknown options wants more than one
      // character.
      parsed.problem = ReadPositional(parsed.run, command, argument);
    }
  }
  // Checked only when nothing else went wrong, so an earlier problem is not overwritten.
  if (parsed.problem.empty()) parsed.problem = MissingArguments(parsed.run, command);
  return parsed;
}

void PrintCommandUsage(const BatchCommand& command, std::FILE* out) {
  const char* lead = "Usage: ";
  for (const char* form : command.usage) {
    std::fprintf(out, "%squendix-batch %s %s\n", lead, command.name, form);
    // As many spaces as "Usage: " has characters, which lines up the further forms.
    lead = "       ";
  }
}

void PrintCommandHelp(const BatchCommand& command, std::FILE* out) {
  PrintCommandUsage(command, out);
  std::fprintf(out, "\n%s.\n", command.summary);
  if (command.details != nullptr) std::fprintf(out, "%s\n", command.details);
}

void PrintProgramHelp(const std::vector<BatchCommand>& commands, std::FILE* out) {
  std::fputs("Usage: quendix-batch COMMAND [ARGUMENTS]\n\n"
             "The QUENDIX 3D engine without the screens. Exit status 0 on success; on failure the\n"
             "message the environment would show, on one line of stderr, and status 1: \"File not found\",\n"
             "\"Video frame error\", or a report of several boxes joined by \": \", as in \"Error in action\n"
             "details: Mathematical error: Divide by zero: Line 3\". Wrong usage prints the command's\n"
             "usage and gives status 2. A command never waits for a key: where the work would need one,\n"
             "as at a DIAGNOSE that render or compile reaches, it ends with a message and status 1.\n\n"
             "The current folder is drive C:, the start directory, with QUENDIX.CFG, QUENDIX.RGB and\n"
             "QUENDIX.FNF (the shipped ones, built into the program, are used where one is missing).\n"
             "File arguments are host paths whose names fit the DOS form NAME.EXT; every other folder\n"
             "they name becomes a drive of its own (D:, E:, ...), the folder of a document being its\n"
             "work directory, and no name inside a document or script reaches outside these folders.\n\n"
             "Commands:\n", out);
  for (const BatchCommand& command : commands) {
    for (const char* form : command.usage) std::fprintf(out, "  %s %s\n", command.name, form);
    std::fprintf(out, "      %s\n", command.summary);
  }
  std::fputs("\nquendix-batch COMMAND --help shows more about one command.\n", out);
}

int RefuseUsage(const BatchRun& run, const std::string& problem) {
  std::fprintf(stderr, "quendix-batch %s: %s\n", run.command->name, problem.c_str());
  PrintCommandUsage(*run.command, stderr);
  return kStatusWrongUsage;
}

}  // namespace quendix
