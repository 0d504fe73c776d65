// The records of an object part's draw loops: the three DRAW loops of a group, the circular loop,
// the neighbour points of the mesh and the measures of adaptive sampling.
#pragma once

#include <array>
#include <cstdint>

#include "render/depth_buffer.h"
#include "render/position_list.h"
#include "render/sampling.h"

namespace quendix {

// One DRAW loop, by rank (0 the innermost). Whether it runs is kept in DrawLoopState.
struct DrawLoopRecord {
  int bodyStart = 0;     // the line after the DRAW line
  float radial = 1.0f;   // the RADIAL value at the DRAW statement
  int variable = 0;      // letter 0..25 of the parameter
  float start = 0.0f;
  float end = 0.0f;
  int direction = 1;     // 1 when end >= start, else -1
  ColourAndLuster pair;  // colour and luster at the DRAW statement
  float step = 0.0f;     // mesh drawing: (end - start) / drawing mode
  int count = 0;         // mesh drawing: steps left
  float kept = 0.0f;     // adaptive: the value before the last step, from which a retake starts
};

enum class CircularKind : std::uint8_t { kDisk, kCylinder, kSphere };

// The circular loop (DISK, CYLINDER or SPHERE); one at a time.
struct CircularLoop {
  CircularKind kind = CircularKind::kDisk;
  int bodyStart = 0;
  std::int16_t colour = 0;          // colour at the statement
  std::array<int, 4> letters{};     // the letters it writes (DISK, CYLINDER: E F G H; SPHERE: E F)
  Point3 centre;                    // DISK: x, y; CYLINDER: u, v, w; SPHERE: x, y, z
  float length = 0.0f;              // CYLINDER: l
  float r1 = 0.0f;                  // inner or first radius; SPHERE: its radius
  float r2 = 0.0f;
  float angle = 0.0f;
  float radial = 0.0f;              // t for DISK and CYLINDER, the latitude for SPHERE
  float previousRadial = 0.0f;      // the same for the ring before
  float radialSine = 0.0f;          // SPHERE: the sine of radial, and of previousRadial, found
  float previousRadialSine = 0.0f;  // once a ring instead of once a sample
  float ringRadius = 0.0f;
  float previousRingRadius = 0.0f;
  float angleStep = 0.0f;           // mesh drawing
  int angleCount = 0;
  float radialStep = 0.0f;          // mesh drawing: t or latitude per ring; adaptive: the last ring step
  int radialCount = 0;
  float keptAngle = 0.0f;           // adaptive: the angle before the last step
};

// Adaptive drawing: a step that left a gap on the screen, taken again smaller from the last kept
// sample, row or layer before the loops go on.
enum class Retake : std::uint8_t { kNone, kSample, kRow, kLayer };

struct RetakeState {
  Retake pending = Retake::kNone;
  float value = 0.0f;                // the loop's value (angle, t, latitude) for the retaken step
  float step = 0.0f;                 // and its step, in the loop's measure
  // By slot (sample, row, layer): the retakes of the current step, the gap the last one left and
  // the step before the first.
  std::array<int, 3> counts{};
  std::array<float, 3> lastGap{};
  std::array<float, 3> originalStep{};
  std::array<float, 3> expectedGap{};  // the gap the last retake should leave on a smooth surface
  // A retake that left far less than that gap fell short of a jump of the surface: the next gap
  // of the slot is crossed as it is.
  std::array<bool, 3> jumpAhead{};
};

// Everything the draw loops of one part keep between their statements and samples.
struct DrawRecords {
  std::array<DrawLoopRecord, 3> loops;
  CircularLoop circular;
  bool groupFlag = false;     // set by the first DRAW of a group, cleared when the group ends
  bool previousSample = false;  // m: the innermost loop has a sample before this one
  bool previousRow = false;     // o: a previous row (or ring) exists
  bool previousLayer = false;   // t: a previous layer exists
  std::array<Point3, 4> points{};    // P0..P3: the last camera-space points of the four scopes
  std::array<Point3, 4> previous{};  // P0'..P3': the ones before
  float radialValue = 1.0f;          // RADIAL
  SampleStatistics statistics;
  float rowStep = 0.0f;       // adaptive: the step of loop 1
  float layerStep = 0.0f;     // adaptive: the step of loop 2
  ScreenSample lastKept;      // adaptive: the last sample kept, with its place on the screen
  RetakeState retake;
};

}  // namespace quendix
