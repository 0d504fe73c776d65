// The interrupt request: the first signal is only noted, and the default comes back after it.
#include "platform/interrupt_request.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace quendix {
namespace {

void (*CurrentHandler())(int) {
  struct sigaction current {};
  sigaction(SIGINT, nullptr, &current);
  return current.sa_handler;
}

TEST(InterruptRequestTest, TheFirstSignalIsNotedAndTheSecondWouldEndTheProgram) {
  InstallInterruptRequest();
  EXPECT_FALSE(InterruptRequested());
  ASSERT_EQ(raise(SIGINT), 0);  // handled: the test goes on
  EXPECT_TRUE(InterruptRequested());
  EXPECT_EQ(CurrentHandler(), SIG_DFL);
  InstallInterruptRequest();  // a new install forgets the old request
  EXPECT_FALSE(InterruptRequested());
  EXPECT_NE(CurrentHandler(), SIG_DFL);
  RemoveInterruptRequest();
  EXPECT_EQ(CurrentHandler(), SIG_DFL);
}

}  // namespace
}  // namespace quendix
