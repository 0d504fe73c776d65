// The picture operations of frame scripts: smoothing, colour replacement, moving, clearing.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/whole_numbers.h"
#include "frames/frame_engine.h"
#include "frames/frame_run.h"
#include "platform/machine.h"
#include "vga/graphics_mode.h"

namespace quendix {
namespace {

constexpr int kMaxDisplacement = kGraphicsMemoryBytes - 1;

// The pixel at offset, 0 above the picture.
std::uint8_t PixelAt(const std::uint8_t* picture, int offset) { return offset < 0 ? 0 : picture[offset]; }

bool SameGroup(int a, int b) { return a / 16 == b / 16; }

// One pixel of the smoothing pass, changed in place.
void SmoothPixel(std::uint8_t* picture, int p, int group) {
  const int v = picture[p];
  if (v == 0 || (group != -1 && v / 16 != group)) return;
  const int left = PixelAt(picture, p - 1), right = picture[p + 1];
  if (left != v && right == left && left != 0) {
    picture[p] = static_cast<std::uint8_t>(left);  // a lone pixel between two equal ones
    return;
  }
  if (left == 0 || right == 0 || !SameGroup(left, v) || !SameGroup(right, v)) return;
  if (PixelAt(picture, p - kScreenWidth) == v || picture[p + kScreenWidth] == v) return;
  const int toLeft = std::abs(v - left), toRight = std::abs(v - right);
  if (toLeft < toRight) picture[p] = static_cast<std::uint8_t>(left);
  if (toRight < toLeft) picture[p] = static_cast<std::uint8_t>(right);
}

// Columns outer, rows inner, the last column and row left out: every pixel has its right and
// lower neighbours, and a change is seen by the pixels after it.
void SmoothingPass(std::uint8_t* picture, int group) {
  for (int x = 0; x < kScreenWidth - 1; ++x) {
    for (int y = 0; y < kScreenHeight - 1; ++y) SmoothPixel(picture, y * kScreenWidth + x, group);
  }
}

}  // namespace

void FilterPicture(std::uint8_t* picture, int group) {
  SmoothingPass(picture, group);
  SmoothingPass(picture, group);
}

void ChangeColour(std::uint8_t* picture, std::uint8_t from, std::uint8_t to) {
  std::replace(picture, picture + kGraphicsMemoryBytes, from, to);
}

void MovePicture(std::uint8_t* picture, int displacement) {
  if (displacement == 0 || displacement < -kMaxDisplacement || displacement > kMaxDisplacement) return;
  const auto n = static_cast<std::size_t>(std::abs(displacement));
  const std::size_t kept = kGraphicsMemoryBytes - n;
  if (displacement > 0) {
    std::memmove(picture + n, picture, kept);
    std::memset(picture, 0, n);
  } else {
    std::memmove(picture, picture + n, kept);
    std::memset(picture + kept, 0, n);
  }
}

// SCREEN k
void RunScreenStatement(FrameRun& run, const TokenLine& tokens) {
  int next = 0;
  const float colour = EvaluateAt(run, tokens, 1, next);
  if (ExpressionsFailed(run)) return;
  std::fill(run.picture, run.picture + kGraphicsMemoryBytes, static_cast<std::uint8_t>(TruncateToInt16(colour) & 0xFF));
}

// CHANGE a TO b
void RunChangeStatement(FrameRun& run, const TokenLine& tokens) {
  int to = 0, next = 0;
  const float from = EvaluateAt(run, tokens, 1, to);
  const float into = EvaluateAt(run, tokens, to + 1, next);
  if (ExpressionsFailed(run)) return;
  ChangeColour(run.picture, static_cast<std::uint8_t>(TruncateToInt16(from) & 0xFF), static_cast<std::uint8_t>(TruncateToInt16(into) & 0xFF));
}

// FILTER [g]
void RunFilterStatement(FrameRun& run, const TokenLine& tokens) {
  int group = -1;
  if (KindAt(tokens, 1) != kTokenEnd) {
    int next = 0;
    const float value = EvaluateAt(run, tokens, 1, next);
    if (ExpressionsFailed(run)) return;
    group = TruncateToInt32(value);
    if (group < 0 || group > 20) {
      FailFrameRun(run, "Filter color 0 to 20");
      return;
    }
  }
  FilterPicture(run.picture, group);
}

// MOVE dx, dy
void RunMoveStatement(FrameRun& run, const TokenLine& tokens) {
  int comma = 0, next = 0;
  const std::int64_t dx = TruncateToInt32(EvaluateAt(run, tokens, 1, comma));
  const std::int64_t dy = TruncateToInt32(EvaluateAt(run, tokens, comma + 1, next));
  if (ExpressionsFailed(run)) return;
  const std::int64_t displacement = dx - kScreenWidth * dy;
  if (displacement < -kMaxDisplacement || displacement > kMaxDisplacement) {
    FailFrameRun(run, "Move displacement too large");
    return;
  }
  MovePicture(run.picture, static_cast<int>(displacement));
}

}  // namespace quendix
