// Damaged and hostile editor files: refused or loaded as far as they are sound, never past their data.
#include <gtest/gtest.h>

#include <random>

#include "document_samples.h"
#include "documents/animation_file.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"

namespace quendix {
namespace {

using DamagedFiles = DriveCTest;

// Stores value as two bytes, low byte first, the order in which the files keep their counts and
// lengths: -5 becomes FB FF. The string isn't lengthened, so offset + 1 must already lie inside
// it; callers check the size or patch a complete file.
void PutWord(std::string& bytes, std::size_t offset, std::int16_t value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// An empty prefix matches anything. The size test has to come first, because this form of
// std::equal reads as many elements of whole as prefix has and would run past a shorter one.
bool IsPrefix(const ScriptLines& prefix, const ScriptLines& whole) {
  return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

// Everything a partial object load kept is a prefix of what was saved, in file order.
void ExpectObjectPrefix(const ObjectDocument& saved, const ObjectDocument& loaded) {
  // A fatal failure returns from this function here, so the loop below can't index saved.parts
  // beyond its end.
  ASSERT_LE(loaded.parts.size(), saved.parts.size());
  for (std::size_t i = 0; i < loaded.parts.size(); ++i) {
    // The last part loaded may have lost some of its lines, but its name must be intact.
    EXPECT_EQ(loaded.parts[i].name, saved.parts[i].name);
    EXPECT_TRUE(IsPrefix(loaded.parts[i].lines, saved.parts[i].lines));
  }
  EXPECT_TRUE(IsPrefix(loaded.actionLines, saved.actionLines));
  EXPECT_TRUE(IsPrefix(loaded.cameraLines, saved.cameraLines));
  EXPECT_TRUE(IsPrefix(loaded.lightLines, saved.lightLines));
  // The chart is all or nothing: either the saved one or the PatternChart(0) that callers give the
  // new document. A mixture of the two fails.
  EXPECT_TRUE(loaded.chart == saved.chart || loaded.chart == PatternChart(0));
  EXPECT_TRUE(loaded.picture.data.empty() || loaded.picture.data == saved.picture.data);
}

// Saves one object, then loads it cut at many lengths. The expected status depends only on where
// the cut falls: in the 200-byte header, right after the chart, or anywhere else.
TEST_F(DamagedFiles, TruncatedObjectFilesAreRefusedOrLoadedInPart) {
  ObjectDocument saved = SampleObjectDocument(true);
  ASSERT_TRUE(WriteObjectDocument("C:\\BALL.WBJ", saved));
  const std::string whole = ReadHostFile("BALL.WBJ");
  // The picture data ends the file and four bytes stand before it, so taking both off the size
  // gives the offset just after the chart.
  const std::size_t chartEnd = whole.size() - 4 - saved.picture.data.size();
  // Every length below 1400 is tried, so that cuts fall inside counts, names and lines as well as
  // between them; beyond that, strides of 97 keep the number of loads small.
  for (std::size_t length = 0; length < whole.size(); length += (length < 1400 ? 1 : 97)) {
    WriteHostFile("CUT.WBJ", whole.substr(0, length));
    ObjectDocument loaded = NewObjectDocument("CUT", PatternChart(0));
    DocumentReadResult result = ReadObjectDocument("C:\\CUT.WBJ", loaded);
    SCOPED_TRACE(length);
    // The four count words at 192 to 198 end the header, so with fewer than 200 bytes there is
    // nothing to load by. At exactly 200 the header is whole and the missing parts make the load
    // partial.
    if (length < 200) {
      // One byte left over after the chart is too short for a picture marker and counts as no
      // picture, not as damage.
      EXPECT_EQ(result.status, DocumentReadStatus::NotADocument);
    } else if (length == chartEnd || length == chartEnd + 1) {
      EXPECT_EQ(result.status, DocumentReadStatus::Complete);  // ends after its chart: no picture
      EXPECT_TRUE(loaded.picture.data.empty());
    } else {
      EXPECT_EQ(result.status, DocumentReadStatus::Partial);
      EXPECT_FALSE(result.problem.empty());
      EXPECT_TRUE(loaded.picture.data.empty());
    }
    // Checked for refused files too: whatever the status, the document may hold nothing that
    // wasn't saved.
    ExpectObjectPrefix(saved, loaded);
  }
}

// Neither format has an optional tail like the object's picture, so every cut past the header is
// partial, even one that drops just the last byte.
TEST_F(DamagedFiles, TruncatedAnimationAndFrameFiles) {
  ASSERT_TRUE(WriteAnimationDocument("C:\\WALK.WNM", SampleAnimationDocument()));
  ASSERT_TRUE(WriteFrameDocument("C:\\TITLES.WVF", SampleFrameDocument()));
  const std::string animation = ReadHostFile("WALK.WNM");
  const std::string frame = ReadHostFile("TITLES.WVF");
  for (std::size_t length = 0; length < animation.size(); ++length) {
    WriteHostFile("CUT.WNM", animation.substr(0, length));
    AnimationDocument loaded = NewAnimationDocument("CUT", PatternChart(0));
    DocumentReadResult result = ReadAnimationDocument("C:\\CUT.WNM", loaded);
    // The header ends with the 8-byte number of frames at offset 230, hence 238.
    EXPECT_EQ(result.status, length < 238 ? DocumentReadStatus::NotADocument : DocumentReadStatus::Partial) << length;
    EXPECT_EQ(loaded.chart, PatternChart(0)) << length;  // the chart is the last record: never read in part
  }
  for (std::size_t length = 0; length < frame.size(); ++length) {
    WriteHostFile("CUT.WVF", frame.substr(0, length));
    FrameDocument loaded = NewFrameDocument("CUT");
    DocumentReadResult result = ReadFrameDocument("C:\\CUT.WVF", loaded);
    // The header is 194 bytes here, its last word at 192 being the count of lines.
    EXPECT_EQ(result.status, length < 194 ? DocumentReadStatus::NotADocument : DocumentReadStatus::Partial) << length;
    EXPECT_TRUE(IsPrefix(loaded.lines, SampleFrameDocument().lines)) << length;
  }
}

// The limit is on the value, not on the digits typed: 0009999 passes as 9999, while 12345 after
// blanks and a plus sign is refused.
TEST_F(DamagedFiles, AFrameCountAboveFourDigitsIsNoAnimation) {
  ASSERT_TRUE(WriteAnimationDocument("C:\\WALK.WNM", SampleAnimationDocument()));
  const std::string whole = ReadHostFile("WALK.WNM");
  const struct {
    const char* field;  // the 8 bytes of the number of frames, at offset 230
    DocumentReadStatus status;
  } cases[] = {
      {"99999999", DocumentReadStatus::NotADocument},  // unterminated: a hundred million frames
      {"10000\0\0\0", DocumentReadStatus::NotADocument},
      {"  +12345", DocumentReadStatus::NotADocument},
      {"9999\0\0\0\0", DocumentReadStatus::Complete},
      {"0009999\0", DocumentReadStatus::Complete},
      {"12x45678", DocumentReadStatus::Complete},  // the number ends at the x
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    std::string bytes = whole;
    // The explicit length of 8 carries the zeros inside the literals along, and replacing 8 bytes
    // by 8 leaves the later records at their offsets.
    bytes.replace(230, 8, std::string(c.field, 8));
    WriteHostFile("BIG.WNM", bytes);
    AnimationDocument loaded = NewAnimationDocument("BIG", PatternChart(0));
    EXPECT_EQ(ReadAnimationDocument("C:\\BIG.WNM", loaded).status, c.status);
  }
}

// One patched word and the load it must lead to. partsKept is compared only when the status is
// Partial.
struct HostileCase {
  const char* what;
  std::size_t offset;     // where the word is patched
  std::int16_t value;
  DocumentReadStatus status;
  std::size_t partsKept;  // object parts after the load
};

// Each count is set just past its capacity, or negative. A bad count in the header refuses the
// file; a bad one further on keeps what was read before it.
TEST_F(DamagedFiles, CountsAndLengthsBeyondTheCapacities) {
  ASSERT_TRUE(WriteObjectDocument("C:\\BALL.WBJ", SampleObjectDocument(false)));
  const std::string whole = ReadHostFile("BALL.WBJ");
  // Header, then the first part: 32 bytes of name and a 2-byte line count, then its four lines of
  // 16, 0, 18 and 7 characters, each after a 2-byte length. That makes 283, so the second part's
  // line count is at 315. The sum follows the text of the BALL part in SampleObjectDocument and
  // must change with it.
  const std::size_t secondPart = 200 + 34 + (2 + 16) + 2 + (2 + 18) + (2 + 7);
  const HostileCase cases[] = {
      {"31 object parts", 192, 31, DocumentReadStatus::NotADocument, 0},
      {"a negative part count", 192, -1, DocumentReadStatus::NotADocument, 0},
      {"101 action lines", 194, 101, DocumentReadStatus::NotADocument, 0},
      {"31 camera lines", 196, 31, DocumentReadStatus::NotADocument, 0},
      {"31 light lines", 198, 31, DocumentReadStatus::NotADocument, 0},
      {"a part of 101 lines", secondPart + 32, 101, DocumentReadStatus::Partial, 1},
      {"a line of 256 characters", 234, 256, DocumentReadStatus::Partial, 1},
      {"a line of negative length", 234, -5, DocumentReadStatus::Partial, 1},
      {"a line longer than the file", 234, 255, DocumentReadStatus::Partial, 1},
      {"30000 action lines claimed", 194, 30000, DocumentReadStatus::NotADocument, 0},
  };
  for (const HostileCase& c : cases) {
    std::string bytes = whole;
    PutWord(bytes, c.offset, c.value);
    // 255 is a permitted length, and the records after the line could supply the characters. Cut
    // to 300 bytes, the file ends before the 491 that the line would need.
    if (std::string(c.what) == "a line longer than the file") bytes.resize(300);
    WriteHostFile("BAD.WBJ", bytes);
    ObjectDocument loaded = NewObjectDocument("BAD", PatternChart(0));
    DocumentReadResult result = ReadObjectDocument("C:\\BAD.WBJ", loaded);
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_FALSE(result.problem.empty()) << c.what;
    // A bad line leaves its own part in the document, while a part with a bad line count isn't
    // added; both cases end with one part.
    if (c.status == DocumentReadStatus::Partial) {
      EXPECT_EQ(loaded.parts.size(), c.partsKept) << c.what;
    }
    EXPECT_EQ(loaded.chart, PatternChart(0)) << c.what;
  }
}

TEST_F(DamagedFiles, DamagedStoredPictureIsDropped) {
  ObjectDocument saved = SampleObjectDocument(true);
  ASSERT_TRUE(WriteObjectDocument("C:\\BALL.WBJ", saved));
  std::string bytes = ReadHostFile("BALL.WBJ");
  std::size_t data = bytes.size() - saved.picture.data.size();
  // The picture data starts with the word for its first row.
  PutWord(bytes, data, 400);  // the first row claims more than its share
  WriteHostFile("BALL.WBJ", bytes);
  ObjectDocument loaded = NewObjectDocument("BALL", PatternChart(0));
  DocumentReadResult result = ReadObjectDocument("C:\\BALL.WBJ", loaded);
  EXPECT_EQ(result.status, DocumentReadStatus::Partial);
  EXPECT_TRUE(loaded.picture.data.empty());
  EXPECT_EQ(loaded.picture.dataLength, 0);
  EXPECT_EQ(loaded.chart, saved.chart);  // everything before the picture is kept

  // Cuts off the four bytes before the data as well, so that the new marker stands directly after
  // the chart.
  bytes.resize(data - 4);
  bytes += std::string("\x07\x00", 2) + "garbage";  // another marker: no picture, nothing wrong
  WriteHostFile("BALL.WBJ", bytes);
  // A new document, as the old one still holds what the first load put there.
  loaded = NewObjectDocument("BALL", PatternChart(0));
  EXPECT_EQ(ReadObjectDocument("C:\\BALL.WBJ", loaded).status, DocumentReadStatus::Complete);
  EXPECT_TRUE(loaded.picture.data.empty());
}

TEST_F(DamagedFiles, RandomFilesNeverCrashAndStayWithinTheCapacities) {
  // The fixed seed gives the same files on each run, so a failing round can be repeated.
  std::mt19937 random(20261220);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(random() % 3000, '\0');
    bool smallCounts = round % 2 == 0;  // half the files get plausible counts, to reach the records
    for (char& c : bytes) c = static_cast<char>(random());
    // PutWord needs the bytes up to 213, and shorter files are left fully random.
    if (smallCounts && bytes.size() > 240) {
      for (std::size_t offset : {192, 194, 196, 198, 208, 210, 212}) PutWord(bytes, offset, static_cast<std::int16_t>(random() % 4));
    }
    WriteHostFile("R.WBJ", bytes);
    WriteHostFile("R.WNM", bytes);
    WriteHostFile("R.WVF", bytes);
    ObjectDocument object = NewObjectDocument("R", PatternChart(0));
    AnimationDocument animation = NewAnimationDocument("R", PatternChart(0));
    FrameDocument frame = NewFrameDocument("R");
    // The same bytes are read as all three kinds of document.
    DocumentReadResult results[] = {ReadObjectDocument("C:\\R.WBJ", object),
                                    ReadAnimationDocument("C:\\R.WNM", animation),
                                    ReadFrameDocument("C:\\R.WVF", frame)};
    for (const DocumentReadResult& result : results) {
      if (result.status != DocumentReadStatus::Complete) {
        EXPECT_FALSE(result.problem.empty());
      }
    }
    EXPECT_LE(object.parts.size(), 30u);
    EXPECT_LE(object.actionLines.size(), 100u);
    EXPECT_LE(animation.cameraLines.size(), 30u);
    EXPECT_LE(frame.lines.size(), 100u);
    for (const std::string& line : frame.lines) EXPECT_LE(line.size(), 255u);
  }
}

// The name exists but is no readable file, which must be told apart from a file with bad contents.
TEST_F(DamagedFiles, AFolderInPlaceOfTheFileCannotBeOpened) {
  ASSERT_TRUE(CreateDosDirectory("C:\\ODD.WBJ"));
  ObjectDocument loaded = NewObjectDocument("ODD", PatternChart(0));
  EXPECT_EQ(ReadObjectDocument("C:\\ODD.WBJ", loaded).status, DocumentReadStatus::CannotOpen);
}

}  // namespace
}  // namespace quendix
