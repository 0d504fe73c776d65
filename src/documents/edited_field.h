// Fixed text fields as an input field of the editors leaves them, and the bytes the text form
// shows for them: the blanks an input field puts after its text are implied, every other byte is
// shown.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quendix {

// The input field widths the editors edit each fixed field with.
constexpr std::size_t kDescriptionEditWidth = 46;
constexpr std::size_t kObjectPartNameEditWidth = 31;
constexpr std::size_t kAnimationObjectEditWidth = 8;
constexpr std::size_t kVideoNameEditWidth = 8;
constexpr std::size_t kTimeEditWidth = 7;        // starting time and time increment
constexpr std::size_t kFrameCountEditWidth = 4;

// The first byte of the name of a separator entry, which the part list writes without an input field.
constexpr char kSeparatorNameCharacter = static_cast<char>(196);

// The field as an input field of width cells leaves typed text: the text (cut to the field), its
// terminator, then blanks up to the width, zeros after that.
template <std::size_t N>
std::array<char, N> EditedField(std::string_view text, std::size_t width) {
  std::array<char, N> field{};
  text = text.substr(0, N);
  std::copy(text.begin(), text.end(), field.begin());
  for (std::size_t i = text.size() + 1; i < std::min(width, N); ++i) field[i] = ' ';
  return field;
}

// The bytes the text form shows: only the text when the field is exactly EditedField of it;
// otherwise every byte up to the last one that is not zero, followed by a terminator when that has
// none (so that reading it back does not add the blanks).
template <std::size_t N>
std::string ShownFieldBytes(const std::array<char, N>& field, std::size_t width) {
  const std::size_t textLength = std::find(field.begin(), field.end(), '\0') - field.begin();
  const std::string_view text(field.data(), textLength);
  if (!text.empty() && field == EditedField<N>(text, width)) return std::string(text);
  std::size_t length = N;
  while (length > 0 && field[length - 1] == '\0') --length;
  std::string bytes(field.data(), length);
  if (!bytes.empty() && bytes.find('\0') == std::string::npos && bytes.size() < N) bytes += '\0';
  return bytes;
}

// The field from the bytes of the text form: a text without a terminator gets the blanks of
// EditedField; bytes with one are taken as they are, zeros after them. Bytes beyond the field are
// left out (the caller refuses them).
template <std::size_t N>
std::array<char, N> FieldFromShownBytes(std::string_view bytes, std::size_t width) {
  if (!bytes.empty() && bytes.find('\0') == std::string_view::npos) return EditedField<N>(bytes, width);
  std::array<char, N> field{};
  bytes = bytes.substr(0, N);
  std::copy(bytes.begin(), bytes.end(), field.begin());
  return field;
}

}  // namespace quendix
