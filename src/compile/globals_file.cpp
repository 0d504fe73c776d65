// Writing and reading the global variables file, field by field, little-endian.
#include "compile/globals_file.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/error_channel.h"
#include "platform/dos_files.h"

namespace quendix {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Stores the exact bit pattern, low half first: 1.0 is 0x3F800000 and becomes 00 00 80 3F.
void PutF32(Bytes& out, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  PutU16(out, static_cast<std::uint16_t>(bits & 0xFFFF));
  PutU16(out, static_cast<std::uint16_t>(bits >> 16));
}

// Reads the fields of the file one after another; the caller has checked the length.
struct FieldReader {
  const Bytes& bytes;
  std::size_t at = 0;

  std::uint16_t U16() {
    const auto value = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return value;
  }
  float F32() {
    // Two statements fix the order of the reads; inside one expression the compiler could read the
    // high half first.
    const std::uint32_t low = U16();
    const std::uint32_t high = U16();
    return std::bit_cast<float>(low | high << 16);
  }
  template <std::size_t N>
  void Field(std::array<char, N>& field) {
    std::memcpy(field.data(), bytes.data() + at, N);
    at += N;
  }
};

// Writes every name and value slot, used or not, so the size is always kGlobalTableBytes. The
// field order must match DecodeTable.
void PutTable(Bytes& out, const GlobalTable& table) {
  PutF32(out, table.time);
  PutF32(out, table.inc);
  PutU16(out, static_cast<std::uint16_t>(table.count));
  PutU16(out, static_cast<std::uint16_t>(table.globalCount));
  for (const auto& name : table.names) out.insert(out.end(), name.begin(), name.end());
  for (float value : table.values) PutF32(out, value);
}

Bytes EncodeGlobalsFile(const GlobalTable& table, const DocumentName& videoName) {
  Bytes out(videoName.begin(), videoName.end());
  out.reserve(kGlobalsFileBytes);
  PutTable(out, table);
  return out;
}

// The whole file, or nothing when it cannot be opened or is not exactly one tag and one table.
std::optional<Bytes> ReadWholeFile() {
  DosFileHandle file = OpenDosFile(kGlobalsFileName, DosOpenMode::Read);
  if (!file) return std::nullopt;
  // One byte more than a whole file is asked for, so a longer file shows up as 1729 bytes and is
  // refused instead of passing as 1728.
  Bytes bytes(kGlobalsFileBytes + 1);
  bytes.resize(ReadDosFile(*file, bytes.data(), bytes.size()));
  if (bytes.size() != static_cast<std::size_t>(kGlobalsFileBytes)) return std::nullopt;
  return bytes;
}

bool SameText(const DocumentName& a, const DocumentName& b) { return FieldText(a) == FieldText(b); }

// A name of 12 characters and its zero just fits; 13 bytes without a zero would let a text read
// run on into the next name.
bool EndsWithinField(const std::array<char, kGlobalNameBytes>& name) {
  return std::memchr(name.data(), '\0', name.size()) != nullptr;
}

// The table of the file, when every name in use is a text within its field.
std::optional<GlobalTable> DecodeTable(FieldReader& reader) {
  GlobalTable table;
  table.time = reader.F32();
  table.inc = reader.F32();
  table.count = static_cast<std::int16_t>(reader.U16());
  table.globalCount = static_cast<std::int16_t>(reader.U16());
  for (auto& name : table.names) reader.Field(name);
  for (float& value : table.values) value = reader.F32();
  // Must come before the loop, which uses globalCount as its bound into names: 101 would read past
  // the last one. Stored bytes FF FF read as -1 and are refused too.
  if (table.globalCount < 0 || table.globalCount > kGlobalLimit) return std::nullopt;
  for (int k = 0; k < table.globalCount; ++k) {
    if (!EndsWithinField(table.names[k])) return std::nullopt;
  }
  return table;
}

}  // namespace

std::vector<std::uint8_t> EncodeGlobalTable(const GlobalTable& table) {
  Bytes out;
  out.reserve(kGlobalTableBytes);
  PutTable(out, table);
  return out;
}

// The exact length is what lets the reader go without bounds checks of its own.
std::optional<GlobalTable> DecodeGlobalTable(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != static_cast<std::size_t>(kGlobalTableBytes)) return std::nullopt;
  FieldReader reader{bytes};
  return DecodeTable(reader);
}

bool WriteGlobalsFile(const GlobalTable& table, const DocumentName& videoName) {
  const Bytes bytes = EncodeGlobalsFile(table, videoName);
  DosFileHandle file = OpenDosFile(kGlobalsFileName, DosOpenMode::Write);
  if (!file) return false;
  const bool written = WriteDosFile(*file, bytes.data(), bytes.size());
  // Closing stands first so that it also happens after a failed write; with written in front, &&
  // would skip it. Success needs both.
  return CloseDosFile(std::move(file)) && written;
}

std::optional<GlobalTable> PeekGlobalsFile(const DocumentName& videoName) {
  const std::optional<Bytes> bytes = ReadWholeFile();
  if (!bytes) return std::nullopt;
  FieldReader reader{*bytes};
  // Reading the tag also moves the reader to byte 16, where the table begins. The tag is compared
  // as text, so bytes after its terminating zero do not matter.
  DocumentName tag{};
  reader.Field(tag);
  if (!SameText(tag, videoName)) return std::nullopt;
  return DecodeTable(reader);
}

// The caller's table is assigned only from a fully decoded one, so no failure leaves it half
// overwritten.
bool ReadGlobalsFile(GlobalTable& table, const DocumentName& videoName) {
  const std::optional<GlobalTable> read = PeekGlobalsFile(videoName);
  if (!read) {
    RaiseError(kErrorCannotContinue);
    return false;
  }
  table = *read;
  return true;
}

}  // namespace quendix
