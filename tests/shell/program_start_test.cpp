// Start-up: the exit codes in the order of the checks, the VGA question, the title bar, the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "script/glyph_file.h"
#include "shell/program_start.h"
#include "textui/key_codes.h"
#include "textui/text_screen.h"

namespace quendix {
namespace {

using ProgramStartTest = ScreenTest;

// Runs the start-up checks and returns the exit code (-1 when start-up went through) and output.
std::pair<int, std::string> StartUp(int displayCode) {
  // Capture has to start before the call and is fetched in the return statement, after the catch,
  // so it ends on both paths. The code stays -1 only when LoadStartupFiles returns normally; the
  // record it returns is dropped here.
  testing::internal::CaptureStdout();
  int code = -1;
  try {
    LoadStartupFiles(displayCode);
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  return {code, testing::internal::GetCapturedStdout()};
}

// The rows fix the order of the checks: with all three files gone the code is 2, with RGB and FNF
// gone it is 3, so CFG is checked before RGB and RGB before FNF.
TEST_F(ProgramStartTest, MissingFilesEndWithTheirCodesInOrder) {
  struct Case {
    std::vector<std::string> missing;
    int code;
    std::string text;
  } cases[] = {
      {{"QUENDIX.CFG", "QUENDIX.RGB", "QUENDIX.FNF"}, 2, "* Error - File QUENDIX.CFG not found\n\r"},
      {{"QUENDIX.CFG"}, 2, "* Error - File QUENDIX.CFG not found\n\r"},
      {{"QUENDIX.RGB", "QUENDIX.FNF"}, 3, "* Error - File QUENDIX.RGB not found\n\r"},
      {{"QUENDIX.FNF"}, 4, "* Error - File QUENDIX.FNF not found\n\r"},
      {{}, -1, ""},
  };
  // The contents are read before any case deletes a file, so each round can put all three back and
  // then remove only its own.
  std::string cfg = ReadHostFile("QUENDIX.CFG"), rgb = ReadHostFile("QUENDIX.RGB"), fnf = ReadHostFile("QUENDIX.FNF");
  for (const Case& c : cases) {
    WriteHostFile("QUENDIX.CFG", cfg);
    WriteHostFile("QUENDIX.RGB", rgb);
    WriteHostFile("QUENDIX.FNF", fnf);
    for (const std::string& name : c.missing) std::filesystem::remove(HostPath(name));
    // The lookup depends on the current directory, so each case starts from the root wherever the
    // previous one ended.
    ChangeDirectory("C:\\");
    auto [code, text] = StartUp(8);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(ProgramStartTest, TheFilesAreLookedForInTheCurrentDirectory) {
  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  // From C:\WORK the first lookup, the one for QUENDIX.CFG, already fails, hence 2.
  EXPECT_EQ(StartUp(8).first, 2);
}

TEST_F(ProgramStartTest, WithoutAVgaTheUserIsAsked) {
  HeadlessKey('n');
  auto [declined, text] = StartUp(2);
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(text, "* Error - VGA required - Continue ? (Y/N)\n\r");
  StartHeadlessFrontend();
  HeadlessKey('Y');
  auto [continued, more] = StartUp(2);
  EXPECT_EQ(continued, -1);
  // Keys typed ahead of the answer are thrown away.
  EnqueueCharacter('y');
  EnqueueCharacter('x');
  EnqueueExtendedKey(kKeyDown);
  EXPECT_EQ(StartUp(2).first, -1);
  // The empty queue shows that 'x' and the extended key do not leak into whatever reads the
  // keyboard next.
  EXPECT_TRUE(TheConsole().keys.empty());
}

TEST_F(ProgramStartTest, TheLoadedRecordHoldsTheFiles) {
  std::unique_ptr<SystemConfig> loaded = LoadStartupFiles(8);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(FieldText(loaded->folders.workDirectory), "C:\\WORK");
  EXPECT_EQ(FieldText(loaded->folders.startDirectory), "C:\\");
  // Two separate records are involved, so the charts are compared by content and not by pointer.
  EXPECT_EQ(*loaded->colours.colorChart, *config->colours.colorChart);
  // Slots are indexed by character code minus 32: 'A' (65) is slot 33 and the blank is slot 0.
  EXPECT_TRUE(loaded->glyphSlots['A' - 32]) << "the glyph file is loaded";
  EXPECT_FALSE(loaded->glyphSlots['B' - 32]);
  EXPECT_FALSE(loaded->glyphSlots[0]);
}

TEST_F(ProgramStartTest, TheTitleBar) {
  SetUpTextScreen(*config);
  // The escape \xF0 ends before the Q because Q is no hex digit. The title takes 17 cells, columns
  // 4 to 20.
  std::string title = "-=\xF0QUENDIX 3D\xF0=- ";
  EXPECT_EQ(RowText(2, 4, 20), title);
  EXPECT_TRUE(RowHasAttribute(2, 4, 20, 0x0C));
  EXPECT_EQ(RowText(2, 21, 46), "Animated Graphics Compiler");
  EXPECT_TRUE(RowHasAttribute(2, 21, 46, 0x03));
  // Corner characters stand in for the whole frames: a double one over columns 1 to 48 and a
  // single one over columns 49 to 80, both on rows 1 to 3.
  EXPECT_EQ(CharAt(1, 1), 0xC9);
  EXPECT_EQ(CharAt(48, 3), 0xBC);
  EXPECT_EQ(AttrAt(48, 2), 0x02);
  EXPECT_EQ(CharAt(49, 1), 0xDA);
  EXPECT_EQ(CharAt(80, 3), 0xD9);
  EXPECT_EQ(AttrAt(80, 2), 0x02);
  EXPECT_EQ(CharAt(50, 2), ' ');
  EXPECT_EQ(RowText(4), std::string(80, ' '));
  EXPECT_TRUE(RowHasAttribute(4, 1, 80, 0x07));
  EXPECT_EQ(TheDisplay().dac[TextColourMap[5]].red, config->colours.environmentColours[5][0]);
}

TEST_F(ProgramStartTest, EndProgramLeavesInTheStartDirectory) {
  // The glyphs must be loaded first, or the check for empty slots at the end would pass without
  // EndProgram doing anything.
  ASSERT_TRUE(LoadGlyphs(*config));
  ASSERT_TRUE(config->glyphSlots['A' - 32]);
  SetUpTextScreen(*config);
  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  int code = -1;
  try {
    // EndProgram leaves by throwing ProgramExit; a plain return would keep the code at -1 and fail
    // the check for 0.
    EndProgram(*config);
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(CurrentDirectory(), "C:\\");
  // Row 2 held the title bar, so blanks here show that the screen was cleared.
  EXPECT_EQ(RowText(2), std::string(80, ' '));
  EXPECT_TRUE(TheDisplay().defaultPaletteLoading);
  EXPECT_EQ(TheDisplay().dac[7].red, DefaultVgaPalette()[7].red);
  EXPECT_FALSE(config->colours.colorChart);
  for (const auto& slot : config->glyphSlots) EXPECT_FALSE(slot);
}

}  // namespace
}  // namespace quendix
