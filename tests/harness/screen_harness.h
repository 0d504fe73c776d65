// The scripted-screen fixture: a fresh drive C:, the shipped-style files, reset state, headless keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/system_config.h"
#include "harness/temporary_drive.h"

namespace quendix {

// Resets every program-wide record of the system and fixes the clocks.
void ResetAllState();

// A configuration with the usual settings: colour 0, luster 0, quality 5, draw mode 0, wire
// and fast off, speed 10, prompts on, mouse on, C:\WORK and C:\VIDEO.
SystemConfig DefaultTestConfiguration();

// Screen read-back, 1-based.
std::uint8_t CharAt(int column, int row);
std::uint8_t AttrAt(int column, int row);
// The characters of columns first..last of a row (the whole row by default).
std::string RowText(int row, int first = 1, int last = 80);
// Column of the first occurrence of text on the row, 0 when absent.
int FindOnRow(int row, const std::string& text);
// True when columns first..last of the row all have the attribute.
bool RowHasAttribute(int row, int first, int last, std::uint8_t attribute);

// The text of a message box on a row: the cells in the given attributes, blanks around them cut
// off; empty when the row shows none.
std::string MessageOnRow(int row, std::initializer_list<std::uint8_t> attributes);

// Runs observer at every wait for input, just before the next scripted event is delivered:
// a test sees the screen exactly as the user would while the program waits.
void ObserveEachWait(std::function<void()> observer);

// A key typed by the user at the first poll of the keyboard where condition holds (the key
// script of the headless front-end keeps working): an interruption in the middle of some work.
void TypeKeyWhen(std::function<bool()> condition, std::uint8_t key = 'x');

// Every test of a screen: a temporary folder mounted as C: holding QUENDIX.CFG, QUENDIX.RGB,
// QUENDIX.FNF, WORK and VIDEO; the config loaded from it; the headless front-end started;
// the clock fixed at 9:05:07 on Wednesday 3 March 2027; ExitProgram throwing ProgramExit.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The host path of a file in the temporary folder.
  std::string HostPath(const std::string& name) const;
  void WriteHostFile(const std::string& name, const std::string& bytes) const;
  std::string ReadHostFile(const std::string& name) const;
  bool HostFileExists(const std::string& name) const;
  // Writes the configuration as QUENDIX.CFG (and loads it into config).
  void WriteConfiguration(const SystemConfig& source);

  std::unique_ptr<TemporaryDriveC> drive;
  std::string folder;  // the host folder of drive C:
  std::unique_ptr<SystemConfig> config;
};

}  // namespace quendix
