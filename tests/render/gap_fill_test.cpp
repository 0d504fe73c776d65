// GAPFILL: one-pixel holes across and down, two-pixel gaps left open, the borders, the pass
// order, and stopping on a waiting key.
#include "render/gap_fill.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "render/render_canvas.h"

namespace quendix {
namespace {

// Paints a few pixels on a fresh canvas, runs the gap filler and checks what the holes between
// them hold. Paint writes colour, depth and luster directly, without a depth test, so the filler
// sees just the listed pixels. A Dot serves both as a pixel to draw and as the expected state of a
// hole. A waiting key stops the filler, so the shared console is reset before each run.
struct Dot {
  int u, v;  // column from the left, row from the top
  std::uint8_t colour;
  float depth;
  int luster;
};

void Paint(RenderCanvas& canvas, const std::vector<Dot>& dots) {
  for (const Dot& d : dots) {
    // Rows are 320 pixels wide, so column 11 of row 50 is 16011. The last pixel is 63999, which
    // still fits the 16-bit offset used for the luster.
    const int o = d.v * 320 + d.u;
    canvas.picture[o] = d.colour;
    canvas.buffers->depth[o] = d.depth;
    SetLusterAt(*canvas.buffers, static_cast<std::uint16_t>(o), d.luster);
  }
}

TEST(FillGapsTest, HolesTakeTheirNeighboursAndWiderGapsStayOpen) {
  struct Case {
    const char* what;
    std::vector<Dot> drawn;
    Dot hole;  // what the pixel holds afterwards (colour 0: still empty)
  } const cases[] = {
      {"across: left colour, mean depth, right luster", {{10, 50, 3, 4, 1}, {12, 50, 5, 6, 2}}, {11, 50, 3, 5, 2}},
      {"across, two missing", {{20, 50, 3, 4, 1}, {23, 50, 5, 6, 2}}, {21, 50, 0, kFarDepth, 0}},
      {"down: colour and luster from above, mean depth", {{100, 30, 7, 2, 2}, {100, 32, 8, 4, 1}}, {100, 31, 7, 3, 2}},
      {"down, two missing", {{100, 30, 7, 2, 2}, {100, 33, 8, 4, 1}}, {100, 31, 0, kFarDepth, 0}},
      {"down across the first depth block", {{160, 11, 7, 2, 1}, {160, 13, 8, 6, 1}}, {160, 12, 7, 4, 1}},
      {"across wins over down", {{40, 60, 1, 2, 1}, {42, 60, 2, 2, 1}, {41, 59, 3, 2, 1}, {41, 61, 4, 2, 1}},
       {41, 60, 1, 2, 1}},
      {"column 0 only down", {{0, 49, 6, 2, 1}, {0, 51, 9, 4, 2}}, {0, 50, 6, 3, 1}},
      {"the top row never down", {{50, 1, 9, 4, 2}}, {50, 0, 0, kFarDepth, 0}},
      {"column 319 never across", {{318, 70, 6, 2, 1}}, {319, 70, 0, kFarDepth, 0}},
  };
  for (const Case& c : cases) {
    // A key left over from earlier would make FillGaps return false and leave the hole empty.
    ResetConsole();
    RenderCanvas canvas;
    Paint(canvas, c.drawn);
    EXPECT_TRUE(FillGaps(*canvas.buffers)) << c.what;
    const Dot& h = c.hole;
    EXPECT_EQ(canvas.At(h.u, h.v), h.colour) << c.what;
    EXPECT_EQ(canvas.DepthAt(h.u, h.v), h.depth) << c.what;
    EXPECT_EQ(canvas.LusterAtPixel(h.u, h.v), h.luster) << c.what;
    // Counts the coloured pixels of the whole picture, so a pixel filled in the wrong place fails
    // too: two drawn pixels and a filled hole make 3, and an open gap leaves 2.
    EXPECT_EQ(kRenderPixels - canvas.CountColour(0), static_cast<int>(c.drawn.size()) + (h.colour != 0)) << c.what;
  }
}

TEST(FillGapsTest, FilledPixelsDoNotBridgeTheNextHoleOfARow) {
  ResetConsole();
  RenderCanvas canvas;
  Paint(canvas, {{10, 5, 1, 1, 1}, {12, 5, 2, 1, 1}, {14, 5, 3, 1, 1}});  // A _ B _ C
  FillGaps(*canvas.buffers);
  EXPECT_EQ(canvas.At(11, 5), 1);
  // Column 13 takes colour 2 from the pixel drawn at column 12, not the 1 just filled in at column
  // 11.
  EXPECT_EQ(canvas.At(13, 5), 2);
}

TEST(FillGapsTest, AWaitingKeyStopsItBeforeAnyColumn) {
  ResetConsole();
  RenderCanvas canvas;
  Paint(canvas, {{10, 50, 3, 4, 1}, {12, 50, 5, 6, 2}});
  EnqueueCharacter('x');
  EXPECT_FALSE(FillGaps(*canvas.buffers));
  // The same two pixels as in the table's first case, where this hole is filled with colour 3.
  EXPECT_EQ(canvas.At(11, 50), 0);
  ResetConsole();
}

}  // namespace
}  // namespace quendix
