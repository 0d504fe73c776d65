// Reading documents from their readable text form, line by line, with the line of every problem.
#include <charconv>

#include "documents/base64.h"
#include "documents/description_field.h"
#include "documents/edited_field.h"
#include "documents/document_text.h"
#include "documents/text_escapes.h"

namespace quendix {

namespace {

// Turns the text form into one of the three documents in a single pass over its lines. The header
// line fixes the kind; after it OnLine hands each line to the open chart or picture block, to the
// current script section, or through the key table to a handler. The handlers gather their results
// in one TextParse, which also remembers where the next "|" line goes. FinishParse has to succeed
// before BuildDocument runs, because BuildDocument copies the chart and moves the contents out
// without checking them again.
enum KindMask : unsigned { kObject = 1, kAnimation = 2, kFrame = 4 };
enum class Block { None, Chart, Picture };

// Everything a text may say, gathered before the document is built.
struct TextParse {
  // Zero until the header line is recognised, then a single KindMask bit that is tested against
  // the kinds of each key.
  unsigned kind = 0;
  Descriptions descriptions{};
  int descriptionCount = 0;
  std::optional<DocumentName> videoName;
  std::optional<TimeText> startingTime, timeIncrement, frameCount;
  std::vector<ObjectPart> parts;
  ScriptLines actionLines, cameraLines, lightLines, frameLines;
  // Points into this object, at a section's lines or at those of the last part, so the parse must
  // stay where it is while lines are read.
  ScriptLines* current = nullptr;  // the section "|" lines go to
  std::vector<TextPlace>* currentLines = nullptr;  // the text's line numbers of that section's lines
  DocumentTextLines lines;
  int currentCapacity = 0;
  // One bit for each section already opened: 1 action, 2 camera, 4 light, 8 frame details.
  unsigned sectionsSeen = 0;
  Block block = Block::None;
  int lineNumber = 0;
  int blockLine = 0;    // where the chart or picture began
  int problemLine = 0;  // set when a problem belongs to another line than the one being read
  // Red, green and blue bytes one after another; a full chart is 256 * 3 = 768 of them.
  std::vector<std::uint8_t> chart;
  bool chartSeen = false;
  const ColorChart* chartWhenMissing = nullptr;
  // The base64 lines joined with their indentation, which DecodeBase64 ignores.
  std::string pictureText;
  std::size_t pictureLength = 0;
  bool pictureSeen = false;
  std::vector<std::uint8_t> picture;
};

using KeyHandler = bool (*)(TextParse& parse, std::string_view value, std::string& problem);

// The bytes of a value for a field of size bytes; nothing, with the problem set, when they cannot
// be read or do not fit.
std::optional<std::string> ValueBytes(std::string_view value, std::size_t size, std::string& problem) {
  // The size is checked after unescaping because text and bytes differ in length: an accented
  // letter can take two bytes in UTF-8 but is one in code page 437.
  auto bytes = UnescapeCp437(value, problem);
  if (bytes && bytes->size() > size) {
    problem = "the text is longer than its field of " + std::to_string(size) + " bytes";
    return std::nullopt;
  }
  return bytes;
}

// A field an input field of width cells edits: a text without a terminator gets its blanks back.
// A separator's name is taken as it is.
template <std::size_t N>
bool StoreField(std::string_view value, std::array<char, N>& field, std::size_t width, std::string& problem) {
  auto bytes = ValueBytes(value, N, problem);
  if (!bytes) return false;
  // With width 0 EditedField adds no blanks, which matches PartNameBytes in the writer, where a
  // separator's name is shown without a terminator.
  if (!bytes->empty() && (*bytes)[0] == kSeparatorNameCharacter) width = 0;
  field = FieldFromShownBytes<N>(*bytes, width);
  return true;
}

template <std::size_t N>
bool StoreOptionalField(std::string_view value, std::optional<std::array<char, N>>& field, std::size_t width,
                        std::string& problem) {
  // The optional also serves as the mark that the key was seen; a key that never appears leaves it
  // empty, and the new document's default stays.
  if (field) {
    problem = "the field appears twice";
    return false;
  }
  field.emplace();
  return StoreField(value, *field, width, problem);
}

// OnKeyLine has already taken off one blank, so "camera details: " passes while a second blank
// after the colon is refused.
bool NoValue(std::string_view value, std::string& problem) {
  if (value.empty()) return true;
  problem = "nothing may follow the colon here";
  return false;
}

bool OnDescription(TextParse& parse, std::string_view value, std::string& problem) {
  // Checked before the index is used. Descriptions are filled in order of appearance, an empty
  // "description:" takes its place too, and fewer than four are accepted.
  if (parse.descriptionCount == 4) {
    problem = "a document has four descriptions";
    return false;
  }
  auto bytes = ValueBytes(value, std::tuple_size_v<DescriptionText>, problem);
  if (!bytes) return false;
  parse.descriptions[parse.descriptionCount++] = DescriptionFromBytes(*bytes);
  return true;
}

bool OnVideoFile(TextParse& parse, std::string_view value, std::string& problem) {
  return StoreOptionalField(value, parse.videoName, kVideoNameEditWidth, problem);
}
bool OnStartingTime(TextParse& parse, std::string_view value, std::string& problem) {
  return StoreOptionalField(value, parse.startingTime, kTimeEditWidth, problem);
}
bool OnTimeIncrement(TextParse& parse, std::string_view value, std::string& problem) {
  return StoreOptionalField(value, parse.timeIncrement, kTimeEditWidth, problem);
}
bool OnFrameCount(TextParse& parse, std::string_view value, std::string& problem) {
  return StoreOptionalField(value, parse.frameCount, kFrameCountEditWidth, problem);
}

// Serves both "object part" and "object". Unlike a section it may be repeated, each time starting
// a new part.
bool OnPart(TextParse& parse, std::string_view value, std::string& problem) {
  if (parse.parts.size() == static_cast<std::size_t>(kMaxObjectParts)) {
    problem = "a document holds at most " + std::to_string(kMaxObjectParts) + " parts";
    return false;
  }
  parse.parts.emplace_back();
  // Taken anew after emplace_back, since a growing vector may move its elements and leave the
  // earlier pointer dangling; the same holds for currentLines below.
  parse.current = &parse.parts.back().lines;
  parse.lines.parts.emplace_back();
  parse.lines.partLines.push_back(parse.lineNumber);
  parse.currentLines = &parse.lines.parts.back();
  parse.currentCapacity = kMaxPartLines;
  // The width decides how many blanks a typed name gets back: "BALL" in an animation (width 8) has
  // its terminator in cell 4 and blanks in cells 5 to 7, while in an object the blanks run on to
  // the width of 31.
  const std::size_t width = parse.kind == kObject ? kObjectPartNameEditWidth : kAnimationObjectEditWidth;
  return StoreField(value, parse.parts.back().name, width, problem);
}

// The lines and their places are redirected together, so that OnScriptLine fills both lists in
// step. Sections may come in any order, but each bit only once.
bool OpenSection(TextParse& parse, unsigned bit, ScriptLines& lines, std::vector<TextPlace>& textLines, int capacity,
                 std::string_view value, std::string& problem) {
  if (!NoValue(value, problem)) return false;
  if (parse.sectionsSeen & bit) {
    problem = "the section appears twice";
    return false;
  }
  parse.sectionsSeen |= bit;
  parse.current = &lines;
  parse.currentLines = &textLines;
  parse.currentCapacity = capacity;
  return true;
}

bool OnAction(TextParse& parse, std::string_view value, std::string& problem) {
  return OpenSection(parse, 1, parse.actionLines, parse.lines.action, kMaxActionLines, value, problem);
}
bool OnCamera(TextParse& parse, std::string_view value, std::string& problem) {
  return OpenSection(parse, 2, parse.cameraLines, parse.lines.camera, kMaxCameraLines, value, problem);
}
bool OnLight(TextParse& parse, std::string_view value, std::string& problem) {
  return OpenSection(parse, 4, parse.lightLines, parse.lines.light, kMaxLightLines, value, problem);
}
bool OnFrameDetails(TextParse& parse, std::string_view value, std::string& problem) {
  return OpenSection(parse, 8, parse.frameLines, parse.lines.frame, kMaxFrameLines, value, problem);
}

bool OnChart(TextParse& parse, std::string_view value, std::string& problem) {
  if (!NoValue(value, problem)) return false;
  if (parse.chartSeen) {
    problem = "the color chart appears twice";
    return false;
  }
  parse.chartSeen = true;
  parse.block = Block::Chart;
  parse.blockLine = parse.lineNumber;
  // A "|" line after the chart is refused until another section or part is opened.
  parse.current = nullptr;
  return true;
}

bool OnPicture(TextParse& parse, std::string_view value, std::string& problem) {
  std::size_t length = 0;
  // The digits are read first and what follows them must be exactly " bytes": "1200 bytes" gives
  // 1200 with end on the blank. A sign or a leading blank is an error for from_chars here. The
  // upper limit exists because the document keeps the length in 16 bits.
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  if (parse.pictureSeen || error != std::errc() || value.substr(static_cast<std::size_t>(end - value.data())) != " bytes" ||
      length == 0 || length > 0xFFFF) {
    problem = parse.pictureSeen ? "the picture appears twice" : "expected \"picture: N bytes\" with N from 1 to 65535";
    return false;
  }
  parse.pictureSeen = true;
  parse.pictureLength = length;
  parse.block = Block::Picture;
  parse.blockLine = parse.lineNumber;
  parse.current = nullptr;
  return true;
}

// The kinds are a mask of KindMask bits; a key found in a document of another kind is reported
// like an unknown one.
struct KeyEntry {
  const char* key;
  unsigned kinds;
  KeyHandler handler;
};

// Keys are compared whole, so "object" and "object part" do not clash and the order of entries
// does not matter.
constexpr KeyEntry kKeys[] = {
    {"description", kObject | kAnimation | kFrame, OnDescription},
    {"video file", kAnimation, OnVideoFile},
    {"starting time", kAnimation, OnStartingTime},
    {"time increment", kAnimation, OnTimeIncrement},
    {"number of frames", kAnimation, OnFrameCount},
    {"object part", kObject, OnPart},
    {"object", kAnimation, OnPart},
    {"action details", kObject, OnAction},
    {"camera details", kObject | kAnimation, OnCamera},
    {"light details", kObject | kAnimation, OnLight},
    {"frame details", kFrame, OnFrameDetails},
    {"color chart", kObject | kAnimation, OnChart},
    {"picture", kObject, OnPicture},
};

bool OnKeyLine(TextParse& parse, std::string_view line, std::string& problem) {
  std::size_t colon = line.find(':');
  // Only the first colon divides the line, so a value may contain colons. Without a colon the
  // whole line becomes the key and is quoted in the problem.
  std::string_view key = line.substr(0, colon);
  if (colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    // One blank belongs to the form; further ones are part of the value.
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    for (const KeyEntry& entry : kKeys) {
      if (key == entry.key && (entry.kinds & parse.kind)) return entry.handler(parse, value, problem);
    }
  }
  problem = '"';
  problem.append(key).append("\" is not a field or section of this kind of document");
  return false;
}

bool OnScriptLine(TextParse& parse, std::string_view line, std::string& problem) {
  if (!parse.current) {
    problem = "a script line outside a section";
    return false;
  }
  line.remove_prefix(1);
  int column = 2;  // where the script line's first character stands, counted from 1
  // The blank after the bar is optional, so a bare "|" is an empty script line. For "|   LOOP" one
  // blank goes, the script line keeps the other two, and its first character stands in column 3.
  if (!line.empty() && line.front() == ' ') {
    line.remove_prefix(1);
    column = 3;
  }
  auto bytes = UnescapeCp437(line, problem);
  if (!bytes) return false;
  // Counts the unescaped characters, which are what the document file stores, not the length of
  // the text line.
  if (bytes->size() > static_cast<std::size_t>(kMaxLineLength)) {
    problem = "a script line holds at most " + std::to_string(kMaxLineLength) + " characters";
    return false;
  }
  if (parse.current->size() == static_cast<std::size_t>(parse.currentCapacity)) {
    problem = "the section holds at most " + std::to_string(parse.currentCapacity) + " lines";
    return false;
  }
  parse.current->push_back(std::move(*bytes));
  // Pushed together with the script line, so that the same index finds a line and its place.
  parse.currentLines->push_back({parse.lineNumber, column});
  return true;
}

// One "red,green,blue" entry of the chart.
bool AddChartEntry(TextParse& parse, std::string_view entry, std::string& problem) {
  const char* at = entry.data();
  const char* end = entry.data() + entry.size();
  // The first two numbers must end at a comma and the third at the end of the entry: "4,4" fails
  // at its second number, "4,4,4,4" at its third. As the value is unsigned, from_chars refuses a
  // minus sign.
  for (int component = 0; component < 3; ++component) {
    unsigned value = 0;
    auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc() || value > 255 || (component < 2 && (next == end || *next != ',')) ||
        (component == 2 && next != end)) {
      problem = "expected red,green,blue, not \"" + std::string(entry) + "\"";
      return false;
    }
    parse.chart.push_back(static_cast<std::uint8_t>(value));
    if (component < 2) at = next + 1;  // past the comma; never beyond the end of the text
  }
  return true;
}

bool OnChartLine(TextParse& parse, std::string_view line, std::string& problem) {
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t start = line.find_first_not_of(' ', i);
    if (start == std::string_view::npos) break;
    // The last entry has no blank after it, so the npos of find is cut to the end of the line.
    std::size_t stop = std::min(line.find(' ', start), line.size());
    // AddChartEntry adds three bytes or ends the parse, so the size here is a multiple of three
    // and meets 768 exactly. How the entries are spread over lines is not checked.
    if (parse.chart.size() == 768) {
      problem = "the color chart has 256 entries";
      return false;
    }
    if (!AddChartEntry(parse, line.substr(start, stop - start), problem)) return false;
    i = stop;
  }
  return true;
}

// Ends a chart or picture block when its lines are over.
bool EndBlock(TextParse& parse, std::string& problem) {
  Block block = parse.block;
  parse.block = Block::None;
  // Set before the checks, so that a short chart or bad picture is reported at its heading and not
  // at the line that ended the block. It is cleared on success, because that ending line is read
  // next and has to report its own problems.
  parse.problemLine = parse.blockLine;
  if (block == Block::Chart && parse.chart.size() != 768) {
    problem = "the color chart has " + std::to_string(parse.chart.size() / 3) + " entries, not 256";
    return false;
  }
  if (block == Block::Picture) {
    auto bytes = DecodeBase64(parse.pictureText);
    // Both the encoding and the length announced in the heading have to hold; BuildDocument relies
    // on this for its 16-bit length.
    if (!bytes || bytes->size() != parse.pictureLength) {
      problem = "the picture's data is not base64 of " + std::to_string(parse.pictureLength) + " bytes";
      return false;
    }
    parse.picture = std::move(*bytes);
  }
  parse.problemLine = 0;
  return true;
}

bool OnLine(TextParse& parse, std::string_view line, std::string& problem) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Inside a block an indented line is data, even if only blanks: the chart finds no entry in it
  // and the base64 decoder skips them. This test comes first, as the key table would refuse such a
  // line.
  if (parse.block != Block::None && !line.empty() && line.front() == ' ') {
    if (parse.block == Block::Chart) return OnChartLine(parse, line, problem);
    parse.pictureText += line;
    return true;
  }
  // Comes before the block is ended, so an empty line or a "#" in the first column may stand
  // between the data lines of a block.
  if (line.find_first_not_of(' ') == std::string_view::npos || line.front() == '#') return true;
  // The block is closed before the line is handled, so this line may itself open the next block.
  if (parse.block != Block::None && !EndBlock(parse, problem)) return false;
  if (line.front() == '|') return OnScriptLine(parse, line, problem);
  return OnKeyLine(parse, line, problem);
}

// The match is exact apart from a carriage return at the end; a trailing blank makes the header
// unknown.
unsigned KindOfHeader(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line == kObjectTextHeader) return kObject;
  if (line == kAnimationTextHeader) return kAnimation;
  if (line == kFrameTextHeader) return kFrame;
  return 0;
}

AnyDocument BuildDocument(TextParse& parse, const std::string& name) {
  ColorChart chart{};
  // FinishParse has made sure of 768 bytes for an object or animation. A frame document has no
  // chart key, so nothing is copied for it.
  std::copy(parse.chart.begin(), parse.chart.end(), chart.begin());
  if (parse.kind == kObject) {
    ObjectDocument document = NewObjectDocument(name, chart);
    document.descriptions = parse.descriptions;
    document.parts = std::move(parse.parts);
    document.actionLines = std::move(parse.actionLines);
    document.cameraLines = std::move(parse.cameraLines);
    document.lightLines = std::move(parse.lightLines);
    document.picture.data = std::move(parse.picture);
    // Read from the moved data; the cast loses nothing, since OnPicture allows at most 65535
    // bytes. Without a picture it is 0.
    document.picture.dataLength = static_cast<std::uint16_t>(document.picture.data.size());
    return document;
  }
  if (parse.kind == kAnimation) {
    AnimationDocument document = NewAnimationDocument(name, chart);
    document.descriptions = parse.descriptions;
    // Fields the text left out keep what NewAnimationDocument gave them.
    if (parse.videoName) document.videoName = *parse.videoName;
    if (parse.startingTime) document.startingTime = *parse.startingTime;
    if (parse.timeIncrement) document.timeIncrement = *parse.timeIncrement;
    if (parse.frameCount) document.frameCount = *parse.frameCount;
    document.parts = std::move(parse.parts);
    document.cameraLines = std::move(parse.cameraLines);
    document.lightLines = std::move(parse.lightLines);
    return document;
  }
  FrameDocument document = NewFrameDocument(name);
  document.descriptions = parse.descriptions;
  document.lines = std::move(parse.frameLines);
  return document;
}

// Checks what only the whole text can tell; the problem names no line.
bool FinishParse(TextParse& parse, std::string& problem) {
  // A chart or picture at the end of the text has no following line to close it, so its checks run
  // here.
  if (parse.block != Block::None && !EndBlock(parse, problem)) return false;
  if ((parse.kind & (kObject | kAnimation)) && !parse.chartSeen) {
    if (!parse.chartWhenMissing) {
      problem = "the color chart is missing";
      return false;
    }
    // Copied into the parse, so BuildDocument treats a supplied chart like one read from the text.
    parse.chart.assign(parse.chartWhenMissing->begin(), parse.chartWhenMissing->end());
  }
  if (!parse.picture.empty()) {
    FrameRecord record = EmptyStoredPicture();
    // A copy, because BuildDocument still has to move the bytes into the document.
    record.data = parse.picture;
    record.dataLength = static_cast<std::uint16_t>(record.data.size());
    if (!FrameRecordIsSound(record)) {
      problem = "the picture's data is not a sound row-encoded picture of 320 x 200";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<AnyDocument> ParseDocumentText(std::string_view text, const std::string& name, std::string& problem,
                                             const TextParseOptions& options) {
  TextParse parse;
  if (options.chartWhenMissing) parse.chartWhenMissing = options.chartWhenMissing;
  int& lineNumber = parse.lineNumber;
  std::size_t at = 0;
  while (at < text.size()) {
    // A last line without a newline ends at the end of the text; the position then becomes size +
    // 1 and the loop stops.
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Counted before any line is skipped, so blank lines and comments keep the numbers in step
    // with an editor's.
    ++lineNumber;
    std::string lineProblem;
    bool sound = true;
    if (parse.kind == 0) {
      // The carriage return is still on the line here, so it counts as blank too.
      if (line.find_first_not_of(" \r") == std::string_view::npos || line.front() == '#') continue;
      parse.kind = KindOfHeader(line);
      if (parse.kind == 0) lineProblem = "expected \"QUENDIX object|animation|frame document\"";
      sound = parse.kind != 0;
    } else {
      sound = OnLine(parse, line, lineProblem);
    }
    if (!sound) {
      // A problem found on closing a block names the block's heading instead of the current line.
      problem = "line " + std::to_string(parse.problemLine ? parse.problemLine : lineNumber) + ": " + lineProblem;
      return std::nullopt;
    }
  }
  if (parse.kind == 0) {
    problem = "the text is empty";
    return std::nullopt;
  }
  if (!FinishParse(parse, problem)) {
    if (parse.problemLine) problem = "line " + std::to_string(parse.problemLine) + ": " + problem;
    return std::nullopt;
  }
  // Handed over only on success; after a problem the caller's object is left as it was.
  if (options.lines) *options.lines = std::move(parse.lines);
  return BuildDocument(parse, name);
}

}  // namespace quendix
