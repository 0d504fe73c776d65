// The global variables file "quendix.var": the global table after the last appended frame of a
// compile, tagged with the name of the video it belongs to, so that the compile can be continued.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "documents/script_document.h"
#include "script/global_table.h"

namespace quendix {

inline constexpr const char* kGlobalsFileName = "quendix.var";
constexpr int kGlobalsTagBytes = 16;
// time, inc, count, the number of globals, 100 names of 13 bytes, 100 values.
constexpr int kGlobalTableBytes = 4 + 4 + 2 + 2 + kGlobalLimit * kGlobalNameBytes + kGlobalLimit * 4;
constexpr int kGlobalsFileBytes = kGlobalsTagBytes + kGlobalTableBytes;
static_assert(kGlobalsFileBytes == 1728, "the file holds the tag and the whole table");

// The table alone as the file holds it after the tag (kGlobalTableBytes), and back; nothing when
// the bytes are not one sound table (as ReadGlobalsFile judges it).
std::vector<std::uint8_t> EncodeGlobalTable(const GlobalTable& table);
std::optional<GlobalTable> DecodeGlobalTable(const std::vector<std::uint8_t>& bytes);

// Writes the tag (all 16 bytes of the field) and the table to "quendix.var" in the current
// directory; an old file is replaced only once the new one is complete. False when it cannot be
// written (the old file is then untouched).
bool WriteGlobalsFile(const GlobalTable& table, const DocumentName& videoName);

// Reads "quendix.var" from the current directory over the whole table when its tag equals
// videoName (compared as zero-terminated texts). A missing file, another video's tag, or a file
// that is not a whole sound table (not 1728 bytes, a count outside 0..100, a name in use that
// does not end within its 13 bytes) raises 16 ("Cannot be continued"), leaves the table as it was
// and returns false.
bool ReadGlobalsFile(GlobalTable& table, const DocumentName& videoName);
// The table ReadGlobalsFile would read, without raising anything: nothing where it would raise 16.
std::optional<GlobalTable> PeekGlobalsFile(const DocumentName& videoName);

}  // namespace quendix
