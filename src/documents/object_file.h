// The object file (".WBJ"): header, object parts, the three sections, the chart, the stored picture.
#pragma once

#include <string_view>

#include "documents/document_records.h"
#include "documents/script_document.h"

namespace quendix {

// Reads the file into a document that holds its new-document defaults (name, chart, empty picture).
// Whatever cannot be read soundly keeps those defaults; the result says how far the file went.
DocumentReadResult ReadObjectDocument(std::string_view path, ObjectDocument& document);
// Reads only the descriptions and the object parts, as an animation takes an object; nothing
// after the parts is read, so the other sections, the chart and the picture stay as they were.
DocumentReadResult ReadObjectFileParts(std::string_view path, ObjectDocument& document);
// Writes the document; the old file is replaced only once the new one is complete. False when the
// file cannot be written or the document is beyond what the file may hold.
bool WriteObjectDocument(std::string_view path, const ObjectDocument& document);

constexpr std::int16_t kPictureMarker = 3;  // written in front of a stored picture

}  // namespace quendix
