// The readable text form: exact round trips, what it shows, and clear refusals of bad texts.
#include <gtest/gtest.h>

#include <random>

#include "document_samples.h"
#include "documents/document_text.h"
#include "documents/edited_field.h"
#include "documents/text_escapes.h"

namespace quendix {
namespace {

// Turns sample and awkward documents into their readable text and back to the same bytes, and
// feeds the parser damaged and malformed texts. The escape functions are tried alone first; whole
// object, animation and frame documents then go through ParseDocumentText, which yields one of the
// three kinds or fills a message. The round trips compare the parsed document with its source and
// in places write it out again, to show that the text itself is stable. The random rounds use
// fixed seeds, so a failure can be repeated.
TEST(DocumentText, EveryByteRoundTripsThroughTheEscapes) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  all += ' ';
  std::string problem;
  std::string text = EscapeCp437(all);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find('\t'), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "\\x20");  // a trailing blank stays visible
  auto back = UnescapeCp437(text, problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(*back, all);
}

TEST(DocumentText, FieldTailsReadAsRunsAndComeBackExactly) {
  // Adds up to 48 bytes: "Hi", its terminator, 43 blanks and two zeros. The first case cuts off
  // the two zeros and keeps 3 + 43 = 46 bytes, so its text ends in the single run \x20*43.
  std::string edited = std::string("Hi\0", 3) + std::string(43, ' ') + std::string(2, '\0');
  // The length of 12 must be given because the literal holds zeros, where a plain construction
  // would stop. The star after the tab has to come out as \x2A, or \x09*5 would read back as five
  // tabs; the six zeros shrink to \x00*6.
  std::string tabStar = std::string("A\0\t*5\0\0\0\0\0\0x", 12);
  struct Case {
    std::string bytes;
    const char* text;
  } cases[] = {
      {edited.substr(0, 46), "Hi\\0\\x20*43"},
      {tabStar, "A\\0\\x09\\x2A5\\x00*6x"},
      {"Hello....", "Hello...."},  // runs in the text itself stay as they are
      {std::string("A\0    5\0007", 9), "A\\0\\x20*4\\x35\\07"},  // a digit after a run is no count
  };
  for (const Case& c : cases) {
    std::string text = EscapeFieldCp437(c.bytes);
    EXPECT_EQ(text, c.text);
    std::string problem;
    auto back = UnescapeCp437(text, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, c.bytes);
  }
  std::string problem;
  // A count multiplies the output, so an oversized one is refused instead of expanded, while
  // counts such as the 43 above must stay legal.
  EXPECT_FALSE(UnescapeCp437("\\x20*99999", problem));  // no runaway repeats
}

TEST(DocumentText, ObjectTextRoundTripsAndReadsAsIntended) {
  for (bool withPicture : {false, true}) {
    ObjectDocument document = SampleObjectDocument(withPicture);
    std::string text = ObjectDocumentText(document);
    std::string problem;
    auto parsed = ParseDocumentText(text, "BALL", problem);
    ASSERT_TRUE(parsed) << problem;
    // std::get throws if the parser chose another kind of document, so this line checks the kind
    // as well. The reference points into parsed and is good only as long as that lives.
    const auto& object = std::get<ObjectDocument>(*parsed);
    ExpectSameObject(document, object);
    EXPECT_EQ(FieldText(object.name), "BALL");
    // Writing the parsed document again must give the same text, so whatever the text leaves
    // implied has to be restored in the form the writer recognizes as implied.
    EXPECT_EQ(ObjectDocumentText(object), text);
    EXPECT_EQ(text.find("picture:") != std::string::npos, withPicture);
  }
  std::string text = ObjectDocumentText(SampleObjectDocument(false));
  // With a start of 0, rfind can match only at the very beginning, which makes this a prefix test.
  EXPECT_EQ(text.rfind("QUENDIX object document\n", 0), 0u);
  EXPECT_NE(text.find("description: A ball on a plane, r² = x² + y²\n"), std::string::npos);
  EXPECT_NE(text.find("description: C:\\\\WORK holds it\\0\n"), std::string::npos);  // zeros, not blanks, after it
  EXPECT_NE(text.find("description: X\\0\\0\\0\\0\\x20\n"), std::string::npos);  // the byte after the end
  EXPECT_NE(text.find("description: Hi\n"), std::string::npos);  // the blanks an editor leaves are implied
  // An empty script line is a bare bar. Before POINT stand three blanks: one separates the bar
  // from the line, the other two are the line's own indent.
  EXPECT_NE(text.find("object part: BALL\n| LOOP U = 0 TO 2π\n|\n|   POINT ► COS(U) ◄\n"), std::string::npos);
  EXPECT_NE(text.find("object part: EMPTY PART\n\naction details:\n| ROTATE X 45°\n"), std::string::npos);
  // The first blank after the bar is the separator and the next two belong to the line; its third
  // blank is spelled \x20, since a blank at the end of a line could not be seen.
  EXPECT_NE(text.find("|   \\x20\n"), std::string::npos);  // a line of three blanks
  EXPECT_NE(text.find("color chart:\n  3,10,17 24,31,38"), std::string::npos);
}

TEST(DocumentText, AnimationAndFrameTextsRoundTrip) {
  AnimationDocument animation = SampleAnimationDocument();
  std::string problem;
  auto parsed = ParseDocumentText(AnimationDocumentText(animation), "WALK", problem);
  ASSERT_TRUE(parsed) << problem;
  ExpectSameAnimation(animation, std::get<AnimationDocument>(*parsed));
  std::string text = AnimationDocumentText(animation);
  EXPECT_NE(text.find("video file: WALKING\n"), std::string::npos);
  EXPECT_NE(text.find("starting time: -1.5\ntime increment: 0.04\nnumber of frames: 250\n"), std::string::npos);
  EXPECT_NE(text.find("object: FLOOR\n| ROTATE Y π/4\n"), std::string::npos);

  FrameDocument frame = SampleFrameDocument();
  parsed = ParseDocumentText(FrameDocumentText(frame), "TITLES", problem);
  ASSERT_TRUE(parsed) << problem;
  ExpectSameFrame(frame, std::get<FrameDocument>(*parsed));
  EXPECT_NE(FrameDocumentText(frame).find("|   TEXT 10,10 «Hello»\n"), std::string::npos);
}

// The blanks an editor's input field leaves after a name or a time are never shown, and packing the
// text puts them back; a field a program filled with zeros shows its terminator so it stays so.
TEST(DocumentText, EditorPaddingIsImpliedAndRestored) {
  AnimationDocument animation = SampleAnimationDocument();
  animation.startingTime = EditedField<8>("0", kTimeEditWidth);        // "0\0" and five blanks
  animation.parts[0].name = EditedField<32>("DONUT", kAnimationObjectEditWidth);  // "DONUT\0" and two blanks
  SetFieldText(animation.parts[1].name, "RING");                       // zeros after it
  ObjectPart separator;
  // Zeros follow these three characters just as they follow RING, yet the heading expected below
  // has no \0. For a separator the zero tail is the implied one; an ordinary name has to show its
  // terminator to keep its zeros.
  separator.name.fill('\0');
  std::fill_n(separator.name.begin(), 3, kSeparatorNameCharacter);
  animation.parts.push_back(separator);
  const std::string text = AnimationDocumentText(animation);
  EXPECT_NE(text.find("starting time: 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("object: DONUT\n"), std::string::npos);
  EXPECT_NE(text.find("object: RING\\0\n"), std::string::npos);
  EXPECT_NE(text.find("object: ───\n"), std::string::npos);
  std::string problem;
  auto parsed = ParseDocumentText(text, "WALK", problem);
  ASSERT_TRUE(parsed) << problem;
  const auto& back = std::get<AnimationDocument>(*parsed);
  ExpectSameAnimation(animation, back);
  // Whole arrays are compared, so the terminator and the five blanks behind it count as well as
  // the digit.
  EXPECT_EQ(back.startingTime, animation.startingTime);
  EXPECT_EQ(AnimationDocumentText(back), text);

  ObjectDocument object = SampleObjectDocument(false);
  // The implied padding depends on the kind of document: this name is filled to 5 + 26 = 31 bytes,
  // while DONUT above, in a field of the same size, is filled only to 6 + 2 = 8.
  object.parts[0].name = EditedField<32>("RING", kObjectPartNameEditWidth);  // "RING\0" and 26 blanks
  const std::string objectText = ObjectDocumentText(object);
  EXPECT_NE(objectText.find("object part: RING\n"), std::string::npos);
  parsed = ParseDocumentText(objectText, "BALL", problem);
  ASSERT_TRUE(parsed) << problem;
  EXPECT_EQ(std::get<ObjectDocument>(*parsed).parts[0].name, object.parts[0].name);
}

TEST(DocumentText, AHandWrittenAnimationTakesTheDefaults) {
  // Mixes what a person's editor may leave: a comment before the heading, both kinds of line
  // ending, a blank line and sections left out. The chart is still given in full, because a
  // document without one is refused.
  std::string text = "# a walk\nQUENDIX animation document\r\n\nobject: MAN\r\n| MOVE 1,0,0\ncolor chart:\n";
  for (int entry = 0; entry < 256; ++entry) text += "  1,2,3\n";
  std::string problem;
  auto parsed = ParseDocumentText(text, "WALK", problem);
  ASSERT_TRUE(parsed) << problem;
  const auto& animation = std::get<AnimationDocument>(*parsed);
  // The text has no video file line, so the name passed to the parser is used in its place.
  EXPECT_EQ(FieldText(animation.videoName), "WALK");
  EXPECT_EQ(FieldText(animation.frameCount), "1");
  ASSERT_EQ(animation.parts.size(), 1u);
  // The object heading before this line ended in \r\n; the carriage return must not end up in the
  // name or the script.
  EXPECT_EQ(animation.parts[0].lines, ScriptLines{"MOVE 1,0,0"});
  // Index 767 is 255 * 3 + 2, the blue of the last entry, so a chart cut short or shifted would
  // show here.
  EXPECT_EQ(animation.chart[767], 3);
}

// Bytes drawn mostly from those the escapes treat specially: zeros, blanks, digits, "*", "\\", 255.
template <typename Random>
char AwkwardByte(Random& random) {
  static constexpr char kSpecial[] = {'\0', ' ', '5', '*', '\\', 'x', '\t', '\n', '\r', '\xFF', '\xE3', 'A'};
  // One draw in four takes the low byte of a random number, which can be any of the 256 values;
  // the rest pick from the table. The table has no terminator of its own, so sizeof is exactly its
  // number of entries.
  return random() % 4 == 0 ? static_cast<char>(random()) : kSpecial[random() % sizeof kSpecial];
}

template <std::size_t N, typename Random>
void FillAwkwardField(std::array<char, N>& field, Random& random) {
  // About a third of the bytes are replaced. The others keep what the field held, except that
  // zeros become blanks, so that the old terminator does not survive in every field.
  for (char& c : field) c = random() % 3 == 0 ? AwkwardByte(random) : static_cast<char>(c ? c : ' ');
  // Only half of the fields are given a zero on purpose, so text that fills its field with no
  // terminator is tried too.
  if (random() % 2 == 0) field[random() % N] = '\0';
}

template <typename Random>
ScriptLines AwkwardLines(Random& random, int most) {
  // The + 1 makes the upper bound reachable: with most = 4 there are 0 to 4 lines, and each gets 0
  // to 11 bytes below. Empty lines and empty sections are therefore part of the mix.
  ScriptLines lines(random() % (most + 1));
  for (std::string& line : lines) {
    line.resize(random() % 12);
    for (char& c : line) c = AwkwardByte(random);
  }
  return lines;
}

// Documents of awkward bytes in every field and line come back from their text unchanged.
TEST(DocumentText, AwkwardDocumentsRoundTripExactly) {
  std::mt19937 random(1221);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    AnimationDocument document = NewAnimationDocument("AWKWARD", PatternChart(round));
    for (DescriptionText& line : document.descriptions) FillAwkwardField(line, random);
    FillAwkwardField(document.videoName, random);
    FillAwkwardField(document.startingTime, random);
    FillAwkwardField(document.frameCount, random);
    document.parts.resize(random() % 3);
    for (ObjectPart& part : document.parts) {
      FillAwkwardField(part.name, random);
      part.lines = AwkwardLines(random, 4);
    }
    document.cameraLines = AwkwardLines(random, 4);
    std::string problem;
    auto parsed = ParseDocumentText(AnimationDocumentText(document), "AWKWARD", problem);
    // Stops at the first refused document and prints its text; the trace above adds the round.
    ASSERT_TRUE(parsed) << problem << "\n" << AnimationDocumentText(document);
    ExpectSameAnimation(document, std::get<AnimationDocument>(*parsed));
  }
}

// Whatever a damaged text yields is either refused or a document that fits its file.
TEST(DocumentText, DamagedTextsAreRefusedOrSound) {
  const std::string texts[] = {ObjectDocumentText(SampleObjectDocument(true)),
                               AnimationDocumentText(SampleAnimationDocument()),
                               FrameDocumentText(SampleFrameDocument())};
  std::mt19937 random(1220);
  int accepted = 0;
  for (int round = 0; round < 600; ++round) {
    std::string text = texts[round % 3];
    // The new length runs from 1 to one less than the old. It must not reach 0, because the next
    // line takes a remainder by the size.
    if (round % 2 == 0) text.resize(1 + random() % (text.size() - 1));
    // Any byte value may land here, line breaks and invalid UTF-8 included. As the text is chosen
    // by round % 3 and the cut by round % 2, each of the three texts is damaged 100 times cut and
    // 100 times at full length.
    for (int flips = 0; flips < 3; ++flips) text[random() % text.size()] = static_cast<char>(random());
    std::string problem;
    auto parsed = ParseDocumentText(text, "X", problem);
    if (!parsed) {
      EXPECT_FALSE(problem.empty());
      continue;
    }
    ++accepted;
    if (const auto* object = std::get_if<ObjectDocument>(&*parsed)) {
      EXPECT_LE(object->parts.size(), 30u);
      // An accepted object document may have no picture, but one that is present must decode
      // properly, even if the damage hit its data.
      EXPECT_TRUE(object->picture.data.empty() || FrameRecordIsSound(object->picture));
    }
  }
  EXPECT_GT(accepted, 0);  // some flips land in comments or text and still make a document
}

struct BadText {
  const char* text;
  const char* problem;  // a part of the message
};

TEST(DocumentText, BadTextsAreRefusedWithTheirLine) {
  // A valid chart for the longer texts below, so that they cannot be refused merely for lacking
  // one.
  const std::string chart = [] {
    std::string lines = "color chart:\n";
    for (int i = 0; i < 256; ++i) lines += " 0,0,0\n";
    return lines;
  }();
  const BadText cases[] = {
      {"", "empty"},
      {"QUENDIX drawing\n", "line 1: expected"},
      {"QUENDIX frame document\n| LOAD\n", "line 2: a script line outside a section"},
      {"QUENDIX frame document\nobject part: X\n", "line 2: \"object part\" is not a field"},
      {"QUENDIX frame document\nframe details:\n| A \\q\n", "line 3: unknown escape"},
      {"QUENDIX frame document\nframe details:\n| 日本\n", "line 3: the character U+65E5 is not in code page 437"},
      {"QUENDIX frame document\nframe details:\n| \xFF\n", "line 3: the text is not valid UTF-8"},
      {"QUENDIX frame document\ndescription: a\ndescription: b\ndescription: c\ndescription: d\ndescription: e\n",
       "line 6: a document has four descriptions"},
      {"QUENDIX frame document\ndescription: 0123456789012345678901234567890123456789012345678\n",
       "line 2: the text is longer than its field of 48 bytes"},
      {"QUENDIX frame document\nframe details:\nframe details:\n", "line 3: the section appears twice"},
      {"QUENDIX object document\naction details:\n", "the color chart is missing"},
      {"QUENDIX object document\ncolor chart:\n 1,2,3\n", "the color chart has 1 entries, not 256"},
      {"QUENDIX object document\ncolor chart:\n 1,2\n", "line 3: expected red,green,blue"},
      {"QUENDIX object document\npicture: 4 bytes\n  AAAA\n", "line 2: the picture's data is not base64 of 4 bytes"},
      {"QUENDIX object document\npicture: lots\n", "line 2: expected \"picture: N bytes\""},
  };
  for (const BadText& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseDocumentText(c.text, "X", problem)) << c.text;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << " gave: " << problem;
  }
  std::string longLine = "QUENDIX frame document\nframe details:\n| " + std::string(256, 'A') + "\n";
  std::string problem;
  EXPECT_FALSE(ParseDocumentText(longLine, "X", problem));
  EXPECT_NE(problem.find("line 3: a script line holds at most 255 characters"), std::string::npos) << problem;
  std::string tooMany = "QUENDIX object document\ncamera details:\n";
  for (int i = 0; i < 31; ++i) tooMany += "| CAMERA\n";
  EXPECT_FALSE(ParseDocumentText(tooMany + chart, "X", problem));
  EXPECT_NE(problem.find("line 33: the section holds at most 30 lines"), std::string::npos) << problem;
  // AAAA decodes to exactly the 3 bytes announced, so the size check passes and the refusal must
  // come from the picture's content. The case above announces 4 bytes for the same data and fails
  // earlier.
  std::string badPicture = "QUENDIX object document\n" + chart + "picture: 3 bytes\n  AAAA\n";
  EXPECT_FALSE(ParseDocumentText(badPicture, "X", problem));
  EXPECT_NE(problem.find("not a sound row-encoded picture"), std::string::npos) << problem;
}

}  // namespace
}  // namespace quendix
