// Script behaviour by files: every tests/scripts/FOLDER/NAME.txt runs and its output must equal
// NAME.expected beside it. The first line of a script names its kind ("kind: expression").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/system_state.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/cp437.h"
#include "platform/frontend.h"
#include "script/expression_line.h"
#include "script/format_number.h"
#include "script/random_generator.h"

namespace quendix {
namespace {

namespace fs = std::filesystem;

struct ScriptCase {
  fs::path script;    // NAME.txt
  fs::path expected;  // NAME.expected
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << (c.script.parent_path().filename() / c.script.filename()).string(); }

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a text without their line ends; a last line without one counts too.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// kind: expression. Each line is one expression, evaluated on its own as quendix-batch eval does
// (letters 0, no globals); the random generator starts at 1 with the file. One output line each:
// the value as scripts show it, or "error: " and the message. Empty lines are skipped.
std::string RunExpressions(const std::vector<std::string>& lines) {
  SeedRandom(1);
  std::string output;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const ExpressionLineResult result = EvaluateExpressionLine(line);
    switch (result.status) {
      case ExpressionLineResult::Value: output += FormatNumber(result.value); break;
      case ExpressionLineResult::Error: output += "error: " + result.message; break;
      case ExpressionLineResult::OutOfMemory: output += "error: out of memory"; break;
    }
    output += '\n';
  }
  return output;
}

// Each kind of script and how it runs: its code page 437 lines in, its code page 437 output out.
using ScriptRunner = std::string (*)(const std::vector<std::string>& lines);
const std::map<std::string, ScriptRunner>& Runners() {
  static const std::map<std::string, ScriptRunner> runners = {
      {"expression", RunExpressions},
  };
  return runners;
}

// The .txt files below tests/scripts, as the build found them (script_cases.inc is made by CMake).
std::vector<ScriptCase> FindScriptCases() {
  static const char* const kCaseFiles[] = {
#include "script_cases.inc"
      nullptr};
  std::vector<ScriptCase> cases;
  const fs::path root = fs::path(QUENDIX_SOURCE_DIR) / "tests" / "scripts";
  for (const char* const* file = kCaseFiles; *file != nullptr; ++file) {
    fs::path expected = root / *file;
    expected.replace_extension(".expected");
    cases.push_back({root / *file, expected});
  }
  return cases;
}

class ScriptFile : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptFile, GivesTheExpectedOutput) {
  const ScriptCase& c = GetParam();
  ASSERT_TRUE(fs::exists(c.expected)) << c.expected << " is missing";
  std::vector<std::string> lines = Lines(ReadText(c.script));
  ASSERT_FALSE(lines.empty()) << c.script << " is empty";
  const std::string header = lines.front();
  ASSERT_EQ(header.rfind("kind: ", 0), 0u) << c.script << ": the first line names the kind (\"kind: expression\")";
  auto runner = Runners().find(header.substr(6));
  ASSERT_NE(runner, Runners().end()) << c.script << ": no runner for " << header;
  lines.erase(lines.begin());
  for (std::string& line : lines) line = Utf8ToCp437(line);

  ResetSystemState();
  StartHeadlessFrontend(false);  // a key wait ends the case instead of hanging it
  std::string output;
  try {
    output = Cp437ToUtf8(runner->second(lines));
  } catch (const HeadlessInputExhausted& waited) {
    output = std::string("waited for a key: ") + waited.what() + "\n";
  }
  ShutdownFrontend();
  EXPECT_EQ(output, ReadText(c.expected)) << c.script;
}

// Test names from the files: "expression_arithmetic".
std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& info) {
  std::string name = info.param.script.parent_path().filename().string() + "_" + info.param.script.stem().string();
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFile, ::testing::ValuesIn(FindScriptCases()), CaseName);

TEST(ScriptFiles, TheBuildListsEveryScriptFile) {
  std::vector<fs::path> onDisk;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUENDIX_SOURCE_DIR) / "tests" / "scripts")) {
    if (entry.path().extension() == ".txt") onDisk.push_back(entry.path());
  }
  std::vector<fs::path> listed;
  for (const ScriptCase& c : FindScriptCases()) listed.push_back(c.script);
  std::sort(onDisk.begin(), onDisk.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_FALSE(listed.empty());
  EXPECT_EQ(listed, onDisk) << "rebuild after adding a script file";
}

}  // namespace
}  // namespace quendix
