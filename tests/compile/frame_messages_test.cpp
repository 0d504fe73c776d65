// The messages of a parallel compile: each survives its trip through bytes, a frame message is
// taken off the received bytes only once it is whole, and bytes that are no message are refused.
#include "compile/frame_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "compile/frame_messages.h"

namespace quendix {
namespace {

TEST(FrameMessagesTest, TheStartAndTheJobsComeBackAsSent) {
  CompileStartMessage start;
  start.table.inc = 0.25f;
  start.table.globalCount = 1;
  start.table.names[0] = {'S', 'P', 'E', 'E', 'D'};
  start.table.values[0] = 3.5f;
  const MessageBytes bytes = EncodeCompileStart(start);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(CompileStartMessageBytes()));
  const std::optional<CompileStartMessage> back = DecodeCompileStart(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->table.inc, 0.25f);
  EXPECT_EQ(back->table.names[0], start.table.names[0]);
  EXPECT_EQ(back->table.values[0], 3.5f);

  const MessageBytes job = EncodeFrameJob({120, 7});
  ASSERT_EQ(job.size(), static_cast<std::size_t>(FrameJobMessageBytes()));
  EXPECT_EQ(DecodeFrameJob(job)->first, 120);
  EXPECT_EQ(DecodeFrameJob(job)->count, 7);
}

TEST(FrameMessagesTest, WrongStartsAndJobsAreRefused) {
  MessageBytes start = EncodeCompileStart({});
  start[0] = 'J';
  EXPECT_FALSE(DecodeCompileStart(start));
  start = EncodeCompileStart({});
  start.pop_back();
  EXPECT_FALSE(DecodeCompileStart(start));
  for (const FrameJobMessage job : {FrameJobMessage{-1, 3}, FrameJobMessage{0, 0}, FrameJobMessage{2147483600, 100}}) {
    SCOPED_TRACE(job.first);
    EXPECT_FALSE(DecodeFrameJob(EncodeFrameJob(job)));
  }
}

TEST(FrameMessagesTest, AFrameIsTakenOnceItIsWhole) {
  FrameDoneMessage sent{7, true, {1, 2, 3, 4, 5}};
  const MessageBytes one = EncodeFrameDone(sent);
  const FrameDoneMessage broke{8, false, {}};
  const MessageBytes two = EncodeFrameDone(broke);
  MessageBytes received;
  FrameDoneMessage taken;
  for (std::size_t k = 0; k + 1 < one.size(); ++k) {  // byte by byte: never taken early
    received.push_back(one[k]);
    ASSERT_EQ(TakeFrameDone(received, taken), ReceiveState::kIncomplete);
  }
  received.push_back(one.back());
  received.insert(received.end(), two.begin(), two.end());
  ASSERT_EQ(TakeFrameDone(received, taken), ReceiveState::kFrame);
  EXPECT_EQ(taken.frame, 7);
  EXPECT_TRUE(taken.rendered);
  EXPECT_EQ(taken.data, sent.data);
  ASSERT_EQ(TakeFrameDone(received, taken), ReceiveState::kFrame);
  EXPECT_EQ(taken.frame, 8);
  EXPECT_FALSE(taken.rendered);
  EXPECT_TRUE(taken.data.empty());
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(TakeFrameDone(received, taken), ReceiveState::kIncomplete);
}

TEST(FrameMessagesTest, BytesThatAreNoFrameAreRefused) {
  MessageBytes received = {'X', 0, 0};
  FrameDoneMessage taken;
  EXPECT_EQ(TakeFrameDone(received, taken), ReceiveState::kBroken);
  FrameDoneMessage huge{1, true, std::vector<std::uint8_t>(65501, 9)};  // above any record
  received = EncodeFrameDone(huge);
  EXPECT_EQ(TakeFrameDone(received, taken), ReceiveState::kBroken);
}

// A worker says 0 or 1 for its flag; any other byte is no message of a worker, and
// reading it as true would keep a frame whose message cannot even be sent back as it came.
TEST(FrameMessagesTest, AFlagOtherThanZeroOrOneIsRefused) {
  std::ifstream in(std::string(QUENDIX_SOURCE_DIR) + "/tests/fixtures/frame_message_flag_0x81.bin", std::ios::binary);
  MessageBytes received(std::istreambuf_iterator<char>(in), {});
  ASSERT_GT(received.size(), 3u);
  ASSERT_EQ(received[1], 0x81);
  FrameDoneMessage taken;
  EXPECT_EQ(TakeFrameDone(received, taken), ReceiveState::kBroken);

  const MessageBytes sound = EncodeFrameDone({3, true, {1, 2}});
  for (const std::uint8_t value : {0, 1, 2, 0xFF}) {
    SCOPED_TRACE(std::to_string(value));
    received = sound;
    received[1] = value;
    EXPECT_EQ(TakeFrameDone(received, taken), value <= 1 ? ReceiveState::kFrame : ReceiveState::kBroken);
  }
}

}  // namespace
}  // namespace quendix
