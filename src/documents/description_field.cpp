// Descriptions in the text form: the editor's blanks after the text are implied, every other byte shown.
#include "documents/description_field.h"

#include <algorithm>
#include <string>

namespace quendix {

DescriptionText EditedDescription(std::string_view text) {
  DescriptionText field{};
  text = text.substr(0, field.size());
  std::copy(text.begin(), text.end(), field.begin());
  // Starts one past the text to leave its terminating zero in place: "Cube" keeps a zero at 4 and
  // gets blanks at 5 to 45. A text of 45 characters or more gets none.
  for (std::size_t i = text.size() + 1; i < kDescriptionEditWidth; ++i) field[i] = ' ';
  return field;
}

std::string DescriptionBytes(const DescriptionText& field) {
  const std::size_t textLength = std::find(field.begin(), field.end(), '\0') - field.begin();
  const std::string_view text(field.data(), textLength);
  // Empty text must take the longer way, because DescriptionFromBytes turns no bytes into an
  // all-zero field, without blanks.
  if (!text.empty() && field == EditedDescription(text)) return std::string(text);
  std::size_t length = field.size();
  while (length > 0 && field[length - 1] == '\0') --length;
  std::string bytes(field.data(), length);
  // "Cube" followed only by zeros becomes "Cube" plus one zero; without it, reading back would add
  // blanks the field never had.
  if (!bytes.empty() && bytes.find('\0') == std::string::npos && bytes.size() < field.size()) bytes += '\0';
  return bytes;
}

DescriptionText DescriptionFromBytes(std::string_view bytes) {
  if (!bytes.empty() && bytes.find('\0') == std::string_view::npos) return EditedDescription(bytes);
  DescriptionText field{};
  bytes = bytes.substr(0, field.size());
  std::copy(bytes.begin(), bytes.end(), field.begin());
  return field;
}

}  // namespace quendix
