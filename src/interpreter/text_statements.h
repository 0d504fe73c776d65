// TEXT, PRINT, MARK and PIXEL: text frames, point-in-text and point-in-shape tests, single pixels.
// Object parts and the frame script engine both call them with what they need.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/system_config.h"
#include "script/glyph_file.h"
#include "script/token.h"
#include "script/variable_scope.h"

namespace quendix {

using GlyphSlots = std::array<std::shared_ptr<const GlyphScript>, kGlyphSlotCount>;

// What TEXT sets up: the two letters PRINT reads the point from, and the first character cell,
// (x, y) its lower left corner, w wide and h high. No letters until the first TEXT.
struct TextFrame {
  int letterU = -1;
  int letterV = -1;
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

// The longest text PRINT tests against.
constexpr int kPrintTextLimit = 63;

// TEXT U, V AT x, y SIZE w, h: replaces the frame. Draws nothing.
void ExecuteText(const TokenLine& tokens, VariableScope& scope, TextFrame& frame);

// PRINT items: 1 in scope.scratch when the point in the frame's letters lies on a glyph of the
// text built from the items, else 0. Before any TEXT, or with a cell of no width or height, the
// test fails.
void ExecutePrint(const TokenLine& tokens, VariableScope& scope, const TextFrame& frame, const GlyphSlots& glyphs);

// MARK x, y, shape: 1 in scope.scratch when (x, y) lies inside the shape written after it.
void ExecuteMark(const TokenLine& tokens, VariableScope& scope);

// PIXEL x, y = n: writes the low byte of n into the 320 x 200 picture at script pixel (x, y), y
// counted from the bottom, each truncated toward zero; depth and luster are left alone. A
// position off the screen writes nothing, raises 25 with "Pixel position out of range" and
// returns false.
bool ExecutePixel(const TokenLine& tokens, VariableScope& scope, std::uint8_t* picture, SystemConfig& config);

}  // namespace quendix
