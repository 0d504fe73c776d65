// Fuzz target: a data file read by READ into a FLOAT and a CHAR array, and written back by WRITE.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/error_channel.h"
#include "fuzz_machine.h"
#include "script/data_files.h"
#include "script/global_table.h"
#include "script/tokenizer.h"
#include "script/variable_scope.h"

namespace quendix {
namespace {

constexpr int kElements = 400;

// Tokenizes and runs one READ or WRITE line in the scope.
void RunDataLine(std::string line, VariableScope& scope, SystemConfig& config) {
  std::optional<TokenLine> tokens = TokenizeLine(line.data());
  FuzzCheck(tokens.has_value(), "a data line tokenizes");
  scope.stringErrors = 0;
  if (line.starts_with("READ")) {
    ReadDataFile(*tokens, scope, config);
  } else {
    WriteDataFile(*tokens, scope, config);
  }
}

}  // namespace
}  // namespace quendix

// Floats are read as far as the file goes; bytes written back from the CHAR array are the
// file's first bytes, then zeros for the elements the file did not reach.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzInput();
  const std::string_view input = InputText(data, size);
  WriteDriveFile("WORK/FUZZ.DAT", input);
  GlobalTable globals;
  std::unique_ptr<VariableScope> scope = CreateScope(&globals);
  RunDataLine("READ \"FUZZ\" FLOAT X[" + std::to_string(kElements) + "]", *scope, config);
  FuzzCheck(scope->stringErrors == 0, "an existing data file reads into a FLOAT array");
  RunDataLine("WRITE \"NUMBERS\" FLOAT X", *scope, config);
  FuzzCheck(scope->stringErrors == 0, "a FLOAT array that was read can be written");
  RunDataLine("READ \"NUMBERS\" FLOAT Y[" + std::to_string(kElements) + "]", *scope, config);

  RunDataLine("READ \"FUZZ\" CHAR S[" + std::to_string(kElements) + "]", *scope, config);
  RunDataLine("WRITE \"BYTES\" CHAR S", *scope, config);
  FuzzCheck(scope->stringErrors == 0, "a CHAR array that was read can be written");
  std::string expected(input.substr(0, kElements));
  expected.resize(kElements, '\0');
  FuzzCheck(ReadDriveFile("WORK/BYTES.DAT") == expected, "CHAR bytes are written back as they were read");
  TakePendingError();
  return 0;
}
