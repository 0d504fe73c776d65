// The row encoders: exact tokens of the known cases and the limits of each kind of run.
#include "video/run_encoder.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace quendix {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const Bytes& source) {
  Bytes output(source.size() * 2 + 8);
  output.resize(static_cast<std::size_t>(EncodeRuns(output.data(), source.data(), static_cast<int>(source.size()))));
  return output;
}

Bytes EncodeDelta(const Bytes& newRow, const Bytes& previousRow) {
  Bytes output(kMaxDeltaRowBytes);
  output.resize(static_cast<std::size_t>(EncodeDeltaRow(output.data(), newRow.data(), previousRow.data())));
  return output;
}

// Applies tokens over a row the way the decoder does, checking each token's limits.
Bytes ApplyTokens(const Bytes& tokens, Bytes row) {
  std::size_t pixel = 0;
  for (std::size_t i = 0; i < tokens.size();) {
    const int b0 = tokens[i], b1 = tokens[i + 1];
    i += 2;
    if (b1 == 0x00) {
      for (int k = 0; k < b0; ++k) row.at(pixel++) = tokens.at(i++);
    } else if (b1 == 0xFF) {
      pixel += static_cast<std::size_t>(b0);
    } else {
      for (int k = 0; k < b1; ++k) row.at(pixel++) = static_cast<std::uint8_t>(b0);
    }
  }
  EXPECT_LE(pixel, row.size());
  return row;
}

TEST(EncodeRuns, KnownSegments) {
  struct Case {
    Bytes source;
    Bytes tokens;
  };
  const Case cases[] = {
      {{1, 2, 2, 3, 4, 5, 6, 6, 6}, {1, 1, 2, 2, 3, 0, 3, 4, 5, 6, 3}},
      {Bytes(320, 7), {7, 254, 7, 66}},
      {{9}, {9, 1}},
      {{4, 5}, {2, 0, 4, 5}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.source), c.tokens);
}

TEST(EncodeRuns, RunsStayWithinTheirLimits) {
  Bytes ramp(1000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::uint8_t>(i * 7);
  const Bytes tokens = Encode(ramp);
  ASSERT_GE(tokens.size(), 4u);
  EXPECT_EQ(tokens[0], 255);  // a literal run holds at most 255 bytes
  EXPECT_EQ(tokens[1], 0);
  EXPECT_EQ(ApplyTokens(tokens, Bytes(ramp.size())), ramp);
  for (std::size_t i = 0; i < tokens.size(); i += tokens[i + 1] == 0 ? 2 + tokens[i] : 2) {
    EXPECT_NE(tokens[i + 1], 0xFF) << "a full encoding never holds a skip run";
  }
}

TEST(EncodeRuns, MeasureAgreesAndDecodesBack) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 300; ++trial) {
    Bytes source(1 + random() % 700);
    const unsigned colours = 1 + random() % 4;  // few colours: many short runs and lone bytes
    for (auto& byte : source) byte = static_cast<std::uint8_t>(random() % colours);
    const Bytes tokens = Encode(source);
    EXPECT_EQ(MeasureRuns(source.data(), static_cast<int>(source.size())), static_cast<int>(tokens.size()));
    EXPECT_EQ(ApplyTokens(tokens, Bytes(source.size(), 99)), source);
  }
}

TEST(EncodeRuns, OutputStaysWithinTwiceTheInput) {
  Bytes pairs;  // a lone byte before each pair: 4 bytes for every 3
  for (int i = 0; i < 100; ++i) pairs.insert(pairs.end(), {1, 2, 2});
  EXPECT_EQ(Encode(pairs).size(), 400u);
  EXPECT_EQ(MeasureRuns(pairs.data(), 300), 400);
  std::mt19937 random(7);
  for (int trial = 0; trial < 300; ++trial) {
    Bytes source(1 + random() % 400);
    for (auto& byte : source) byte = static_cast<std::uint8_t>(random() % (1 + trial % 3));
    EXPECT_LE(Encode(source).size(), 2 * source.size());
  }
}

// A segment made of runs: lengths drawn from those that sit at the encoder's limits (the word
// size, the 254 of a fill, the 255 of a literal) and short ones, colours from a small or full set.
Bytes RunsSegment(std::mt19937& random, std::size_t size, unsigned colours) {
  static const int kLengths[] = {1, 1, 1, 2, 2, 3, 3, 4, 7, 8, 9, 10, 16, 253, 254, 255, 256, 300};
  Bytes segment;
  while (segment.size() < size) {
    const int length = kLengths[random() % std::size(kLengths)];
    segment.insert(segment.end(), static_cast<std::size_t>(length), static_cast<std::uint8_t>(random() % colours));
  }
  segment.resize(size);
  return segment;
}

// Segments of every character: noise, few colours, runs at the limits, repeated short patterns.
Bytes DifferentialSegment(std::mt19937& random, int kind) {
  const std::size_t size = kind % 2 == 0 ? random() % 1100 : random() % 24;
  Bytes segment(size);
  switch (kind / 2 % 4) {
    case 0:
      for (auto& byte : segment) byte = static_cast<std::uint8_t>(random());
      break;
    case 1:
      for (auto& byte : segment) byte = static_cast<std::uint8_t>(random() % (2 + random() % 3));
      break;
    case 2: segment = RunsSegment(random, size, random() % 2 == 0 ? 3 : 256); break;
    default: {
      const Bytes pattern = RunsSegment(random, 1 + random() % 5, 3);
      for (std::size_t i = 0; i < size; ++i) segment[i] = pattern[i % pattern.size()];
    }
  }
  return segment;
}

// The word-at-a-time encoder against the byte-by-byte definition, byte for byte. Each segment is
// a heap block of its exact size, so the sanitizer build sees a read past its end.
TEST(EncodeRuns, MatchesTheReferenceEncoder) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 20000; ++trial) {
    const Bytes segment = DifferentialSegment(random, trial % 8);
    const int count = static_cast<int>(segment.size());
    auto exact = std::make_unique<std::uint8_t[]>(segment.size() + (segment.empty() ? 1 : 0));
    std::copy(segment.begin(), segment.end(), exact.get());
    Bytes expected(2 * segment.size() + 2), actual(2 * segment.size() + 2);
    expected.resize(static_cast<std::size_t>(EncodeRunsReference(expected.data(), exact.get(), count)));
    actual.resize(static_cast<std::size_t>(EncodeRuns(actual.data(), exact.get(), count)));
    ASSERT_EQ(actual, expected) << "trial " << trial << ", " << count << " bytes";
    ASSERT_EQ(MeasureRuns(exact.get(), count), static_cast<int>(expected.size())) << "trial " << trial;
    ASSERT_EQ(MeasureRunsReference(exact.get(), count), static_cast<int>(expected.size())) << "trial " << trial;
  }
}

TEST(EncodeDeltaRow, KnownRows) {
  const Bytes previous(320, 3);
  Bytes lastChanged = previous;
  lastChanged[319] = 8;
  EXPECT_EQ(EncodeDelta(previous, previous), (Bytes{255, 0xFF}));  // the 65-pixel tail stays uncovered
  EXPECT_EQ(EncodeDelta(lastChanged, previous), (Bytes{255, 0xFF, 64, 0xFF, 8, 1}));
  Bytes firstChanged = previous;
  firstChanged[0] = 8;
  EXPECT_EQ(EncodeDelta(firstChanged, previous), (Bytes{8, 1, 255, 0xFF}));
}

// A changed stretch takes an unchanged pixel when the next one is changed, or when it continues
// a run of equal new pixels (at most 254 repeats); it ends in front of two other unchanged pixels.
TEST(EncodeDeltaRow, ChangedStretchBoundaries) {
  struct Case {
    const char* what;
    Bytes next, previous, tokens;
  };
  Bytes runPrevious(320, 0), runNext(320, 0);
  for (int i = 10; i < 21; ++i) runNext[static_cast<std::size_t>(i)] = 5;
  for (int i = 13; i < 21; ++i) runPrevious[static_cast<std::size_t>(i)] = 5;
  Bytes loneNext(320, 0);
  loneNext[10] = 1;
  loneNext[12] = 2;
  Bytes capPrevious(320, 5);
  capPrevious[0] = 0;
  const Case cases[] = {
      {"unchanged pixels continue the run", runNext, runPrevious, {10, 0xFF, 5, 11, 255, 0xFF}},
      {"one unchanged pixel between changes", loneNext, Bytes(320, 0), {10, 0xFF, 3, 0, 1, 0, 2, 255, 0xFF}},
      {"254 repeats at most", Bytes(320, 5), capPrevious, {5, 254, 5, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeDelta(c.next, c.previous), c.tokens) << c.what;
    EXPECT_EQ(ApplyTokens(c.tokens, c.previous), c.next) << c.what;
  }
}

TEST(EncodeDeltaRow, ChangedRowsDecodeOverThePreviousRow) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 500; ++trial) {
    Bytes previous(320), next(320);
    for (auto& byte : previous) byte = static_cast<std::uint8_t>(random() % 3);
    next = previous;
    const int changes = static_cast<int>(random() % 320);
    for (int k = 0; k < changes; ++k) next[random() % 320] = static_cast<std::uint8_t>(random() % 3);
    const Bytes tokens = EncodeDelta(next, previous);
    EXPECT_LE(tokens.size(), static_cast<std::size_t>(kMaxDeltaRowBytes));
    EXPECT_EQ(ApplyTokens(tokens, previous), next);
  }
}

TEST(EncodeDeltaRow, WorstCaseStaysWithinTheBound) {
  Bytes previous(320, 0), next(320, 0);
  for (int i = 0; i < 320; i += 3) next[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + i % 2);
  const Bytes tokens = EncodeDelta(next, previous);
  EXPECT_LE(tokens.size(), static_cast<std::size_t>(kMaxDeltaRowBytes));
  EXPECT_EQ(ApplyTokens(tokens, previous), next);
}

}  // namespace
}  // namespace quendix
