// DISTANCE, ZBUFFER and GAPFILL as scripts write them: depth alone, truncated positions, the empty
// depth, positions off the screen.
#include "interpreter/depth_statements.h"

#include <gtest/gtest.h>

#include "interpreter/statement_line.h"
#include "platform/console.h"
#include "render/depth_buffer.h"
#include "render/render_canvas.h"

namespace quendix {
namespace {

// Runs single DISTANCE, ZBUFFER and GAPFILL statements straight through their executors, without a
// whole render. A StatementLine supplies the tokens, a scope the letters and a RenderCanvas the
// picture and buffers; results are then read from the buffers or the letters. Cases in a loop get
// a new canvas and scope each, so nothing written by one can satisfy the next.
TEST(DistanceStatementTest, SetsTheDepthAloneAtTheTruncatedScriptPixel) {
  // Script rows count upwards from the bottom while the buffer starts at the top, so the offset is
  // (199 - y) * 320 + x. Pixel 0, 0 is thus at 199 * 320 = 63680.
  struct Case {
    const char* line;
    int offset;
  } const cases[] = {
      {"DISTANCE 10, 20 = 5.5", (199 - 20) * 320 + 10},
      {"DISTANCE 10.9, 20.9 = 5.5", (199 - 20) * 320 + 10},
      {"DISTANCE 0, 0 = 5.5", 63680},
      {"DISTANCE 319, 199 = 5.5", 319},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    auto scope = CreateScope(nullptr);
    StatementLine line(c.line);
    RunDistance(line.tokens, *scope, *canvas.buffers);
    EXPECT_EQ(canvas.buffers->depth[c.offset], 5.5f) << c.line;
    // The whole picture still has colour 0, so only the depth was set.
    EXPECT_EQ(canvas.CountColour(0), kRenderPixels) << c.line;
    EXPECT_EQ(LusterAt(*canvas.buffers, static_cast<std::uint16_t>(c.offset)), 0) << c.line;
  }
}

TEST(DistanceStatementTest, OffTheScreenNothingIsWritten) {
  // The row -0.5 - 1 is -1.5 and stays negative after truncation. The last two values exceed any
  // integer column or row, and 1E45 is already infinite as a float, so the range has to be tested
  // before a conversion to an integer.
  const char* lines[] = {
      "DISTANCE 320, 20 = 1", "DISTANCE -1, 20 = 1", "DISTANCE 5, 200 = 1", "DISTANCE 5, -0.5 - 1 = 1",
      "DISTANCE 1E15 * 1E15, 0 = 1",  // a huge column
      "DISTANCE 0, 1E15 ^ 3 = 1",     // an infinite row
  };
  for (const char* source : lines) {
    RenderCanvas canvas;
    auto scope = CreateScope(nullptr);
    StatementLine line(source);
    RunDistance(line.tokens, *scope, *canvas.buffers);
    // The whole buffer is searched because an unchecked column would land on another pixel: column
    // 320 of one row is column 0 of the next.
    for (float d : canvas.buffers->depth) ASSERT_EQ(d, kFarDepth) << source;
  }
}

TEST(ZbufferStatementTest, GivesTheCameraSpacePointSeenAtThePixel) {
  RenderCanvas canvas;
  auto scope = CreateScope(nullptr);
  const CameraView view = NinetyDegreeView();
  StatementLine distance("DISTANCE 200, 150 = 8");
  RunDistance(distance.tokens, *scope, *canvas.buffers);
  StatementLine drawn("ZBUFFER 200.7, 150.2 TO U, V, W");
  RunZbuffer(drawn.tokens, *scope, view, *canvas.buffers);
  // Pixel 200, 150 is 40 right of and 50 above the centre 160, 100, so U = 8 / 160 * 40 = 2 and V
  // = 8 / 128 * 50 = 3.125. The fractions .7 and .2 are dropped first.
  EXPECT_FLOAT_EQ(scope->letters['U' - 'A'], 8.0f / 160 * 40);
  EXPECT_FLOAT_EQ(scope->letters['V' - 'A'], 8.0f / 128 * 50);
  EXPECT_EQ(scope->letters['W' - 'A'], 8.0f);
}

TEST(ZbufferStatementTest, AnEmptyPixelOrOneOffTheScreenHasTheFarDepth) {
  // x and y are the truncated position, so 10.5 is expected as 10.
  struct Case {
    const char* line;
    float x, y;
  } const cases[] = {
      {"ZBUFFER 10, 20 TO U, V, W", 10, 20},
      {"ZBUFFER 400, 20 TO U, V, W", 400, 20},
      {"ZBUFFER 10.5, -3 TO U, V, W", 10, -3},
  };
  for (const Case& c : cases) {
    RenderCanvas canvas;
    auto scope = CreateScope(nullptr);
    StatementLine line(c.line);
    RunZbuffer(line.tokens, *scope, NinetyDegreeView(), *canvas.buffers);
    // This is 1E15 rounded to the nearest float.
    EXPECT_EQ(scope->letters['W' - 'A'], 999999986991104.0f) << c.line;
    EXPECT_FLOAT_EQ(scope->letters['U' - 'A'], 1e15f / 160 * (c.x - 160)) << c.line;
    EXPECT_FLOAT_EQ(scope->letters['V' - 'A'], 1e15f / 128 * (c.y - 100)) << c.line;
  }
}

TEST(GapfillStatementTest, ClosesAOnePixelHole) {
  ResetConsole();
  RenderCanvas canvas;
  canvas.picture[5000] = 4;
  canvas.picture[5002] = 6;
  RunGapfill(*canvas.buffers);
  // The hole takes the colour of its left neighbour, not the 6 on its right or a mean of 5.
  EXPECT_EQ(canvas.picture[5001], 4);
}

}  // namespace
}  // namespace quendix
