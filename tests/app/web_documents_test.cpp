// The web page's documents: share texts of the open document, the shipped chart named in a link,
// and text forms placed into the work directory with their questions.
#include "app/web_documents.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/shipped_files.h"
#include "documents/document_text.h"
#include "documents/object_file.h"
#include "editor/open_document.h"
#include "harness/temporary_drive.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace quendix {
namespace {

// Builds a small object document and follows its text form through sharing, through shortening for
// a link, and into a file on a DOS drive. Most checks compare whole texts, because each step has
// to give back exactly what ObjectDocumentText wrote. Placing a text reports a status, and the
// tests pair that status with what is then found on the drive.
ColorChart ShippedChart() {
  ColorChart chart{};
  const std::string_view bytes = ShippedColorChartBytes();
  std::copy(bytes.begin(), bytes.end(), chart.begin());
  return chart;
}

// The chart is a parameter so that two documents can differ in nothing but their colours.
ObjectDocument Ball(const ColorChart& chart) {
  ObjectDocument document = NewObjectDocument("BALL", chart);
  document.parts.push_back({.name = {'B', 'A', 'L', 'L'}, .lines = {"SPHERE 0, 0, 0, 1"}});
  document.actionLines = {"COMPILE BALL"};
  return document;
}

class WebDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    // The placing tests write into this directory, and the refusal test relies on it starting
    // empty.
    ASSERT_TRUE(CreateDosDirectory("C:\\WORK"));
  }
  TemporaryDriveC drive;
};

TEST_F(WebDocumentsTest, TheOpenDocumentIsSharedWithoutItsStoredPicture) {
  EXPECT_FALSE(OpenDocumentForSharing());
  ObjectDocument document = Ball(ShippedChart());
  // A picture is stored on purpose, so that its absence from the shared text means something.
  document.picture.dataLength = 3;
  document.picture.data = {1, 2, 3};
  {
    // The document counts as open only while this object lives; the inner braces end that before
    // the last check.
    const OpenDocumentScope open(document);
    auto shared = OpenDocumentForSharing();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->fileName, "BALL.WBJ");
    EXPECT_EQ(shared->text.find("picture:"), std::string::npos);
    // Comparing with a copy that lacks only the picture shows that everything else is shared
    // unchanged.
    ObjectDocument withoutPicture = document;
    withoutPicture.picture = FrameRecord{};
    EXPECT_EQ(shared->text, ObjectDocumentText(withoutPicture));
  }
  EXPECT_FALSE(OpenDocumentForSharing());  // the editor screen has closed
}

TEST_F(WebDocumentsTest, TheShippedChartIsNamedInALinkAndWrittenOutAgain) {
  const ColorChart shipped = ShippedChart();
  const std::string text = ObjectDocumentText(Ball(shipped));
  const std::string named = NameShippedChart(text, shipped);
  EXPECT_NE(named.find(std::string("\n") + kShippedChartLine + "\n"), std::string::npos);
  // The single line stands in for the whole chart and must save more than 1500 characters.
  EXPECT_LT(named.size() + 1500, text.size());
  EXPECT_EQ(WriteShippedChart(named, shipped), text);

  ColorChart other = shipped;
  // One flipped bit is enough for the chart to stop counting as the shipped one.
  other[100] ^= 1;
  const std::string own = ObjectDocumentText(Ball(other));
  EXPECT_EQ(NameShippedChart(own, shipped), own);  // another chart is carried whole
  EXPECT_EQ(WriteShippedChart(own, shipped), own);
}

TEST_F(WebDocumentsTest, ATextFormIsPlacedAndOpenedByItsMenuItem) {
  const std::string text = ObjectDocumentText(Ball(ShippedChart()));
  PlacedDocument placed = PlaceDocumentText("ball.wbj", text, "C:\\WORK", false);
  EXPECT_EQ(placed.status, PlaceStatus::kWritten);
  EXPECT_EQ(placed.baseName, "BALL");
  EXPECT_EQ(placed.menuItem, '1');
  ObjectDocument read;
  EXPECT_EQ(ReadObjectDocument("C:\\WORK\\BALL.WBJ", read).status, DocumentReadStatus::Complete);
  EXPECT_EQ(ObjectDocumentText(read), text);
  // The name differs from the first call only in case and the text is equal, so this is reported
  // as the same document and not as a conflict.
  EXPECT_EQ(PlaceDocumentText("BALL.WBJ", text, "C:\\WORK", false).status, PlaceStatus::kSame);
}

TEST_F(WebDocumentsTest, AnotherDocumentOfTheNameIsReplacedOnlyWhenAskedTo) {
  const std::string first = ObjectDocumentText(Ball(ShippedChart()));
  ObjectDocument changed = Ball(ShippedChart());
  changed.actionLines.push_back("DIAGNOSE");
  const std::string second = ObjectDocumentText(changed);
  ASSERT_EQ(PlaceDocumentText("BALL.WBJ", first, "C:\\WORK", false).status, PlaceStatus::kWritten);
  const std::string kept = drive.ReadFile("WORK/BALL.WBJ");
  // Without leave to replace, the difference is only reported; the bytes kept above show that the
  // file was not touched.
  EXPECT_EQ(PlaceDocumentText("BALL.WBJ", second, "C:\\WORK", false).status, PlaceStatus::kDifferent);
  EXPECT_EQ(drive.ReadFile("WORK/BALL.WBJ"), kept);
  EXPECT_EQ(PlaceDocumentText("BALL.WBJ", second, "C:\\WORK", true).status, PlaceStatus::kWritten);
  EXPECT_NE(drive.ReadFile("WORK/BALL.WBJ"), kept);
}

TEST_F(WebDocumentsTest, UnsoundNamesAndTextsAreRefusedWithAReason) {
  const std::string text = ObjectDocumentText(Ball(ShippedChart()));
  struct Case {
    const char* fileName;
    std::string text;
    const char* problemPart;
  };
  // The first case has a sound name but an ending that does not fit an object document. The next
  // four break the name: 11 letters, no ending, a path, a space. The last has a good name and a
  // text that fails to parse, so its problem names a line.
  const Case cases[] = {
      {"BALL.WNM", text, "saved as .WBJ"},
      {"TOOLONGNAME.WBJ", text, "not a document name"},
      {"BALL", text, "not a document name"},
      {"../BALL.WBJ", text, "not a document name"},
      {"BA LL.WBJ", text, "not a document name"},
      {"BALL.WBJ", "QUENDIX object document\nno such key: 1\n", "line"},
  };
  for (const Case& c : cases) {
    // Replacing is allowed here, so a refusal can come only from the name or the text.
    const PlacedDocument placed = PlaceDocumentText(c.fileName, c.text, "C:\\WORK", true);
    EXPECT_EQ(placed.status, PlaceStatus::kRefused) << c.fileName;
    EXPECT_NE(placed.problem.find(c.problemPart), std::string::npos) << c.fileName << ": " << placed.problem;
  }
  // No refused call may leave a file behind, not even a partly written one.
  EXPECT_TRUE(FindDosFiles("C:\\WORK\\*.*").empty());
}

}  // namespace
}  // namespace quendix
