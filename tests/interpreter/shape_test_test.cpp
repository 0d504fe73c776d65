// TestShape: marked edges, ellipses, shapes vetoing their group, groups, and the end position.
#include "interpreter/shape_test.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// One shape script typed in UTF-8, tokenized from its code page 437 form.
struct Script {
  std::string text;
  TokenLine tokens;
  explicit Script(const char* utf8) : text(Utf8ToCp437(utf8)) { tokens = *TokenizeLine(text.data()); }
};

int Inside(const Script& script, float u, float v, int start = 0) {
  auto scope = CreateScope(nullptr);
  TestShape(&script.tokens, *scope, start, u, v);
  EXPECT_EQ(scope->mathErrors, 0);
  return scope->scratch;
}

struct PointCase {
  float u, v;
  int inside;
};

TEST(TestShapeTest, SquareOfMarkedEdgesHoldsItsLeftRightAndBottomSides) {
  ResetConsole();
  // Token 0 stands for the glyph's character; the shape starts at token 1.
  Script square("S 0.1, 0.1 ► 0.1, 0.9 ► 0.9, 0.9 ◄ 0.9, 0.1 ◄ 0.1, 0.1");
  const PointCase cases[] = {
      {0.5f, 0.5f, 1},  {0.1f, 0.5f, 1},  {0.9f, 0.5f, 1},  {0.5f, 0.1f, 1},
      {0.1f, 0.1f, 1},  {0.9f, 0.1f, 1},  {0.5f, 0.9f, 0},  // the top row belongs to no edge's span
      {0.09f, 0.5f, 0}, {0.91f, 0.5f, 0}, {0.5f, 0.09f, 0}, {0.5f, 0.95f, 0}, {2.0f, 2.0f, 0},
  };
  for (const PointCase& c : cases) EXPECT_EQ(Inside(square, c.u, c.v), c.inside) << c.u << ", " << c.v;
}

TEST(TestShapeTest, UpAndDownMarksCountVerticalCrossings) {
  ResetConsole();
  // The same square described by its bottom edge (inside above) and top edge (inside below).
  // Up and down marks on the sides add nothing: a vertical edge spans no column.
  Script square("S 0.1, 0.1 ▲ 0.9, 0.1 ▲ 0.9, 0.9 ▼ 0.1, 0.9 ▼ 0.1, 0.1");
  const PointCase cases[] = {
      {0.5f, 0.5f, 1}, {0.1f, 0.5f, 1}, {0.5f, 0.1f, 1}, {0.5f, 0.9f, 1},
      {0.9f, 0.5f, 0}, {0.5f, 0.05f, 0}, {0.5f, 0.95f, 0}, {0.05f, 0.5f, 0},  // the right column is in no span
  };
  for (const PointCase& c : cases) EXPECT_EQ(Inside(square, c.u, c.v), c.inside) << c.u << ", " << c.v;
  // The arrows of code 24 and 25 are the same marks as 30 and 31.
  Script arrows("S 0.1, 0.1 ↑ 0.9, 0.1 ↑ 0.9, 0.9 ↓ 0.1, 0.9 ↓ 0.1, 0.1");
  EXPECT_EQ(Inside(arrows, 0.5f, 0.5f), 1);
  EXPECT_EQ(Inside(arrows, 0.5f, 0.95f), 0);
}

TEST(TestShapeTest, RingOfAnInsideAndAnOutsideEllipse) {
  ResetConsole();
  Script ring("O 0.5, 0.5 « 0.4 ■ 0.5, 0.5 » 0.2");
  const PointCase cases[] = {
      {0.5f, 0.5f, 0},  {0.6f, 0.5f, 0},  {0.75f, 0.5f, 1}, {0.85f, 0.5f, 1}, {0.5f, 0.85f, 1},
      {0.5f, 0.15f, 1}, {0.3f, 0.3f, 1},  {0.95f, 0.5f, 0}, {0.5f, 0.05f, 0}, {0.2f, 0.2f, 0},
  };
  for (const PointCase& c : cases) EXPECT_EQ(Inside(ring, c.u, c.v), c.inside) << c.u << ", " << c.v;
  // Two radii make an ellipse; a radius of 0 leaves its axis out of the distance.
  Script ellipse("O 0.5, 0.5 « 0.4, 0.1");
  EXPECT_EQ(Inside(ellipse, 0.85f, 0.5f), 1);
  EXPECT_EQ(Inside(ellipse, 0.5f, 0.65f), 0);
  Script band("O 0.5, 0.5 « 0, 0.1");
  EXPECT_EQ(Inside(band, 100.0f, 0.55f), 1);
  EXPECT_EQ(Inside(band, 0.5f, 0.7f), 0);
}

TEST(TestShapeTest, ShapeOutsideVetoesItsGroupAndGroupsJoin) {
  ResetConsole();
  // A square with a reversed inner square: a frame.
  Script frame("F 0, 0 ► 0, 1 ► 1, 1 ◄ 1, 0 ◄ 0, 0 ■ 0.3, 0.3 ◄ 0.3, 0.7 ◄ 0.7, 0.7 ► 0.7, 0.3 ► 0.3, 0.3");
  EXPECT_EQ(Inside(frame, 0.1f, 0.5f), 1);
  EXPECT_EQ(Inside(frame, 0.5f, 0.5f), 0);
  EXPECT_EQ(Inside(frame, 0.5f, 0.9f), 1);
  // An inside ellipse votes against every point outside it, even within the same group's square...
  Script vetoed("V 0, 0 ► 0, 1 ► 1, 1 ◄ 1, 0 ◄ 0, 0 ■ 0.5, 0.5 « 0.1");
  EXPECT_EQ(Inside(vetoed, 0.5f, 0.5f), 1);
  EXPECT_EQ(Inside(vetoed, 0.2f, 0.5f), 0);
  // ...while in a group of its own it only adds its disc.
  Script joined("J 0, 0 ► 0, 1 ► 1, 1 ◄ 1, 0 ◄ 0, 0 ∩ 2, 0.5 « 0.1");
  EXPECT_EQ(Inside(joined, 0.2f, 0.5f), 1);
  EXPECT_EQ(Inside(joined, 2.05f, 0.5f), 1);
  EXPECT_EQ(Inside(joined, 1.5f, 0.5f), 0);
}

TEST(TestShapeTest, EndsAtTheFirstTokenAfterTheScriptAndNoScriptIsOutside) {
  ResetConsole();
  // A MARK line: the point, then the shape after the comma that ended the point's y.
  Script mark("MARK 1, 1, 0, 0 ► 0, 2 ◄ 2, 2 ◄ 2, 0");
  auto scope = CreateScope(nullptr);
  EXPECT_EQ(TestShape(&mark.tokens, *scope, 4, 1.0f, 1.0f), static_cast<int>(mark.tokens.size()) - 1);
  EXPECT_EQ(scope->scratch, 1);
  Script ellipse("E 0, 0 « 1, 2 AND");
  EXPECT_EQ(TestShape(&ellipse.tokens, *scope, 0, 0.0f, 0.0f), 8);
  scope->scratch = 7;
  EXPECT_EQ(TestShape(nullptr, *scope, 0, 0.5f, 0.5f), 0);
  EXPECT_EQ(scope->scratch, 0);
}

TEST(TestShapeTest, CoordinatesAreExpressionsInTheScope) {
  ResetConsole();
  Script shifted("S A, 0 ► A, 1 ◄ A + 1, 1 ◄ A + 1, 0");
  auto scope = CreateScope(nullptr);
  scope->letters[0] = 3.0f;
  TestShape(&shifted.tokens, *scope, 0, 3.5f, 0.5f);
  EXPECT_EQ(scope->scratch, 1);
  TestShape(&shifted.tokens, *scope, 0, 0.5f, 0.5f);
  EXPECT_EQ(scope->scratch, 0);
  Script broken("S 1 / 0, 0 « 1");
  TestShape(&broken.tokens, *scope, 0, 0.5f, 0.5f);
  EXPECT_EQ(scope->mathErrors, 1);
}

}  // namespace
}  // namespace quendix
