// Sample documents and field-by-field comparisons for the document tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/script_document.h"
#include "harness/temporary_drive.h"

namespace quendix {

// A temporary folder mounted as drive C:, removed afterwards.
class DriveCTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  std::string HostPath(const std::string& name) const;
  std::string ReadHostFile(const std::string& name) const;
  void WriteHostFile(const std::string& name, const std::string& bytes) const;
  std::unique_ptr<TemporaryDriveC> drive;
  std::string folder;  // the host folder of drive C:
};

// A chart that differs from a default one in every entry.
ColorChart PatternChart(int seed);
// A full-screen picture of stripes, as an execution stores it.
FrameRecord StripedPicture();

// Documents that use every field: symbols, an empty line, a field byte after its terminator.
ObjectDocument SampleObjectDocument(bool withPicture);
AnimationDocument SampleAnimationDocument();
FrameDocument SampleFrameDocument();

// Field-by-field comparisons (the document name and saved flag are not part of a file).
void ExpectSameObject(const ObjectDocument& expected, const ObjectDocument& actual);
void ExpectSameAnimation(const AnimationDocument& expected, const AnimationDocument& actual);
void ExpectSameFrame(const FrameDocument& expected, const FrameDocument& actual);

}  // namespace quendix
