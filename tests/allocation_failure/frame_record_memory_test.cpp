// Running out of memory while a rectangle of the screen is compressed: code 21, a record without
// data, and the next compression works again.
#include <gtest/gtest.h>

#include <thread>

#include "allocation_failure/failing_allocation.h"
#include "core/error_channel.h"
#include "core/error_code.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "video/frame_record.h"

namespace quendix {
namespace {

class FrameRecordMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessFrontend(false);
    ResetConsole();
    TheDisplay().graphics.fill(5);  // 200 rows of two fill runs: 1200 bytes
  }
  void TearDown() override {
    StopFailingAllocations();
    ShutdownFrontend();
  }
};

// The encoder's room for the largest rectangle (2 + 640 bytes a row) is made once per thread, at
// its first compression: a new thread makes it again.
TEST_F(FrameRecordMemoryTest, NoRoomForTheEncoderIsOutOfMemory) {
  std::thread fresh([] {
    FailAllocationOfSize(200 * 642);
    FrameRecord record;
    CompressRect(record, TheDisplay().graphics.data(), 0, 0, 320, 200);
    EXPECT_EQ(RefusedAllocations(), 1);
    EXPECT_EQ(TakePendingError(), kErrorOutOfMemory);
    EXPECT_EQ(record.dataLength, 0);
    EXPECT_TRUE(record.data.empty());
    StopFailingAllocations();
    CompressRect(record, TheDisplay().graphics.data(), 0, 0, 320, 200);
    EXPECT_EQ(PendingErrorCode(), -1);
    EXPECT_EQ(record.dataLength, 1200);
  });
  fresh.join();
}

TEST_F(FrameRecordMemoryTest, NoRoomForTheDataIsOutOfMemory) {
  FrameRecord first;
  CompressRect(first, TheDisplay().graphics.data(), 0, 0, 320, 200);  // the encoder's room is there now
  ASSERT_EQ(first.dataLength, 1200);
  FailAllocationOfSize(1200);
  FrameRecord record;
  CompressRect(record, TheDisplay().graphics.data(), 0, 0, 320, 200);
  EXPECT_EQ(RefusedAllocations(), 1);
  EXPECT_EQ(TakePendingError(), kErrorOutOfMemory);
  EXPECT_EQ(record.dataLength, 0);
  EXPECT_TRUE(record.data.empty());
}

}  // namespace
}  // namespace quendix
