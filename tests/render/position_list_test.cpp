// Position lists: rotations in the three planes, entry order through the three lists, the full
// list, ALIGN and DIRECTION aiming, and the viewing ray of COMPASS.
#include "render/position_list.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace quendix {
namespace {

constexpr float kQuarterTurn = 1.5707964f;  // 90 degrees as the tokenizer makes it

void ExpectNear(Point3 got, Point3 want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

PositionList ListOf(std::initializer_list<std::pair<int, float>> entries) {
  PositionList list;
  for (const auto& [kind, value] : entries) AppendEntry(list, kind, value);
  return list;
}

// Carries p through one list as an object part's own list (last entry first).
Point3 Through(const PositionList& own, Point3 p) {
  TransformPoint(p, own, PositionList{}, PositionList{});
  return p;
}

TEST(RotateInPlaneTest, AgreesWithTheSineAndCosineFormulasOfEachPlane) {
  const Point3 points[] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {1.5f, -2.5f, 4}, {-7, 3, -0.25f}};
  const float angles[] = {0.3f, -1.2f, kQuarterTurn, 3.0f};
  for (const Point3& p : points) {
    for (float v : angles) {
      const float c = std::cos(v), s = std::sin(v);
      Point3 aboutX = p, aboutY = p, aboutZ = p;
      ApplyEntry(aboutX, v, kRotateX);
      ApplyEntry(aboutY, v, kRotateY);
      ApplyEntry(aboutZ, v, kRotateZ);
      ExpectNear(aboutX, {p.x, p.y * c + p.z * s, p.z * c - p.y * s}, 2e-5f, "about x");
      ExpectNear(aboutY, {p.x * c - p.z * s, p.y, p.z * c + p.x * s}, 2e-5f, "about y");
      ExpectNear(aboutZ, {p.x * c + p.y * s, p.y * c - p.x * s, p.z}, 2e-5f, "about z");
    }
  }
}

TEST(RotateInPlaneTest, AngleZeroAndPointsOnTheAxisAreLeftBitForBit) {
  Point3 p{0.1f, 0.3f, 0.7f};
  for (int kind = kRotateX; kind <= kRotateZ; ++kind) ApplyEntry(p, 0.0f, kind);
  EXPECT_EQ(p.x, 0.1f);
  EXPECT_EQ(p.y, 0.3f);
  EXPECT_EQ(p.z, 0.7f);
  Point3 onZ{0, 0, 0.7f};
  ApplyEntry(onZ, 1.0f, kRotateZ);
  EXPECT_EQ(onZ.x, 0.0f);
  EXPECT_EQ(onZ.y, 0.0f);
  EXPECT_EQ(onZ.z, 0.7f);
}

// The polar form of a turn: the pair's length and angle from hypot and atan2, the angle moved on
// and the pair made again from sin and cos, all in double precision.
void TurnByPolar(Point3& p, int a, int b, float angle) {
  if (angle == 0.0f || (p[a] == 0.0f && p[b] == 0.0f)) return;
  const double r = std::hypot(static_cast<double>(p[a]), static_cast<double>(p[b]));
  const double t = std::atan2(static_cast<double>(p[a]), static_cast<double>(p[b])) + angle;
  p[a] = static_cast<float>(r * std::sin(t));
  p[b] = static_cast<float>(r * std::cos(t));
}

// A small deterministic generator, so that a failure names a case that can be run again.
struct Noise {
  std::uint32_t state = 2463534242u;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  // Between -1 and 1 times a power of ten from 1e-6 to 1e6.
  float Coordinate() {
    const float unit = static_cast<float>(Next() % 2000001) / 1000000.0f - 1.0f;
    return unit * std::pow(10.0f, static_cast<float>(static_cast<int>(Next() % 13) - 6));
  }
};

// Angles as scripts write them: the quarter turns (with the degree sign's rounding), tiny ones,
// and any between -4 and 4 turns.
float CorpusAngle(Noise& noise) {
  constexpr float kDegree = 0.017453292f;
  static const float special[] = {0.0f,           -0.0f,           90 * kDegree,   -90 * kDegree, 180 * kDegree,
                                  -180 * kDegree, 270 * kDegree,   360 * kDegree,  1e-7f,         -3e-9f,
                                  1e-30f,         1.4e-45f,        kDegree,        0.5f * kDegree};
  if (noise.Next() % 3 == 0) return special[noise.Next() % (sizeof special / sizeof special[0])];
  return (static_cast<float>(noise.Next() % 1000001) / 1000000.0f - 0.5f) * 16.0f * 3.14159265f;
}

TEST(RotateInPlaneTest, AgreesWithThePolarFormWithinOneFloatStepOfThePairsLength) {
  // Each component may differ from the polar form's by one float32 step at the length of the
  // pair turned: both are double precision, and only their last rounding may fall apart.
  Noise noise;
  int same = 0;
  constexpr int kTrials = 300000;
  for (int trial = 0; trial < kTrials; ++trial) {
    Point3 p{noise.Coordinate(), noise.Coordinate(), noise.Coordinate()};
    if (trial % 11 == 0) p[static_cast<int>(noise.Next() % 3)] = 0.0f;  // points on an axis or a plane
    const float angle = CorpusAngle(noise);
    const int a = static_cast<int>(noise.Next() % 3);
    const int b = (a + 1 + static_cast<int>(noise.Next() % 2)) % 3;
    Point3 turned = p, polar = p;
    RotateInPlane(turned, a, b, angle);
    TurnByPolar(polar, a, b, angle);
    const float length = static_cast<float>(std::hypot(static_cast<double>(p[a]), static_cast<double>(p[b])));
    const float step = std::nextafter(length, INFINITY) - length;
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_LE(std::fabs(turned[axis] - polar[axis]), step)
          << "trial " << trial << ": (" << p.x << ", " << p.y << ", " << p.z << ") turned in plane " << a << b
          << " by " << angle << ", axis " << axis << ": " << turned[axis] << " against " << polar[axis];
    }
    same += std::bit_cast<std::uint32_t>(turned[a]) == std::bit_cast<std::uint32_t>(polar[a]) &&
            std::bit_cast<std::uint32_t>(turned[b]) == std::bit_cast<std::uint32_t>(polar[b]);
  }
  EXPECT_GT(same, kTrials / 2);  // most turns agree to the bit
}

TEST(RotateInPlaneTest, QuarterAndHalfTurnsOfTheAxesAndTinyTurnsLandWhereTheyShould) {
  constexpr float kDegree = 0.017453292f;
  struct Case {
    Point3 p;
    int kind;
    float angle;
    Point3 want;
  } const cases[] = {
      {{1, 0, 0}, kRotateZ, 90 * kDegree, {-4.3711388e-8f, -1, 0}},
      {{0, 1, 0}, kRotateZ, 90 * kDegree, {1, -4.3711388e-8f, 0}},
      {{0, 3, 0}, kRotateX, 180 * kDegree, {0, -3, 2.6226834e-7f}},
      {{5, 0, 0}, kRotateY, -90 * kDegree, {-2.1855695e-7f, 0, -5}},
      {{1, 2, 3}, kRotateX, 1e-30f, {1, 2, 3}},  // too small a turn to move a float
      {{7, -7, 0}, kRotateZ, 1e-7f, {6.9999995f, -7.0000005f, 0}},
  };
  for (const Case& c : cases) {
    Point3 p = c.p;
    ApplyEntry(p, c.angle, c.kind);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_FLOAT_EQ(p[axis], c.want[axis]) << "kind " << c.kind << " angle " << c.angle << " axis " << axis;
    }
  }
}

TEST(RotateInPlaneTest, AListEntryTurnsByTheSineAndCosineItKeptToTheBitsOfItsValue) {
  Noise noise;
  for (int trial = 0; trial < 20000; ++trial) {
    const int kind = kRotateX + static_cast<int>(noise.Next() % 3);
    const float angle = CorpusAngle(noise);
    PositionList list;
    AppendEntry(list, kind, angle);
    const Point3 p{noise.Coordinate(), noise.Coordinate(), noise.Coordinate()};
    Point3 byList = p, byValue = p, undoneByList = p, undoneByValue = p;
    ApplyListEntry(byList, list, 0);
    ApplyEntry(byValue, angle, kind);
    UndoListEntry(undoneByList, list, 0);
    UndoEntry(undoneByValue, angle, kind);
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(byList[axis]), std::bit_cast<std::uint32_t>(byValue[axis]))
          << "trial " << trial << " angle " << angle;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(undoneByList[axis]), std::bit_cast<std::uint32_t>(undoneByValue[axis]))
          << "trial " << trial << " angle " << angle << " undone";
    }
  }
}

TEST(ApplyEntryTest, UndoReversesEveryKindAndUnknownKindsDoNothing) {
  for (int kind = kShiftX; kind <= kRotateZ; ++kind) {
    Point3 p{1.25f, -2.0f, 3.5f};
    ApplyEntry(p, 0.8f, kind);
    UndoEntry(p, 0.8f, kind);
    ExpectNear(p, {1.25f, -2.0f, 3.5f}, 1e-5f, "undo");
  }
  Point3 p{1, 2, 3};
  ApplyEntry(p, 5.0f, 6);
  ApplyEntry(p, 5.0f, -1);
  ExpectNear(p, {1, 2, 3}, 0, "unknown kinds");
}

TEST(TransformPointTest, TheLastStatementActsFirst) {
  // ROTATE Z, 90 then SHIFT X, 10: the origin is shifted first, then turned.
  ExpectNear(Through(ListOf({{kRotateZ, kQuarterTurn}, {kShiftX, 10}}), {}), {0, -10, 0}, 1e-5f, "rotate, shift");
  // SHIFT X, 10 then ROTATE Z, 90: the turn leaves the origin where it is.
  ExpectNear(Through(ListOf({{kShiftX, 10}, {kRotateZ, kQuarterTurn}}), {}), {10, 0, 0}, 1e-5f, "shift, rotate");
}

TEST(TransformPointTest, OwnListBeforeActionListBeforeTheCameraUndoneInWrittenOrder) {
  const PositionList own = ListOf({{kRotateZ, kQuarterTurn}});
  const PositionList action = ListOf({{kShiftX, 10}});
  Point3 p{1, 0, 0};
  TransformPoint(p, own, action, PositionList{});
  ExpectNear(p, {10, -1, 0}, 1e-5f, "own turns before the action shifts");

  // The camera stands at z = -10 and is turned a quarter about y: a world point at the
  // origin is first moved by the shift, then turned back.
  const PositionList camera = ListOf({{kShiftZ, -10}, {kRotateY, kQuarterTurn}});
  Point3 q{};
  TransformPoint(q, PositionList{}, PositionList{}, camera);
  ExpectNear(q, {10, 0, 0}, 1e-4f, "camera entries undone first to last");
}

TEST(TransformPointTest, EntriesBeforeFirstTakeNoPart) {
  PositionList own = ListOf({{kShiftX, 100}, {kShiftY, 2}});
  own.first = 1;
  ExpectNear(Through(own, {}), {0, 2, 0}, 0, "inactive entry");
  PositionList camera = ListOf({{kShiftZ, 50}, {kShiftZ, -5}});
  camera.first = 1;
  Point3 p{};
  TransformPoint(p, PositionList{}, PositionList{}, camera);
  ExpectNear(p, {0, 0, 5}, 0, "inactive camera entry");
}

// The transform entry by entry, as the lists define it: the own list's and the action list's
// active entries last first, then the camera's undone in written order.
Point3 EntryByEntry(Point3 p, const PositionList& own, const PositionList& action, const PositionList& camera) {
  for (int i = own.count - 1; i >= own.first; --i) ApplyEntry(p, own.value[i], own.kind[i]);
  for (int i = action.count - 1; i >= action.first; --i) ApplyEntry(p, action.value[i], action.kind[i]);
  for (int i = camera.first; i < camera.count; ++i) UndoEntry(p, camera.value[i], camera.kind[i]);
  return p;
}

TEST(TransformPointTest, GivesTheBitsOfTheEntriesAppliedOneByOne) {
  // Lists of shifts alone (added in registers) and lists with a rotation or an unknown kind
  // anywhere in them (the general path), with values whose sums round: every result bit for bit.
  const float values[] = {0.1f, -3.7f, 1e8f, 3e-39f, -0.0f, 12.4138f, 1e-7f, 7.0f, -1e30f, 0.333f};
  std::uint32_t noise = 2463534242u;
  auto next = [&noise] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return noise;
  };
  for (int trial = 0; trial < 600; ++trial) {
    PositionList lists[3];
    const bool shiftsAlone = trial % 3 != 0;
    for (PositionList& list : lists) {
      const int entries = static_cast<int>(next() % 7);
      for (int e = 0; e < entries; ++e) {
        int kind = static_cast<int>(next() % 3);
        if (!shiftsAlone && next() % 4 == 0) kind = next() % 5 == 0 ? 9 : kRotateX + static_cast<int>(next() % 3);
        AppendEntry(list, kind, values[next() % 10]);
      }
      list.first = static_cast<std::int16_t>(entries > 0 ? next() % 2 : 0);
    }
    Point3 p{values[next() % 10], values[next() % 10], values[next() % 10]};
    const Point3 expected = EntryByEntry(p, lists[0], lists[1], lists[2]);
    TransformPoint(p, lists[0], lists[1], lists[2]);
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(p[axis]), std::bit_cast<std::uint32_t>(expected[axis]))
          << "trial " << trial << " axis " << axis;
    }
  }
}

TEST(AppendEntryTest, AFullListKeepsItsThirtyEntriesAndDropsTheRest) {
  PositionList list;
  for (int i = 0; i < 9; ++i) AppendPosition(list, {1, 2, 3});
  EXPECT_EQ(list.count, 27);
  AppendPosition(list, {4, 5, 6});
  EXPECT_EQ(list.count, 30);  // the tenth POSITION fills the list: an overflow for the interpreter
  AppendPosition(list, {7, 8, 9});
  EXPECT_EQ(list.count, 30);
  EXPECT_EQ(list.kind[29], kShiftZ);
  EXPECT_EQ(list.value[29], 6.0f);
}

TEST(AppendPolarTest, TwoShiftsAtRightAnglesToTheAxis) {
  struct Case {
    int axis;
    int firstKind, secondKind;
  } const cases[] = {{0, kShiftY, kShiftZ}, {1, kShiftZ, kShiftX}, {2, kShiftX, kShiftY}};
  for (const Case& c : cases) {
    PositionList list;
    AppendPolar(list, c.axis, 2.0f, 0.5f);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.kind[0], c.firstKind);
    EXPECT_FLOAT_EQ(list.value[0], 2.0f * std::cos(0.5f));
    EXPECT_EQ(list.kind[1], c.secondKind);
    EXPECT_FLOAT_EQ(list.value[1], -2.0f * std::sin(0.5f));
  }
}

TEST(AlignListTest, TheNamedAxisPointsAtTheTargetFromTheKeptOrigin) {
  const Point3 targets[] = {{10, 0, 0}, {0, -4, 0}, {0, 0, 7}, {3, 4, -12}, {-2, 6, 1}, {5, 2, 3}};
  for (int axis = 0; axis < 3; ++axis) {
    for (const Point3& target : targets) {
      PositionList list;
      AppendPosition(list, {5, 2, 3});
      AppendRotation(list, 1, 0.7f);  // an earlier turn that ALIGN discards
      const std::int16_t before = list.count;
      AlignList(list, axis, target);
      EXPECT_EQ(list.first, before);
      EXPECT_EQ(list.count, before + 5);
      const Point3 d{target.x - 5, target.y - 2, target.z - 3};
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      Point3 unit{};
      unit[axis] = 1.0f;
      const Point3 want = length == 0 ? Point3{5 + unit.x, 2 + unit.y, 3 + unit.z}
                                      : Point3{5 + d.x / length, 2 + d.y / length, 3 + d.z / length};
      ExpectNear(Through(list, {}), {5, 2, 3}, 1e-5f, "origin kept");
      ExpectNear(Through(list, unit), want, 1e-5f, "axis aimed");
    }
  }
}

TEST(AimCameraTest, TheTargetLiesAheadOnTheViewingAxis) {
  const Point3 targets[] = {{0, 0, 10}, {10, 0, 0}, {-3, 4, -12}, {0, 5, 0}, {2, -1, 2}};
  for (const Point3& target : targets) {
    PositionList camera;
    AppendPosition(camera, {1, 2, -20});
    AimCamera(camera, target);
    EXPECT_EQ(camera.first, 0);
    ASSERT_EQ(camera.count, 5);
    Point3 seen = target;
    TransformPoint(seen, PositionList{}, PositionList{}, camera);
    const Point3 d{target.x - 1, target.y - 2, target.z + 20};
    ExpectNear(seen, {0, 0, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z)}, 1e-4f, "target ahead");
    Point3 eye{1, 2, -20};
    TransformPoint(eye, PositionList{}, PositionList{}, camera);
    ExpectNear(eye, {0, 0, 0}, 1e-5f, "camera stays");
  }
}

TEST(AimCameraTest, StraightUpOrLevelTargetsUseTheZeroAngles) {
  PositionList camera;
  AimCamera(camera, {0, 5, 0});  // x and z both 0: no turn about y
  EXPECT_EQ(camera.value[3], 0.0f);
  EXPECT_FLOAT_EQ(camera.value[4], kQuarterTurn);
  camera = PositionList{};
  AimCamera(camera, {3, 0, 4});  // y 0: no turn about x
  EXPECT_FLOAT_EQ(camera.value[3], -std::atan2(3.0f, 4.0f));
  EXPECT_EQ(camera.value[4], 0.0f);
}

TEST(ViewingRayDirectionTest, CentreAndOffCentreRaysMatchTheProjection) {
  const RayDirection centre = ViewingRayDirection(PositionList{}, 517.0f, 413.0f, 0, 0);
  EXPECT_EQ(centre.azimuth, 0.0f);
  EXPECT_EQ(centre.elevation, 0.0f);
  const RayDirection right = ViewingRayDirection(PositionList{}, 160.0f, 128.0f, 160.0f, 0);
  EXPECT_FLOAT_EQ(right.azimuth, 0.7853982f);  // x = z at the right edge of a 90 degree lens
  // With a turned and moved camera, a far world point in the reported direction is seen at the centre.
  PositionList camera;
  AppendPosition(camera, {3, -1, 2});
  AppendRotation(camera, 1, 0.5f);
  AppendRotation(camera, 0, -0.3f);
  const RayDirection ray = ViewingRayDirection(camera, 517.0f, 413.0f, 0, 0);
  const float far = 1e6f;
  Point3 p{far * std::cos(ray.elevation) * std::sin(ray.azimuth), far * std::sin(ray.elevation),
           far * std::cos(ray.elevation) * std::cos(ray.azimuth)};
  TransformPoint(p, PositionList{}, PositionList{}, camera);
  EXPECT_NEAR(p.x / p.z, 0.0f, 1e-5f);
  EXPECT_NEAR(p.y / p.z, 0.0f, 1e-5f);
  EXPECT_GT(p.z, 0.0f);
}

}  // namespace
}  // namespace quendix
