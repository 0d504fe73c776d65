// Fuzz target: one script line through the syntax check of every kind of section, and every
// expression of it through the expression check.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/error_channel.h"
#include "fuzz_machine.h"
#include "script/syntax_check.h"
#include "script/tokenizer.h"
#include "script_line.h"

// Holds two ways of counting errors to the same answer for each section kind, then starts an
// expression check at every token of the line and requires it to stop within the tokens. A pending
// error is taken before returning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  StartFuzzLine();
  const std::string line = ScriptLineOf(InputText(data, size));
  for (SectionKind kind : {SectionKind::ObjectPart, SectionKind::ActionDetails, SectionKind::CameraDetails,
                           SectionKind::LightDetails, SectionKind::FrameDetails}) {
    LineCheckCounts counts = CheckLineCounts(kind, line);
    FuzzCheck(counts.errors >= 0, "a line is checked without running out of memory");
    FuzzCheck(CheckLine(kind, line) == counts.errors, "a line gets the same count every time");
  }
  // The tokenizer takes a writable buffer and the tokens' texts point into it, so this copy must
  // outlive tokens.
  std::string copy = line;
  std::optional<TokenLine> tokens = TokenizeLine(copy.data());
  FuzzCheck(tokens.has_value(), "a line tokenizes");
  const int last = static_cast<int>(tokens->size()) - 1;
  for (int i = 0; i <= last; ++i) {
    std::unique_ptr<VariableScope> record = CreateScope(nullptr);
    // When i equals last the start is the end token, and the only end accepted is last itself.
    const int end = CheckExpression(*tokens, *record, i);
    FuzzCheck(end >= i && end <= last, "an expression check ends inside the line");
  }
  TakePendingError();
  return 0;
}
