// Writing documents in their readable text form.
#include "documents/base64.h"
#include "documents/description_field.h"
#include "documents/edited_field.h"
#include "documents/document_text.h"
#include "documents/text_escapes.h"

namespace quendix {

namespace {

// Builds the text form by appending to one string, from the header line down to the chart and
// picture. Fields are first reduced to the bytes the reader needs to rebuild them, then escaped by
// AddValue; script lines are escaped by AddLines. The keys and field widths used here must agree
// with those of the reader, or a document would not read back the same.
constexpr std::size_t kBase64LineChars = 76;

// The bytes of a fixed field up to its last non-zero byte.
template <std::size_t N>
std::string_view FieldBytes(const std::array<char, N>& field) {
  // Only zeros at the end are dropped; one between other bytes stays. The view points into the
  // field and must not outlive it.
  std::size_t length = N;
  while (length > 0 && field[length - 1] == '\0') --length;
  return std::string_view(field.data(), length);
}

void AddValue(std::string& out, std::string_view key, std::string_view bytes) {
  out += key;
  out += ':';
  // An empty value leaves the key and colon without a trailing blank, which is also the form of a
  // section heading.
  if (!bytes.empty()) out += ' ' + EscapeFieldCp437(bytes);
  out += '\n';
}

void AddLines(std::string& out, const ScriptLines& lines) {
  // An empty line is a bare "|", which the reader takes back as empty. A line's own leading blanks
  // follow the one after the bar.
  for (const std::string& line : lines) out += line.empty() ? "|\n" : "| " + EscapeCp437(line) + "\n";
}

// The heading is written even when the section has no lines.
void AddSection(std::string& out, std::string_view title, const ScriptLines& lines) {
  out += "\n";
  AddValue(out, title, "");
  AddLines(out, lines);
}

void AddDescriptions(std::string& out, const Descriptions& descriptions) {
  // Empty descriptions are written too, because the reader assigns them by order of appearance.
  for (const DescriptionText& line : descriptions) AddValue(out, "description", DescriptionBytes(line));
}

// A separator entry of an animation's list is written by the part list without an input field's
// blanks, so its bytes are shown as they are.
std::string PartNameBytes(const ObjectPart& part, std::size_t width) {
  // ShownFieldBytes would add a terminator to a short separator name, since its blanks are absent;
  // the reader knows such a name by its first byte and adds none.
  if (part.name[0] == kSeparatorNameCharacter) return std::string(FieldBytes(part.name));
  return ShownFieldBytes(part.name, width);
}

void AddParts(std::string& out, std::string_view key, const std::vector<ObjectPart>& parts, std::size_t width) {
  for (const ObjectPart& part : parts) {
    out += "\n";
    AddValue(out, key, PartNameBytes(part, width));
    AddLines(out, part.lines);
  }
}

void AddChart(std::string& out, const ColorChart& chart) {
  out += "\ncolor chart:\n";
  for (int group = 0; group < 16; ++group) {
    // With the blank before each entry this makes the indentation by which the reader knows chart
    // data.
    out += " ";
    for (int shade = 0; shade < 16; ++shade) {
      // Group 2, shade 3 is entry 35 and starts at byte 105; the last entry starts at 765.
      int entry = (group * 16 + shade) * 3;
      out.append(" ").append(std::to_string(chart[entry])).append(",");
      out.append(std::to_string(chart[entry + 1])).append(",").append(std::to_string(chart[entry + 2]));
    }
    out += "\n";
  }
}

void AddPicture(std::string& out, const FrameRecord& picture) {
  // No heading either, as the reader refuses a picture of 0 bytes.
  if (picture.data.empty()) return;
  out += "\npicture: " + std::to_string(picture.data.size()) + " bytes\n";
  std::string encoded = EncodeBase64(picture.data);
  // 76 characters are 19 whole base64 groups, or 57 bytes. A picture of 1200 bytes encodes to 1600
  // characters: 21 full lines and one of 4.
  for (std::size_t i = 0; i < encoded.size(); i += kBase64LineChars) {
    out += "  " + encoded.substr(i, kBase64LineChars) + "\n";
  }
}

}  // namespace

std::string ObjectDocumentText(const ObjectDocument& document) {
  std::string out = std::string(kObjectTextHeader) + "\n";
  AddDescriptions(out, document.descriptions);
  AddParts(out, "object part", document.parts, kObjectPartNameEditWidth);
  AddSection(out, "action details", document.actionLines);
  AddSection(out, "camera details", document.cameraLines);
  AddSection(out, "light details", document.lightLines);
  AddChart(out, document.chart);
  AddPicture(out, document.picture);
  return out;
}

std::string AnimationDocumentText(const AnimationDocument& document) {
  std::string out = std::string(kAnimationTextHeader) + "\n";
  AddValue(out, "video file", ShownFieldBytes(document.videoName, kVideoNameEditWidth));
  AddDescriptions(out, document.descriptions);
  AddValue(out, "starting time", ShownFieldBytes(document.startingTime, kTimeEditWidth));
  AddValue(out, "time increment", ShownFieldBytes(document.timeIncrement, kTimeEditWidth));
  AddValue(out, "number of frames", ShownFieldBytes(document.frameCount, kFrameCountEditWidth));
  AddParts(out, "object", document.parts, kAnimationObjectEditWidth);
  AddSection(out, "camera details", document.cameraLines);
  AddSection(out, "light details", document.lightLines);
  AddChart(out, document.chart);
  return out;
}

// A frame document has no chart, and the reader does not ask for one.
std::string FrameDocumentText(const FrameDocument& document) {
  std::string out = std::string(kFrameTextHeader) + "\n";
  AddDescriptions(out, document.descriptions);
  AddSection(out, "frame details", document.lines);
  return out;
}

}  // namespace quendix
