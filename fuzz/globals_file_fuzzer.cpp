// Fuzz target: the global variables file quendix.var, as a continued compile and join read it. A
// file that reads gives the table its bytes hold and writes back the same bytes; one that does
// not raises "Cannot be continued" and leaves the table as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/error_channel.h"
#include "core/error_code.h"
#include "compile/globals_file.h"
#include "fuzz_machine.h"

namespace quendix {
namespace {

// The video name the file is read for: its own tag when it has one, so that the table is reached.
DocumentName TagOf(std::string_view bytes) {
  DocumentName tag{};
  const std::string_view field = bytes.substr(0, std::min<std::size_t>(bytes.size(), kGlobalsTagBytes));
  const std::string text(field.substr(0, std::min(field.find('\0'), field.size())));
  SetFieldText(tag, text.empty() ? std::string("FUZZ") : text);
  return tag;
}

GlobalTable Sentinel() {
  GlobalTable table;
  table.time = 12.5f;
  table.count = 77;
  table.globalCount = 3;
  return table;
}

}  // namespace
}  // namespace quendix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quendix;
  StartFuzzInput();
  const std::string_view input = InputText(data, size);
  WriteDriveFile("QUENDIX.VAR", input);
  const DocumentName tag = TagOf(input);
  GlobalTable table = Sentinel();
  const bool read = ReadGlobalsFile(table, tag);
  std::optional<GlobalTable> decoded;
  const bool sized = size == static_cast<std::size_t>(kGlobalsFileBytes);
  const std::vector<std::uint8_t> tableBytes(data + (sized ? kGlobalsTagBytes : 0), data + size);
  if (sized) decoded = DecodeGlobalTable(tableBytes);
  const bool sameTag = FieldText(tag) == std::string(input.substr(0, std::min(input.find('\0'), input.size())))
                                              .substr(0, kGlobalsTagBytes);
  FuzzCheck(read == (decoded.has_value() && sameTag), "the file reads exactly when its tag matches and its table decodes");
  if (!read) {
    FuzzCheck(TakePendingError() == kErrorCannotContinue, "a file that does not read raises Cannot be continued");
    FuzzCheck(EncodeGlobalTable(table) == EncodeGlobalTable(Sentinel()), "a file that does not read leaves the table");
    return 0;
  }
  FuzzCheck(PendingErrorCode() == -1, "a file that reads raises nothing");
  FuzzCheck(EncodeGlobalTable(table) == tableBytes, "the table read holds the file's bytes");
  FuzzCheck(EncodeGlobalTable(*decoded) == tableBytes, "the table decoded holds the file's bytes");
  FuzzCheck(table.globalCount >= 0 && table.globalCount <= kGlobalLimit, "a table read has at most 100 globals");
  FuzzCheck(WriteGlobalsFile(table, tag), "a table read can be written");
  const std::string written = ReadDriveFile("QUENDIX.VAR");
  FuzzCheck(written.size() == size && written.compare(kGlobalsTagBytes, std::string::npos, input.substr(kGlobalsTagBytes)) == 0,
            "a table read writes back its own bytes");
  GlobalTable again = Sentinel();
  FuzzCheck(ReadGlobalsFile(again, tag) && EncodeGlobalTable(again) == tableBytes, "the file written reads back the same");
  return 0;
}
