// Fuzz target: the help text quendix.hlp and the word list quendix.lex shown by the help viewer,
// with the keys of the input's third part pressed in it (0 and a byte are an extended key).
//
// Input: the text, the word list and the keys joined by the part separator.
#include <cstddef>
#include <cstdint>

#include "fuzz_machine.h"
#include "shell/program_start.h"
#include "textui/help_text.h"
#include "textui/help_viewer.h"
#include "textui/window_stack.h"

namespace {

constexpr std::size_t kMaxKeys = 64;

}  // namespace

// The viewer ends (the keys run out, then Esc) and leaves the window stack as it found it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  SystemConfig& config = StartFuzzInput();
  std::vector<std::string_view> parts = SplitParts(InputText(data, size), 3);
  WriteDriveFile(kHelpTextFileName, parts[0]);
  WriteDriveFile(kHelpWordFileName, parts[1]);
  SetUpTextScreen(config);
  TypeInputKeys(parts[2], kMaxKeys);
  HelpViewer(config, 1);
  FuzzCheck(WindowDepth() == 0, "the help viewer closes the page it opened");
  return 0;
}
