// The position-list statements as scripts write them: entries appended, statement order through
// TransformPoint, DISPLACE, DIRECTION, CONVERT and COMPASS into letters.
#include "interpreter/transform_statements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interpreter/statement_line.h"

namespace quendix {
namespace {

using ListStatement = void (*)(const TokenLine&, VariableScope&, PositionList&);

// The executor of a list statement by its first word, as the interpreter's dispatch picks it.
ListStatement ExecutorOf(const std::string& line) {
  // rfind with position 0 tests the start of the line only. None of these words is a prefix of
  // another, so their order does not matter. Every other first word falls through to RunDirection,
  // so a new list statement needs its own line here.
  if (line.rfind("SHIFT", 0) == 0) return RunShift;
  if (line.rfind("ROTATE", 0) == 0) return RunRotate;
  if (line.rfind("POSITION", 0) == 0) return RunPosition;
  if (line.rfind("POLAR", 0) == 0) return RunPolar;
  if (line.rfind("ALIGN", 0) == 0) return RunAlign;
  return RunDirection;
}

// Runs the lines on one list with one scope, as a section would.
void RunLines(std::initializer_list<const char*> lines, VariableScope& scope, PositionList& list) {
  // The list is not cleared first, so entries add up over repeated calls on it, and letters in the
  // scope keep their values from line to line.
  for (const char* source : lines) {
    StatementLine line(source);
    ExecutorOf(source)(line.tokens, scope, list);
  }
}

Point3 OriginThrough(const PositionList& own) {
  Point3 p;
  // With the action and camera lists empty, only the entries of own move the point.
  TransformPoint(p, own, PositionList{}, PositionList{});
  return p;
}

TEST(TransformStatementsTest, EachStatementAppendsItsEntries) {
  struct Entry {
    int kind;
    float value;
  };
  struct Case {
    const char* line;
    // With A = 4, "2 + 3" gives 5 and "-A" gives -4. The byte F8 is the degree sign of code page
    // 437: 45 with it becomes 0.7853982 radians, while a bare 1 stays 1 radian. POLAR names the
    // axis it turns about and shifts along the next two in cyclic order: X gives Y and Z, Y gives
    // Z and X, Z gives X and Y.
    std::vector<Entry> entries;
  } const cases[] = {
      {"SHIFT X, 2 + 3", {{kShiftX, 5}}},
      {"SHIFT Y, A", {{kShiftY, 4}}},
      {"SHIFT Z, -1", {{kShiftZ, -1}}},
      {"ROTATE X, 1", {{kRotateX, 1}}},
      {"ROTATE Y, 45\xF8", {{kRotateY, 0.7853982f}}},
      {"ROTATE Z, -A", {{kRotateZ, -4}}},
      {"POSITION 1, A, 3", {{kShiftX, 1}, {kShiftY, 4}, {kShiftZ, 3}}},
      {"POLAR X, 2, 30\xF8", {{kShiftY, 2 * std::cos(0.5235988f)}, {kShiftZ, -2 * std::sin(0.5235988f)}}},
      {"POLAR Y, 2, 30\xF8", {{kShiftZ, 2 * std::cos(0.5235988f)}, {kShiftX, -2 * std::sin(0.5235988f)}}},
      {"POLAR Z, A, 0", {{kShiftX, 4}, {kShiftY, 0}}},
  };
  for (const Case& c : cases) {
    auto scope = CreateScope(nullptr);
    scope->letters[0] = 4;  // A
    PositionList list;
    RunLines({c.line}, *scope, list);
    // An assertion, because the loop below would otherwise read entries the statement never
    // appended.
    ASSERT_EQ(list.count, static_cast<int>(c.entries.size())) << c.line;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ(list.kind[i], c.entries[i].kind) << c.line;
      EXPECT_FLOAT_EQ(list.value[i], c.entries[i].value) << c.line;
    }
    EXPECT_EQ(scope->mathErrors, 0) << c.line;
  }
}

TEST(TransformStatementsTest, TheTwoOrdersOfRotateAndShift) {
  struct Case {
    std::initializer_list<const char*> lines;
    Point3 origin;
  } const cases[] = {
      {{"ROTATE Z, 90\xF8", "SHIFT X, 10"}, {0, -10, 0}},
      {{"SHIFT X, 10", "ROTATE Z, 90\xF8"}, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    auto scope = CreateScope(nullptr);
    PositionList own;
    RunLines(c.lines, *scope, own);
    const Point3 p = OriginThrough(own);
    EXPECT_NEAR(p.x, c.origin.x, 1e-5f);
    EXPECT_NEAR(p.y, c.origin.y, 1e-5f);
    EXPECT_NEAR(p.z, c.origin.z, 1e-5f);
  }
}

TEST(TransformStatementsTest, TenPositionsFillTheListAndTheRestIsDropped) {
  auto scope = CreateScope(nullptr);
  PositionList list;
  for (int i = 0; i < 11; ++i) RunLines({"POSITION 1, 2, 3"}, *scope, list);
  // Each line adds three entries, so ten make 30; the eleventh would make 33 and leaves the count
  // as it was.
  EXPECT_EQ(list.count, 30);
}

TEST(TransformStatementsTest, AlignKeepsTheOriginAndStartsAFreshRunOfEntries) {
  auto scope = CreateScope(nullptr);
  PositionList list;
  RunLines({"POSITION 1, 2, 3", "ROTATE Y, 1", "ALIGN Z, 1, 2, 13"}, *scope, list);
  // POSITION and ROTATE fill entries 0 to 3, so the fresh run starts at 4 and holds five entries.
  EXPECT_EQ(list.first, 4);
  EXPECT_EQ(list.count, 9);
  Point3 ahead{0, 0, 1};
  TransformPoint(ahead, list, PositionList{}, PositionList{});
  // The target (1, 2, 13) lies straight ahead along z from (1, 2, 3), so one unit ahead lands on
  // (1, 2, 4). If the earlier ROTATE Y still counted, x would differ from 1.
  EXPECT_NEAR(ahead.x, 1, 1e-5f);
  EXPECT_NEAR(ahead.y, 2, 1e-5f);
  EXPECT_NEAR(ahead.z, 4, 1e-5f);
}

TEST(TransformStatementsTest, DisplaceReportsTheCurrentOrigin) {
  auto scope = CreateScope(nullptr);
  PositionList list;
  RunLines({"POSITION 1, 2, 3", "ROTATE Y, 1"}, *scope, list);
  StatementLine displace("DISPLACE U, V, W");
  RunDisplace(displace.tokens, *scope, list);
  // The rotation, appended last, acts first and leaves the origin in place, so the position comes
  // out unchanged.
  EXPECT_FLOAT_EQ(scope->letters['U' - 'A'], 1);
  EXPECT_FLOAT_EQ(scope->letters['V' - 'A'], 2);
  EXPECT_FLOAT_EQ(scope->letters['W' - 'A'], 3);
  // Turned first and then shifted, the origin moves round the y axis.
  PositionList turned;
  RunLines({"ROTATE Y, 90\xF8", "SHIFT Z, 5"}, *scope, turned);
  RunDisplace(displace.tokens, *scope, turned);
  EXPECT_NEAR(scope->letters['U' - 'A'], -5, 1e-5f);  // x' = x cos v - z sin v
  EXPECT_NEAR(scope->letters['W' - 'A'], 0, 1e-5f);
}

TEST(TransformStatementsTest, DirectionAimsTheCameraAtThePoint) {
  auto scope = CreateScope(nullptr);
  PositionList camera;
  RunLines({"POSITION 4, 3, -10", "DIRECTION 0, 0, 0"}, *scope, camera);
  // Three shifts from POSITION and two entries from DIRECTION.
  ASSERT_EQ(camera.count, 5);
  Point3 target{};
  TransformPoint(target, PositionList{}, PositionList{}, camera);
  EXPECT_NEAR(target.x, 0, 1e-5f);
  EXPECT_NEAR(target.y, 0, 1e-5f);
  // A point the camera looks at lies on its z axis, at its full distance: the root of 125, about
  // 11.18.
  EXPECT_NEAR(target.z, std::sqrt(16.0f + 9.0f + 100.0f), 1e-4f);
}

TEST(TransformStatementsTest, ConvertGivesTheCentreRelativeProjection) {
  auto scope = CreateScope(nullptr);
  const CameraView view = NinetyDegreeView();
  PositionList own, action;
  StatementLine convert("CONVERT 1, 2, 10 TO A, B");
  RunConvert(convert.tokens, *scope, own, action, view);
  // 160 * 1 / 10 = 16 across and 128 * 2 / 10 = 25.6 up.
  EXPECT_FLOAT_EQ(scope->letters[0], 16);
  EXPECT_FLOAT_EQ(scope->letters[1], 25.6f);
  RunLines({"SHIFT X, 1"}, *scope, own);     // the part's own move
  RunLines({"SHIFT Z, 10"}, *scope, action);  // and its placement
  RunConvert(convert.tokens, *scope, own, action, view);
  // The point is now (2, 2, 20): x and depth have both doubled, so A stays 160 * 2 / 20 = 16,
  // while B halves to 128 * 2 / 20 = 12.8.
  EXPECT_FLOAT_EQ(scope->letters[0], 16);
  EXPECT_FLOAT_EQ(scope->letters[1], 12.8f);
}

TEST(TransformStatementsTest, CompassGivesTheRayThroughAScriptPixel) {
  auto scope = CreateScope(nullptr);
  CameraView view = NinetyDegreeView();
  struct Case {
    const char* line;
    float azimuth, elevation;
  } const cases[] = {
      {"COMPASS 160, 100 TO A, B", 0, 0},
      {"COMPASS 320, 100 TO A, B", 0.7853982f, 0},  // x = z at the right edge of a 90 degree lens
      {"COMPASS 160, 228 TO A, B", 0, 0.7853982f},
  };
  for (const Case& c : cases) {
    StatementLine compass(c.line);
    RunCompass(compass.tokens, *scope, view);
    EXPECT_FLOAT_EQ(scope->letters[0], c.azimuth) << c.line;
    EXPECT_FLOAT_EQ(scope->letters[1], c.elevation) << c.line;
  }
  RunLines({"ROTATE Y, 0.5"}, *scope, view.camera);
  StatementLine centre("COMPASS 160, 100 TO A, B");
  RunCompass(centre.tokens, *scope, view);
  EXPECT_NEAR(scope->letters[0], -0.5f, 1e-6f);  // the camera turned: its centre ray turned with it
}

}  // namespace
}  // namespace quendix
