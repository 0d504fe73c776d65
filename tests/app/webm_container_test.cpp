// The EBML pieces of the WebM muxer.
#include "app/webm_container.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "harness/temporary_drive.h"

namespace quendix {
namespace {

// Checks the muxer from its smallest pieces up to a whole file. The first tests compare the bytes
// of single sizes and elements with values worked out by hand. The last one writes a three-frame
// clip, reads it into an EbmlReader and walks it as a tree, from the segment to its children and
// their parts. Positions stored in the file count from the start of the segment's contents, so
// they are compared after adding segment.start.
TEST(WebmContainer, SizesAreTheShortestVintThatIsNotUnknown) {
  struct Case {
    std::uint64_t size;
    int minimum;
    std::vector<std::uint8_t> bytes;
  } const cases[] = {
      {0, 1, {0x80}},       {126, 1, {0xFE}},       {127, 1, {0x40, 0x7F}},  {16382, 1, {0x7F, 0xFE}},
      {16383, 1, {0x20, 0x3F, 0xFF}}, {5, 8, {0x01, 0, 0, 0, 0, 0, 0, 0x05}},
  };
  // One byte holds seven bits of size: 126 becomes 0x80 | 126 = 0xFE. 127 would become 0xFF, and
  // all ones means an unknown size in EBML, so it moves on to two bytes, 0x40 0x7F. The same
  // happens at 16383, which needs three. With a minimum of 8 the small size 5 is padded to eight
  // bytes.
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    PutEbmlSize(out, c.size, c.minimum);
    EXPECT_EQ(out, c.bytes) << c.size;
  }
}

TEST(WebmContainer, ElementsCarryTheirIdSizeAndValue) {
  std::vector<std::uint8_t> out;
  // 1000000 is 0x0F4240, three bytes with the highest first, hence the size byte 0x83.
  PutEbmlUnsigned(out, 0x2AD7B1, 1000000);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0x2A, 0xD7, 0xB1, 0x83, 0x0F, 0x42, 0x40}));
  out.clear();
  PutEbmlString(out, 0x4282, "webm");
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0x42, 0x82, 0x84, 'w', 'e', 'b', 'm'}));
  out.clear();
  PutEbmlFloat(out, 0x4489, 1.0);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0x44, 0x89, 0x88, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
  out.clear();
  // Zero still takes one byte of contents; the value is not left empty.
  PutEbmlUnsigned(out, 0xD7, 0);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0xD7, 0x81, 0x00}));
}

// A file read back element by element: an element's id, where its contents start, their size.
struct Element {
  std::uint32_t id = 0;
  // Index into the reader's bytes just past the id and the size, not where the element itself
  // begins.
  std::size_t start = 0;
  std::uint64_t size = 0;
};

struct EbmlReader {
  std::vector<std::uint8_t> bytes;

  // The position of the first set bit gives the length: 0x40 has its marker in the second place,
  // so two bytes are read. Without the marker 0x40 0x7F gives 0x00, then 0x7F, which is 127. The
  // call moves at past the bytes it has read, and bytes.at throws if they run beyond the file.
  std::uint64_t Vint(std::size_t& at, bool keepMarker) const {
    const std::uint8_t first = bytes.at(at);
    int length = 1;
    while (length <= 8 && !(first & (0x80 >> (length - 1)))) ++length;
    std::uint64_t value = keepMarker ? first : first & (0xFF >> length);
    for (int k = 1; k < length; ++k) value = (value << 8) | bytes.at(at + static_cast<std::size_t>(k));
    at += static_cast<std::size_t>(length);
    return value;
  }
  Element Next(std::size_t& at) const {
    Element element;
    // Ids are compared with their marker bits left in, as in 0x1A45DFA3, while a size is only
    // right once the marker is masked off.
    element.id = static_cast<std::uint32_t>(Vint(at, true));
    element.size = Vint(at, false);
    element.start = at;
    // Skips the contents, so the next call reads the following sibling; going down a level takes
    // Children.
    at += element.size;
    return element;
  }
  // Only for elements that hold other elements: the contents are read as ids and sizes one after
  // another until the parent's size is used up.
  std::vector<Element> Children(const Element& parent) const {
    std::vector<Element> children;
    for (std::size_t at = parent.start; at < parent.start + parent.size;) children.push_back(Next(at));
    return children;
  }
  // Highest byte first; no contents give 0. The duration is read this way too, as the raw bits of
  // a double.
  std::uint64_t Unsigned(const Element& element) const {
    std::uint64_t value = 0;
    for (std::uint64_t k = 0; k < element.size; ++k) value = (value << 8) | bytes.at(element.start + k);
    return value;
  }
};

// Gives the first match, or null if there is none. The pointer goes into the vector passed in and
// lasts no longer than that vector.
const Element* Find(const std::vector<Element>& elements, std::uint32_t id) {
  for (const Element& element : elements) {
    if (element.id == id) return &element;
  }
  return nullptr;
}

// Three frames at 30 a second, a key frame at the first and the third: two clusters, each with a
// cue, the seek head pointing at the info, the track and the cues, sizes and duration filled in.
TEST(WebmContainer, AFileHoldsItsClustersCuesAndDuration) {
  TemporaryDriveC drive;
  const std::string path = drive.HostPath("clip.webm");
  WebmMuxer muxer;
  ASSERT_TRUE(OpenWebm(muxer, path, WebmVideoTrack{.width = 64, .height = 48, .framesPerSecond = 30}));
  const std::uint8_t frame[] = {1, 2, 3, 4, 5};
  // The three frames differ in size, 5, 3 and 4 bytes, so that their blocks can be told apart
  // below.
  ASSERT_TRUE(PutWebmFrame(muxer, frame, sizeof frame, true));
  ASSERT_TRUE(PutWebmFrame(muxer, frame, 3, false));
  ASSERT_TRUE(PutWebmFrame(muxer, frame, 4, true));
  ASSERT_TRUE(CloseWebm(muxer));

  EbmlReader file;
  std::ifstream in(path, std::ios::binary);
  file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  const Element header = file.Next(at);
  EXPECT_EQ(header.id, 0x1A45DFA3u);
  const Element segment = file.Next(at);
  ASSERT_EQ(segment.id, 0x18538067u);
  EXPECT_EQ(segment.start + segment.size, file.bytes.size()) << "the segment's size covers the rest of the file";
  const std::vector<Element> top = file.Children(segment);
  std::vector<std::uint32_t> ids;
  for (const Element& element : top) ids.push_back(element.id);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{0x114D9B74, 0x1549A966, 0x1654AE6B, 0x1F43B675, 0x1F43B675, 0x1C53BB6B}));

  std::map<std::uint32_t, std::uint64_t> seeks;  // id -> position in the segment
  for (const Element& seek : file.Children(top[0])) {
    const std::vector<Element> parts = file.Children(seek);
    seeks[static_cast<std::uint32_t>(file.Unsigned(*Find(parts, 0x53AB)))] = file.Unsigned(*Find(parts, 0x53AC));
  }
  // The info, the track and the cues, by their places in the list of ids checked above.
  for (std::size_t k : {1u, 2u, 5u}) {
    // Since an Element keeps only the start of its contents, the place of its id is found as the
    // end of the element before it.
    std::size_t elementAt = 0;
    for (const Element& element : top) {
      if (&element == &top[k]) break;
      elementAt = element.start + element.size;
    }
    EXPECT_EQ(seeks[top[k].id] + segment.start, elementAt) << std::hex << top[k].id;
  }

  const std::vector<Element> info = file.Children(top[1]);
  const Element* duration = Find(info, 0x4489);
  ASSERT_NE(duration, nullptr);
  double ms = 0;
  const std::uint64_t bits = file.Unsigned(*duration);
  // Copies the bits into the double unchanged; a cast would convert the integer's value instead.
  // Three frames at 30 a second last 3 * 1000 / 30 = 100 ms.
  std::memcpy(&ms, &bits, sizeof ms);
  EXPECT_DOUBLE_EQ(ms, 100.0);

  // The clusters: at 0 ms frames 0 and 1 (at 33 ms), at 67 ms frame 2; the cues point at both.
  std::vector<std::uint64_t> clusterTimes, blockSizes;
  for (std::size_t k : {3u, 4u}) {
    for (const Element& child : file.Children(top[k])) {
      if (child.id == 0xE7) clusterTimes.push_back(file.Unsigned(child));
      if (child.id == 0xA3) blockSizes.push_back(child.size);
    }
  }
  // Frame 2 is due at 2 * 1000 / 30 = 66.67 ms, rounded to 67.
  EXPECT_EQ(clusterTimes, (std::vector<std::uint64_t>{0, 67}));
  // Each block has four bytes before the frame's data, for the track number, the time within the
  // cluster and the flags: 5 + 4, 3 + 4 and 4 + 4.
  EXPECT_EQ(blockSizes, (std::vector<std::uint64_t>{9, 7, 8}));
  std::vector<std::uint64_t> cueTimes, cuePositions;
  for (const Element& point : file.Children(top[5])) {
    const std::vector<Element> parts = file.Children(point);
    cueTimes.push_back(file.Unsigned(*Find(parts, 0xB3)));
    // The inner list is a temporary that lives until the end of this statement, so its element
    // must be read here and no pointer to it kept.
    cuePositions.push_back(file.Unsigned(*Find(file.Children(*Find(parts, 0xB7)), 0xF1)));
  }
  EXPECT_EQ(cueTimes, (std::vector<std::uint64_t>{0, 67}));
  ASSERT_EQ(cuePositions.size(), 2u);
  // A cluster begins where its predecessor ends: the first after the track, the second after the
  // first cluster.
  std::size_t firstClusterAt = top[2].start + top[2].size, secondClusterAt = top[3].start + top[3].size;
  EXPECT_EQ(cuePositions[0] + segment.start, firstClusterAt);
  EXPECT_EQ(cuePositions[1] + segment.start, secondClusterAt);
}

}  // namespace
}  // namespace quendix
