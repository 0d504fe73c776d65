// READ and WRITE of data files on real files of a temporary drive C:.
#include "script/data_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/error_channel.h"
#include "harness/screen_harness.h"
#include "script/assignment.h"
#include "script/keywords.h"
#include "script/tokenizer.h"

namespace quendix {
namespace {

// One tokenized line; the tokens point into the kept text.
struct Line {
  // A copied Line would hold tokens that still point into the text of the first one, so a Line is
  // used where it was built.
  std::vector<char> text;
  TokenLine tokens;
  explicit Line(const std::string& source) : text(source.begin(), source.end()) {
    // The terminator goes in before tokenizing, because appending may move the buffer the tokens
    // point into.
    text.push_back('\0');
    tokens = *TokenizeLine(text.data());
  }
};

// Runs script lines against one scope and real files. Run picks the statement by its first token
// and the scope carries arrays and errors from line to line, so a test that needs clean counters
// or undeclared arrays replaces the scope.
class DataFilesTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    scope = CreateScope(nullptr);
  }
  // Runs one line of the kinds these tests need.
  void Run(const std::string& source) {
    // The line lives for this one statement; what later statements need has to be in the scope.
    Line line(source);
    switch (line.tokens[0].kind) {
      case kKeywordFloat:
      case kKeywordChar: DeclareArray(line.tokens, *scope, *config, 0); break;
      case kKeywordRead: ReadDataFile(line.tokens, *scope, *config); break;
      case kKeywordWrite: WriteDataFile(line.tokens, *scope, *config); break;
      default: AssignVariable(line.tokens, *scope, 0); break;
    }
  }
  // The reference belongs to the current scope and ends with it when a test creates a new one.
  std::vector<float>& Floats(char letter) { return scope->arrayData[letter - 'A'].floats; }
  std::vector<std::uint8_t>& Chars(char letter) { return scope->arrayData[letter - 'A'].chars; }
  std::string Message() const { return scope->errorMessage ? scope->errorMessage : ""; }

  std::unique_ptr<VariableScope> scope;
};

TEST_F(DataFilesTest, FloatArrayTravelsAsLinesWithoutAFinalLineEnd) {
  Run("FLOAT A[3]");
  Run("A[0] = 1");
  Run("A[1] = 0.5");
  Run("A[2] = -2");
  Run("WRITE \"RESULT\" FLOAT A");
  EXPECT_EQ(scope->stringErrors, 0);
  // Line ends stand between the values and not after the last one.
  EXPECT_EQ(ReadHostFile("WORK/RESULT.DAT"), "1\r\n0.5\r\n-2");

  Run("READ \"RESULT\" FLOAT B[3]");
  EXPECT_EQ(scope->stringErrors, 0);
  EXPECT_EQ(Floats('B'), (std::vector<float>{1.0f, 0.5f, -2.0f}));

  // READ declares the array itself; the file has three values, so the last two of the five
  // elements stay 0.
  Run("READ \"RESULT\" FLOAT C[5]");
  EXPECT_EQ(Floats('C'), (std::vector<float>{1.0f, 0.5f, -2.0f, 0.0f, 0.0f}));
}

TEST_F(DataFilesTest, TwoDimensionalArraysTravelRowAfterRow) {
  Run("FLOAT M[2][3]");
  // The value is the position plus one: i = 4 gives M[1][1] = 5.
  for (int i = 0; i < 6; ++i) Run("M[" + std::to_string(i / 3) + "][" + std::to_string(i % 3) + "] = " + std::to_string(i + 1));
  Run("WRITE \"GRID\" FLOAT M");
  EXPECT_EQ(ReadHostFile("WORK/GRID.DAT"), "1\r\n2\r\n3\r\n4\r\n5\r\n6");
  // The file does not keep the shape. Read as three rows of two, the third value, M[0][2], becomes
  // N[1][0].
  Run("READ \"GRID\" FLOAT N[3][2]");
  EXPECT_EQ(Floats('N'), (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DataFilesTest, NameIsBuiltFromTheListAndChecked) {
  struct Case {
    const char* list;
    const char* path;     // the name as used, when it is accepted
    int errors;
    const char* message;  // the last error's text
  };
  // Eight characters before the dot are accepted and eleven are not; ".DAT" and "..\X" have none
  // there and fail on length too. "A.TX-" breaks two rules, so it counts two errors and keeps the
  // message of the later one.
  const Case cases[] = {
      {"\"A\"", "A.DAT", 0, ""},
      {"\"A.TXT\"", "A.TXT", 0, ""},
      {"\"ABCDEFGH\"", "ABCDEFGH.DAT", 0, ""},
      {"\"DATA\", 7", "DATA7.DAT", 0, ""},
      {"\"TOOLONGNAME\"", nullptr, 1, kMessageFileNameLength},
      {"\"\"", nullptr, 1, kMessageFileNameLength},
      {"\".DAT\"", nullptr, 1, kMessageFileNameLength},
      {"\"A.TX\"", nullptr, 1, kMessageFileExtension},
      {"\"A.TEXT\"", nullptr, 1, kMessageFileExtension},
      {"\"A-B\"", nullptr, 1, kMessageFileNameSyntax},
      {"\"A.TX-\"", nullptr, 2, kMessageFileNameSyntax},
      {"\"A.TXT.B\"", nullptr, 1, kMessageFileNameSyntax},
      {"\"..\\X\"", nullptr, 1, kMessageFileNameLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // Errors add up in a scope, so each name is checked in a fresh one.
    scope = CreateScope(nullptr);
    Line line(std::string("READ ") + c.list + " FLOAT A[1]");
    std::string path;
    int next = CheckDataFileName(line.tokens, *scope, path, ".DAT");
    // The returned index is the first token after the name list, here FLOAT, even when the name
    // was rejected.
    EXPECT_EQ(line.tokens[next].kind, kKeywordFloat);
    EXPECT_EQ(scope->stringErrors, c.errors);
    EXPECT_EQ(Message(), c.message);
    if (c.path != nullptr) {
      EXPECT_EQ(path, c.path);
    }
  }
}

TEST_F(DataFilesTest, NameErrorsStopReadAndWrite) {
  Run("READ \"TOOLONGNAME\" FLOAT A[2]");
  EXPECT_EQ(Message(), kMessageFileNameLength);
  // The name is checked before the array is declared, so a rejected READ leaves no array behind.
  EXPECT_EQ(scope->arrayKind[0], kArrayNone);
  scope = CreateScope(nullptr);
  Run("FLOAT A[2]");
  Run("WRITE \"A-B\" FLOAT A");
  EXPECT_EQ(Message(), kMessageFileNameSyntax);
  EXPECT_FALSE(HostFileExists("WORK/A-B.DAT"));
}

TEST_F(DataFilesTest, WrongArrayKindIsAWriteErrorAndKeepsTheOldFile) {
  WriteHostFile("WORK/X.DAT", "old");
  Run("CHAR A[4]");
  Run("WRITE \"X\" FLOAT A");
  EXPECT_EQ(scope->stringErrors, 1);
  EXPECT_EQ(Message(), kMessageDataWrite);
  // The old content survives because the array is checked before the file is replaced.
  EXPECT_EQ(ReadHostFile("WORK/X.DAT"), "old");

  scope = CreateScope(nullptr);
  Run("WRITE \"X\" FLOAT Q");  // no array at all
  EXPECT_EQ(Message(), kMessageDataWrite);
  EXPECT_EQ(ReadHostFile("WORK/X.DAT"), "old");
}

TEST_F(DataFilesTest, CharArrayTravelsAsRawBytes) {
  Run("CHAR S[5]");
  Run("S[0] = 65");
  Run("S[1] = 10");
  Run("S[3] = 26");
  Run("S[4] = 13");
  Run("WRITE \"BYTES\" CHAR S");
  // The length is given because the third byte, from S[2], which was never assigned, is a zero
  // that would end a plain literal. Bytes 10, 13 and 26 pass unchanged, with no line end
  // translation and no stop at 26, the end mark of DOS text files.
  EXPECT_EQ(ReadHostFile("WORK/BYTES.DAT"), std::string("A\n\0\x1A\r", 5));
  Run("READ \"BYTES\" CHAR T[5]");
  EXPECT_EQ(Chars('T'), (std::vector<std::uint8_t>{65, 10, 0, 26, 13}));
}

TEST_F(DataFilesTest, ShortCharFileFillsTheFirstBytes) {
  WriteHostFile("WORK/SHORT.DAT", "AB");
  Run("READ \"SHORT\" CHAR S[5]");
  EXPECT_EQ(scope->stringErrors, 0);
  EXPECT_EQ(Chars('S'), (std::vector<std::uint8_t>{'A', 'B', 0, 0, 0}));
}

TEST_F(DataFilesTest, MissingFileDeclaresNothing) {
  Run("READ \"NOFILE\" FLOAT A[3]");
  EXPECT_EQ(scope->stringErrors, 1);
  EXPECT_EQ(Message(), kMessageDataNotFound);
  EXPECT_EQ(scope->arrayKind[0], kArrayNone);
}

TEST_F(DataFilesTest, LinesAreReadAsDecimalNumbers) {
  // Blanks before a number, text after it, empty lines, words, C-library-only forms, a line of
  // 31 characters (its 31st goes on as the next element), and a value beyond float's range.
  WriteHostFile("WORK/MIXED.DAT",
                "  12.5abc\r\n\r\nxyz\r\n-3e2\r\n0x10\r\nnan\r\n.5\r\n7e\r\n1234567890123456789012345678901\r\n1e99");
  Run("READ \"MIXED\" FLOAT A[12]");
  ASSERT_EQ(scope->stringErrors, 0);
  // Ten lines fill eleven elements: the ninth line's first 30 digits give element 8 and its last
  // digit, 1, gives element 9. "0x10" stops at the x and gives 0, "7e" gives 7, and element 11 has
  // no line left.
  const std::vector<float> expected = {12.5f, 0, 0, -300, 0, 0, 0.5f, 7, 1.2345679e29f, 1, 0, 0};
  std::vector<float>& read = Floats('A');
  for (int i = 0; i < 12; ++i) {
    // Element 10 comes from 1e99 and is infinite; its 0 in the table is a filler, and the check
    // follows the loop.
    if (i == 10) continue;
    EXPECT_FLOAT_EQ(read[i], expected[i]) << "element " << i;
  }
  EXPECT_TRUE(std::isinf(read[10]) && read[10] > 0);
  EXPECT_EQ(read[11], 0.0f);
}

TEST_F(DataFilesTest, DeclarationErrorRaisesItsCode) {
  // The file exists, so the error can only come from the declaration with zero elements, which
  // goes to the error channel with its detail text.
  WriteHostFile("WORK/ANY.DAT", "1\r\n2");
  Run("READ \"ANY\" FLOAT A[0]");
  EXPECT_EQ(PendingErrorCode(), kErrorScript);
  EXPECT_EQ(config->errors.detail, "Float 1 to 16000 elements");
}

}  // namespace
}  // namespace quendix
