// The three editor file formats: round trips, the exact layout, new-document defaults.
#include <gtest/gtest.h>

#include "document_samples.h"
#include "documents/animation_file.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"

namespace quendix {
namespace {

using DocumentFiles = DriveCTest;

// Reads a word stored low byte first. Each char goes through an unsigned byte because a signed
// 0x90 would widen to 0xFF90 and overwrite the high half.
std::uint16_t WordAt(const std::string& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                    (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

// Bytes of the line records of a section, as the layout describes them.
std::size_t LineRecordBytes(const ScriptLines& lines) {
  std::size_t total = 0;
  for (const std::string& line : lines) total += 2 + line.size();
  return total;
}

// Each part has a 32-byte name and a line count before its lines: 34 bytes when it has none.
std::size_t PartRecordBytes(const std::vector<ObjectPart>& parts) {
  std::size_t total = 0;
  for (const ObjectPart& part : parts) total += 32 + 2 + LineRecordBytes(part.lines);
  return total;
}

TEST_F(DocumentFiles, ObjectRoundTripsWithAndWithoutPicture) {
  // The second round overwrites the first file with a longer one under the same name.
  for (bool withPicture : {false, true}) {
    ObjectDocument saved = SampleObjectDocument(withPicture);
    ASSERT_TRUE(WriteObjectDocument("C:\\BALL.WBJ", saved));
    // The loaded document starts with different contents from the saved one, so a field the reader
    // skipped would show as a difference.
    ObjectDocument loaded = NewObjectDocument("BALL", PatternChart(0));
    DocumentReadResult result = ReadObjectDocument("C:\\BALL.WBJ", loaded);
    EXPECT_EQ(result.status, DocumentReadStatus::Complete) << result.problem;
    ExpectSameObject(saved, loaded);
    // Neither value is stored in the file, whose picture section is a marker, a length and the
    // data; they must hold with and without a picture.
    EXPECT_EQ(loaded.picture.height, 200);
    EXPECT_EQ(loaded.picture.screenOffset, 0);
  }
}

TEST_F(DocumentFiles, ObjectFileHasTheDescribedLayout) {
  ObjectDocument document = SampleObjectDocument(true);
  ASSERT_TRUE(WriteObjectDocument("C:\\BALL.WBJ", document));
  std::string bytes = ReadHostFile("BALL.WBJ");
  EXPECT_EQ(bytes.substr(0, 48), std::string(document.descriptions[0].data(), 48));
  EXPECT_EQ(bytes[96 + 5], ' ');  // the byte after the terminator of description 3 is kept
  // Four counts follow the descriptions: parts, action lines, camera lines and light lines, the
  // order in which their records come later.
  EXPECT_EQ(WordAt(bytes, 192), 2);
  EXPECT_EQ(WordAt(bytes, 194), 3);
  EXPECT_EQ(WordAt(bytes, 196), 1);
  EXPECT_EQ(WordAt(bytes, 198), 2);
  EXPECT_EQ(bytes.substr(200, 4), std::string("BALL\0\0", 4));
  EXPECT_EQ(WordAt(bytes, 232), 4);                  // the part's line count
  EXPECT_EQ(WordAt(bytes, 234), 16);                 // its first line record
  EXPECT_EQ(WordAt(bytes, 234 + 2 + 16), 0);         // a line of 0 characters: just its length
  // The chart has no fixed position, so its offset is the header plus all the records before it.
  std::size_t chart = 200 + PartRecordBytes(document.parts) + LineRecordBytes(document.actionLines) +
                      LineRecordBytes(document.cameraLines) + LineRecordBytes(document.lightLines);
  EXPECT_EQ(bytes.substr(chart, 768), std::string(document.chart.begin(), document.chart.end()));
  // The marker word 3 announces a picture and the next word gives its data length, so the data
  // starts 768 + 4 = 772 bytes after the start of the chart.
  EXPECT_EQ(WordAt(bytes, chart + 768), 3);
  EXPECT_EQ(WordAt(bytes, chart + 770), document.picture.data.size());
  // Has to hold before the last piece is compared, and also shows that nothing follows the picture
  // data.
  ASSERT_EQ(bytes.size(), chart + 772 + document.picture.data.size());
  EXPECT_EQ(bytes.substr(chart + 772), std::string(document.picture.data.begin(), document.picture.data.end()));

  // Without a picture even the marker and the length are left out, so the file shrinks to the end
  // of its chart.
  document.picture = EmptyStoredPicture();
  ASSERT_TRUE(WriteObjectDocument("C:\\BALL.WBJ", document));
  EXPECT_EQ(ReadHostFile("BALL.WBJ").size(), chart + 768);  // ends right after the chart
}

TEST_F(DocumentFiles, AnimationRoundTripsAndHasItsLayout) {
  AnimationDocument saved = SampleAnimationDocument();
  ASSERT_TRUE(WriteAnimationDocument("C:\\WALK.WNM", saved));
  AnimationDocument loaded = NewAnimationDocument("WALK", PatternChart(0));
  DocumentReadResult result = ReadAnimationDocument("C:\\WALK.WNM", loaded);
  EXPECT_EQ(result.status, DocumentReadStatus::Complete) << result.problem;
  ExpectSameAnimation(saved, loaded);

  std::string bytes = ReadHostFile("WALK.WNM");
  EXPECT_EQ(bytes.substr(0, 8), std::string("WALKING\0", 8));
  EXPECT_EQ(WordAt(bytes, 208), 2);
  EXPECT_EQ(WordAt(bytes, 210), 1);
  // This count is zero, so the size check at the end needs only the parts and the camera lines.
  EXPECT_EQ(WordAt(bytes, 212), 0);
  // The three settings are stored as text, not as binary numbers, each ended by a zero in a field
  // of 8 bytes.
  EXPECT_EQ(bytes.substr(214, 5), std::string("-1.5\0", 5));
  EXPECT_EQ(bytes.substr(222, 5), std::string("0.04\0", 5));
  EXPECT_EQ(bytes.substr(230, 4), std::string("250\0", 4));
  EXPECT_EQ(bytes.substr(238, 3), "MAN");
  EXPECT_EQ(bytes.size(), 238 + PartRecordBytes(saved.parts) + LineRecordBytes(saved.cameraLines) + 768);
}

TEST_F(DocumentFiles, FrameRoundTripsAndHasItsLayout) {
  FrameDocument saved = SampleFrameDocument();
  ASSERT_TRUE(WriteFrameDocument("C:\\TITLES.WVF", saved));
  FrameDocument loaded = NewFrameDocument("TITLES");
  DocumentReadResult result = ReadFrameDocument("C:\\TITLES.WVF", loaded);
  EXPECT_EQ(result.status, DocumentReadStatus::Complete) << result.problem;
  ExpectSameFrame(saved, loaded);
  std::string bytes = ReadHostFile("TITLES.WVF");
  EXPECT_EQ(WordAt(bytes, 192), 4);
  // A frame file stores no chart: it ends with its last line, right after 192 bytes of
  // descriptions, the count and the line records.
  EXPECT_EQ(bytes.size(), 194 + LineRecordBytes(saved.lines));
}

TEST_F(DocumentFiles, NewDocumentsHaveTheirDefaults) {
  AnimationDocument walk = NewAnimationDocument("WALK", PatternChart(5));
  EXPECT_EQ(FieldText(walk.name), "WALK");
  // The video starts out under the document's own name.
  EXPECT_EQ(FieldText(walk.videoName), "WALK");
  EXPECT_EQ(FieldText(walk.startingTime), "0");
  EXPECT_EQ(FieldText(walk.timeIncrement), "0");
  EXPECT_EQ(FieldText(walk.frameCount), "1");
  EXPECT_EQ(walk.chart, PatternChart(5));
  EXPECT_TRUE(walk.parts.empty() && walk.cameraLines.empty() && walk.lightLines.empty());
  // A document nobody has edited yet counts as saved.
  EXPECT_EQ(walk.saved, 1);

  ObjectDocument object = NewObjectDocument("CUBE", PatternChart(2));
  EXPECT_EQ(FieldText(object.name), "CUBE");
  EXPECT_EQ(object.chart, PatternChart(2));
  EXPECT_EQ(object.picture.dataLength, 0);
  // The height is set even though there is no picture data, matching what a load without a picture
  // leaves.
  EXPECT_EQ(object.picture.height, 200);
  EXPECT_TRUE(object.parts.empty() && object.actionLines.empty());
  for (const DescriptionText& line : object.descriptions) EXPECT_EQ(FieldText(line), "");
}

TEST_F(DocumentFiles, DocumentsBeyondTheCapacitiesAreNotWritten) {
  ObjectDocument tooLong = SampleObjectDocument(false);
  // One character past the limit of 255; the other sections stay valid, so this line alone must
  // stop the write.
  tooLong.actionLines.push_back(std::string(256, 'A'));
  EXPECT_FALSE(WriteObjectDocument("C:\\BALL.WBJ", tooLong));
  FrameDocument tooMany = SampleFrameDocument();
  // Resizing fills up with empty lines to one more than the 100 allowed, so the refusal depends on
  // the count, not on any line's length.
  tooMany.lines.resize(101);
  EXPECT_FALSE(WriteFrameDocument("C:\\TITLES.WVF", tooMany));
  // The limits have to be checked before the file is created, or a refused save would leave an
  // incomplete file behind.
  EXPECT_FALSE(DosFileExists("C:\\BALL.WBJ"));
  EXPECT_FALSE(DosFileExists("C:\\TITLES.WVF"));
}

}  // namespace
}  // namespace quendix
