// Start-up: the display check, the three files, the text screen with the title; and the program end.
#include "shell/program_start.h"

#include <string>

#include "core/configuration_files.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/program_exit.h"
#include "script/glyph_file.h"
#include "shell/main_menu.h"
#include "textui/text_screen.h"

namespace quendix {

namespace {

// Takes the program from its first checks to the menu and, at the end, back to a normal DOS text
// screen. LoadStartupFiles has to come first, because SetUpTextScreen programs the colours held in
// the configuration. A file that fails to load ends the program through Fatal with its own exit
// code, so a returned configuration has all three loads behind it.
[[noreturn]] void Fatal(std::string_view text, int exitCode) {
  PrintFatal(text);
  ExitProgram(exitCode);
}

// Any first key other than "y" or "Y" ends the program. After a yes the keys still waiting are
// dropped, so they cannot act on the menu.
void CheckDisplay(int displayCode) {
  if (displayCode == 8) return;
  PrintFatal("* Error - VGA required - Continue ? (Y/N)");
  int key = ReadRawKey();
  if (key != 'y' && key != 'Y') ExitProgram(kExitNoVga);
  while (KeyWaiting()) ReadRawKey();
}

}  // namespace

void PrintFatal(std::string_view text) {
  std::string line(text);
  line += "\n\r";
  WriteToStartTerminal(line);
}

std::unique_ptr<SystemConfig> LoadStartupFiles(int displayCode) {
  CheckDisplay(displayCode);
  auto config = std::make_unique<SystemConfig>();
  if (!LoadConfiguration(*config)) Fatal("* Error - File QUENDIX.CFG not found", kExitNoConfiguration);
  if (!LoadColorChart(*config)) Fatal("* Error - File QUENDIX.RGB not found", kExitNoColorChart);
  if (!LoadGlyphs(*config)) Fatal("* Error - File QUENDIX.FNF not found", kExitNoGlyphFile);
  return config;
}

void DrawTitleBar() {
  DrawDoubleFrame(TextRect{1, 1, 48, 3}, kAttrTitleBorder);
  GoTo(4, 2, kAttrTitleHighlight);
  PutText("-=");
  PutChar(240);
  PutText("QUENDIX 3D");
  PutChar(240);
  PutText("=- ");
  // Only the attribute changes, so the text runs on from column 21 and ends at column 46, inside
  // the frame.
  SetAttribute(kAttrTitleText);
  PutText("Animated Graphics Compiler");
  DrawFrame(TextRect{49, 1, 80, 3}, kAttrTitleBorder);
}

void SetUpTextScreen(const SystemConfig& config) {
  SetTextMode(config);
  ClearScreen();
  DrawTitleBar();
}

void RunEnvironment(SystemConfig& config) {
  SetUpTextScreen(config);
  MainMenu(config);
}

void EndProgram(SystemConfig& config) {
  ClearScreen();
  GoToStartDirectory(config.folders);
  for (auto& slot : config.glyphSlots) slot.reset();
  config.colours.colorChart.reset();
  // SetTextMode left palette loading off; it must be on again before the mode set, or the
  // environment's colours would stay.
  EnableDefaultPaletteLoading(true);
  SetTextVideoMode();
  ExitProgram(kExitNormal);
}

}  // namespace quendix
