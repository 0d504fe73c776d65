// Running out of memory around a render: no memory for the buffers is reported by Execute, and a
// line that cannot be moved to its exact size keeps its text and stops the render before it starts.
#include <gtest/gtest.h>

#include "allocation_failure/failing_allocation.h"
#include "core/error_channel.h"
#include "editor/object_execute_screen.h"
#include "interpreter/object_render.h"
#include "interpreter/render_harness.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/machine.h"
#include "render/render_context.h"
#include "textui/text_page.h"

namespace quendix {
namespace {

class RenderMemoryTest : public RenderTest {
 protected:
  void TearDown() override {
    StopFailingAllocations();
    RenderTest::TearDown();
  }
};

TEST_F(RenderMemoryTest, NoMemoryForTheBuffersIsReportedAndNothingIsDrawn) {
  OpenPage(1);
  std::vector<std::string> boxes;
  bool graphicsShown = false;
  ObserveEachWait([&] {
    graphicsShown = graphicsShown || TheDisplay().mode == DisplayMode::Graphics;
    if (TheDisplay().mode == DisplayMode::Text && AttrAt(61, 41) == 0x6E) boxes.push_back(RowText(41, 61, 73));
  });
  ObjectDocument document = TestDocument({{"SQUARE", "POLYGON -1, -1, 10 : 1, -1, 10 : 1, 1, 10 : -1, 1, 10"}},
                                         "COLOR 12\nCOMPILE", "SCREEN 1");
  HeadlessType("a");
  FailAllocationOfSize(sizeof(RenderBuffers));
  ExecuteObject(document, *config);
  EXPECT_EQ(RefusedAllocations(), 1);
  EXPECT_EQ(boxes, std::vector<std::string>{"Out of memory"});
  EXPECT_FALSE(graphicsShown);  // no key was awaited on the graphics screen: nothing to show
  EXPECT_TRUE(document.picture.data.empty());
  EXPECT_EQ(TheDisplay().mode, DisplayMode::Text);
  EXPECT_EQ(HeadlessPendingEvents(), 0u);
}

TEST_F(RenderMemoryTest, ALineThatCannotMoveKeepsItsTextAndTheRenderDoesNotStart) {
  const std::string longLine = "X = 1 // " + std::string(300, 'c');
  ObjectDocument document = NewObjectDocument("LONG", ColorChart{});
  document.actionLines = {"X = 2", longLine, "X = 3"};
  FailAllocationOfSize(longLine.size() + 1);
  EXPECT_FALSE(PrepareObjectRender(document));
  EXPECT_EQ(RefusedAllocations(), 1);
  EXPECT_EQ(document.actionLines, (ScriptLines{"X = 2", longLine, "X = 3"}));
  EXPECT_EQ(TakePendingError(), kErrorOutOfMemory);
}

}  // namespace
}  // namespace quendix
