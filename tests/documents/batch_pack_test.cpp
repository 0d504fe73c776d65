// quendix-batch unpack and pack: the text form gives back the identical file.
#include <gtest/gtest.h>

#include "app/batch_dispatch.h"
#include "document_samples.h"
#include "documents/animation_file.h"
#include "documents/document_text.h"
#include "documents/frame_file.h"
#include "documents/object_file.h"

namespace quendix {


namespace {

using BatchPack = DriveCTest;

// Unpacks the host file to text, packs the text to a second file and returns that file's bytes.
std::string UnpackAndPack(DriveCTest& test, const std::string& name, const std::string& copyName) {
  ::testing::internal::CaptureStdout();
  // Without -o the text form goes to standard output, which is why the capture starts before this
  // call.
  int unpacked = RunBatch({"unpack", test.HostPath(name)}, test.folder);
  // Text may still sit in the stdio buffer and has to reach the capture before it is taken.
  std::fflush(stdout);
  std::string text = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(unpacked, 0) << name;
  test.WriteHostFile("DOC.TXT", text);
  // Packing reads from a file, so the captured text was stored first. A failure prints that text,
  // since it is what pack objected to.
  EXPECT_EQ(RunBatch({"pack", test.HostPath("DOC.TXT"), "-o", test.HostPath(copyName)}, test.folder), 0) << text;
  return test.ReadHostFile(copyName);
}

TEST_F(BatchPack, UnpackThenPackGivesTheIdenticalBytes) {
  // Documents without parts or lines go through the same trip as the filled samples, so empty
  // sections are covered too.
  ObjectDocument empty = NewObjectDocument("EMPTY", PatternChart(9));
  ASSERT_TRUE(WriteObjectDocument("C:\\EMPTY.WBJ", empty));
  ASSERT_TRUE(WriteObjectDocument("C:\\BALL.WBJ", SampleObjectDocument(false)));
  ASSERT_TRUE(WriteObjectDocument("C:\\PICTURE.WBJ", SampleObjectDocument(true)));
  ASSERT_TRUE(WriteAnimationDocument("C:\\WALK.WNM", SampleAnimationDocument()));
  ASSERT_TRUE(WriteAnimationDocument("C:\\NEW.WNM", NewAnimationDocument("NEW", PatternChart(1))));
  ASSERT_TRUE(WriteFrameDocument("C:\\TITLES.WVF", SampleFrameDocument()));
  ASSERT_TRUE(WriteFrameDocument("C:\\BLANK.WVF", NewFrameDocument("BLANK")));
  for (const char* name : {"EMPTY.WBJ", "BALL.WBJ", "PICTURE.WBJ", "WALK.WNM", "NEW.WNM", "TITLES.WVF", "BLANK.WVF"}) {
    std::string original = ReadHostFile(name);
    // The copy must keep the original's extension because pack refuses a name that does not suit
    // the document kind. The dot is included: BALL.WBJ gives .WBJ and the copy is COPY.WBJ.
    std::string extension = std::string(name).substr(std::string(name).find('.'));
    EXPECT_EQ(UnpackAndPack(*this, name, "COPY" + extension), original) << name;
  }
}

TEST_F(BatchPack, RefusesDamagedFilesAndMismatchedKinds) {
  ASSERT_TRUE(WriteFrameDocument("C:\\TITLES.WVF", SampleFrameDocument()));
  // The fixed start of a frame file takes 194 bytes, so a cut at 200 leaves the header whole and
  // falls within the first line record, as the expected message says.
  WriteHostFile("CUT.WVF", ReadHostFile("TITLES.WVF").substr(0, 200));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunBatch({"unpack", HostPath("CUT.WVF")}, folder), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("is damaged: the file ends inside frame details line 1"),
            std::string::npos);

  WriteHostFile("FRAME.TXT", FrameDocumentText(SampleFrameDocument()));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunBatch({"pack", HostPath("FRAME.TXT"), "-o", HostPath("FRAME.WBJ")}, folder), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("a video frame editor document is saved as .WVF"),
            std::string::npos);
  // The refusal has to come before the output is created, so no file is left under the wrong
  // extension.
  EXPECT_FALSE(DosFileExists("C:\\FRAME.WBJ"));
}

TEST_F(BatchPack, ARefusalQuotesTheTextAsItWasWritten) {
  WriteHostFile("FRAME.TXT", "QUENDIX frame document\nBeschreibüng: Grüße\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunBatch({"pack", HostPath("FRAME.TXT"), "-o", HostPath("FRAME.WVF")}, folder), 1);
  std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("line 2: \"Beschreibüng\" is not a field"), std::string::npos) << message;
}

}  // namespace
}  // namespace quendix
