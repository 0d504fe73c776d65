// The global variables file on a temporary drive: its layout, the tag, and the files it refuses.
#include "compile/globals_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <string>

using namespace std::string_literals;

#include "core/error_channel.h"
#include "harness/temporary_drive.h"
#include "platform/console.h"

namespace quendix {
namespace {

// The host name of the file: DOS names are created in upper case.
const std::string kHostName = "QUENDIX.VAR";

DocumentName Tag(const std::string& text) {
  DocumentName name{};
  SetFieldText(name, text);
  return name;
}

GlobalTable SampleTable() {
  GlobalTable table;
  table.time = 2.5f;
  table.inc = 0.5f;
  table.count = 5;
  table.globalCount = 2;
  SetFieldText(table.names[0], "ANGLE");
  SetFieldText(table.names[1], "TWELVECHARSX");  // the longest name: 12 characters and the zero
  table.values[0] = 1.25f;
  table.values[1] = -3.0f;
  return table;
}

class GlobalsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetConsole(); }
  void TearDown() override { ResetConsole(); }
  // The file as written for SampleTable, changed by the caller.
  std::string WrittenFile() {
    EXPECT_TRUE(WriteGlobalsFile(SampleTable(), Tag("WALK")));
    return drive.ReadFile(kHostName);
  }
  TemporaryDriveC drive;
};

TEST_F(GlobalsFileTest, HoldsTheTagThenTheTableFieldByField) {
  const std::string bytes = WrittenFile();
  ASSERT_EQ(bytes.size(), 1728u);
  EXPECT_EQ(bytes.substr(0, 16), "WALK" + std::string(12, '\0'));
  float time = 0;
  std::memcpy(&time, bytes.data() + 16, 4);
  EXPECT_EQ(time, 2.5f);
  EXPECT_EQ(bytes[24], 5);   // count
  EXPECT_EQ(bytes[26], 2);   // number of globals
  EXPECT_EQ(bytes.substr(28, 6), "ANGLE"s + '\0');
  EXPECT_EQ(bytes.substr(28 + 13, 13), "TWELVECHARSX"s + '\0');
  float second = 0;
  std::memcpy(&second, bytes.data() + 28 + 1300 + 4, 4);
  EXPECT_EQ(second, -3.0f);
}

TEST_F(GlobalsFileTest, ReadsBackTheWholeTableOverTheOldOne) {
  WrittenFile();
  GlobalTable table;
  table.globalCount = 7;
  table.time = 99.0f;
  ASSERT_TRUE(ReadGlobalsFile(table, Tag("WALK")));
  EXPECT_EQ(PendingErrorCode(), -1);
  EXPECT_EQ(table.time, 2.5f);
  EXPECT_EQ(table.inc, 0.5f);
  EXPECT_EQ(table.count, 5);
  EXPECT_EQ(table.globalCount, 2);
  EXPECT_EQ(FindGlobal(table, "TWELVECHARSX"), 1);
  EXPECT_EQ(table.values[0], 1.25f);
}

// Each refused file leaves the table as it was and raises "Cannot be continued".
TEST_F(GlobalsFileTest, RefusesWhatIsNoTableOfThisVideo) {
  struct Case {
    const char* what;
    std::string tag;
    bool write;
    std::size_t size;                    // the file cut or padded to this size
    std::size_t at = 0;                  // and one byte changed
    char byte = 0;
  };
  const Case cases[] = {
      {"no file", "WALK", false, 0},
      {"another video's tag", "RUN", true, 1728},
      {"a tag that only starts the same", "WAL", true, 1728},
      {"a short file", "WALK", true, 1000},
      {"a file cut in its last value", "WALK", true, 1727},
      {"a file longer than a table", "WALK", true, 1729},
      {"a count above 100", "WALK", true, 1728, 26, 101},
      {"a negative count", "WALK", true, 1728, 27, '\xFF'},
      {"a name in use without its end", "WALK", true, 1728, 28 + 13 + 12, 'Y'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    std::remove(drive.HostPath(kHostName).c_str());
    if (c.write) {
      std::string bytes = WrittenFile();
      bytes.resize(c.size, '\0');
      if (c.at != 0) bytes[c.at] = c.byte;
      drive.WriteFile(kHostName, bytes);
    }
    GlobalTable table;
    table.globalCount = 1;
    table.values[0] = 42.0f;
    EXPECT_FALSE(ReadGlobalsFile(table, Tag(c.tag)));
    EXPECT_EQ(PendingErrorCode(), kErrorCannotContinue);
    EXPECT_EQ(table.globalCount, 1);
    EXPECT_EQ(table.values[0], 42.0f);
  }
}

// Names beyond the number in use are never looked at, however they are filled.
TEST_F(GlobalsFileTest, NamesBeyondTheCountMayHoldAnything) {
  std::string bytes = WrittenFile();
  std::memset(bytes.data() + 28 + 2 * 13, 'Q', 13 * 98);
  drive.WriteFile(kHostName, bytes);
  GlobalTable table;
  EXPECT_TRUE(ReadGlobalsFile(table, Tag("WALK")));
  EXPECT_EQ(FindGlobal(table, "QQQQ"), -1);
}

// An empty video name (the NAMELESS video) is a tag like any other.
TEST_F(GlobalsFileTest, AnEmptyTagMatchesOnlyAnEmptyName) {
  ASSERT_TRUE(WriteGlobalsFile(SampleTable(), Tag("")));
  GlobalTable table;
  EXPECT_TRUE(ReadGlobalsFile(table, Tag("")));
  EXPECT_FALSE(ReadGlobalsFile(table, Tag("NAMELESS")));
  EXPECT_EQ(PendingErrorCode(), kErrorCannotContinue);
}

}  // namespace
}  // namespace quendix
