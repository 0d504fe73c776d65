// The run encoders of compressed rows: full rows (literal and fill runs) and delta rows (with skips).
#pragma once

#include <cstdint>

namespace quendix {

constexpr int kDeltaRowPixels = 320;
// The most EncodeDeltaRow writes: two bytes per pixel (a one-pixel fill run and a skip in turn).
constexpr int kMaxDeltaRowBytes = 2 * kDeltaRowPixels;

// Writes the tokens of count source bytes (literal runs of up to 255 bytes, fill runs of up to
// 254 pixels); returns the bytes written, at most 2 * count (a lone byte before a pair is a
// two-byte fill run of one pixel). Reads only the count source bytes.
int EncodeRuns(std::uint8_t* output, const std::uint8_t* source, int count);
// The number of bytes EncodeRuns would write for the same bytes.
int MeasureRuns(const std::uint8_t* source, int count);
// Encodes one 320-pixel row against the same row of the previous picture: skip runs over
// unchanged pixels (an unchanged tail is left uncovered), EncodeRuns over changed stretches.
// Returns the bytes written, 0 when nothing changed.
int EncodeDeltaRow(std::uint8_t* output, const std::uint8_t* newRow, const std::uint8_t* previousRow);

// The encoder written byte by byte, exactly as the rules of the runs read: EncodeRuns and
// MeasureRuns must give the same bytes. Kept as the definition for the tests and benchmarks.
int EncodeRunsReference(std::uint8_t* output, const std::uint8_t* source, int count);
int MeasureRunsReference(const std::uint8_t* source, int count);

}  // namespace quendix
