// The DOS path normaliser, by a table of cases.
#include "platform/dos_path.h"

#include <gtest/gtest.h>

namespace quendix {
namespace {

// Checks the path normaliser against a table of paths, then the 8.3 name check and the wildcard
// match with direct calls. The current directory of a row is also plain text, so it is normalised
// first, against a default DosPath, and the result becomes the base for the row's own path.
// Results are compared as formatted text, so drive, folders and upper case are checked together.
struct PathCase {
  const char* text;
  const char* current;
  const char* expected;  // nullptr: refused
};

TEST(DosPath, NormalisesByTable) {
  // For example, "..\x\..\..\y" from C:\WORK\SUB goes to WORK, into X, back to WORK, up to the
  // root and then to C:\Y.
  const PathCase cases[] = {
      {"C:\\WORK", "C:\\", "C:\\WORK"},
      {"work", "C:\\", "C:\\WORK"},
      {"sub\\file.wbj", "C:\\WORK", "C:\\WORK\\SUB\\FILE.WBJ"},
      {"\\VIDEO", "C:\\WORK", "C:\\VIDEO"},
      {"..", "C:\\WORK", "C:\\"},
      {"..\\..\\..", "C:\\WORK", "C:\\"},
      {"C:\\..\\..\\ETC", "C:\\", "C:\\ETC"},
      {"D:\\", "C:\\WORK", "D:\\"},
      {"longfilename.text", "C:\\", "C:\\LONGFILE.TEX"},
      {".\\a\\.\\b", "C:\\", "C:\\A\\B"},
      {"C:", "C:\\WORK", "C:\\WORK"},
      {"a/b", "C:\\", "C:\\A\\B"},
      {"c:work\\walk.wbj", "C:\\", "C:\\WORK\\WALK.WBJ"},
      {"d:file", "C:\\WORK", "D:\\FILE"},          // another drive starts at its root
      {"a.b.c", "C:\\", "C:\\A.B"},                 // a second dot ends the extension
      {"WORK\\\\SUB\\", "C:\\", "C:\\WORK\\SUB"},
      {"..\\x\\..\\..\\y", "C:\\WORK\\SUB", "C:\\Y"},
      {"\xE9T\x82.TXT", "C:\\", "C:\\\xE9T\x82.TXT"},  // code page 437 letters are name characters
      {".\\", "C:\\WORK", "C:\\WORK"},
      {"a*b", "C:\\", nullptr},
      {"x\\.ext", "C:\\", nullptr},
      {"", "C:\\", nullptr},
      {"bad|name", "C:\\", nullptr},
      {"1:\\x", "C:\\", nullptr},
  };
  for (const PathCase& c : cases) {
    auto current = NormaliseDosPath(c.current, DosPath{});
    // Must be an ASSERT, because the next line dereferences the result. A failure ends the whole
    // table, not just this row.
    ASSERT_TRUE(current) << c.current;
    auto result = NormaliseDosPath(c.text, *current);
    if (c.expected == nullptr) {
      EXPECT_FALSE(result) << c.text;
    } else {
      ASSERT_TRUE(result) << c.text;
      EXPECT_EQ(FormatDosPath(*result), c.expected) << c.text;
    }
  }
}

TEST(DosPath, EightDotThreeAndPatterns) {
  EXPECT_TRUE(FitsEightDotThree("WALK.WBJ"));
  EXPECT_TRUE(FitsEightDotThree("walk.wbj"));
  EXPECT_TRUE(FitsEightDotThree("README"));
  // LONGNAMES has nine characters, one too many. This check refuses what the normaliser shortens,
  // as with longfilename.text above.
  EXPECT_FALSE(FitsEightDotThree("LONGNAMES.WBJ"));
  EXPECT_FALSE(FitsEightDotThree("A.WBJX"));
  EXPECT_FALSE(FitsEightDotThree(".hidden"));
  EXPECT_FALSE(FitsEightDotThree("A.B.C"));
  EXPECT_TRUE(MatchesDosPattern("walk.wbj", "*.WBJ"));
  EXPECT_FALSE(MatchesDosPattern("WALK.WNM", "*.WBJ"));
  EXPECT_TRUE(MatchesDosPattern("ABC.X", "A?C.*"));
  EXPECT_FALSE(MatchesDosPattern("WALK", "*.WBJ"));
}

}  // namespace
}  // namespace quendix
