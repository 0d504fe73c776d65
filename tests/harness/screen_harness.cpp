// The scripted-screen fixture: fresh files on a temporary drive C:, every global record reset.
#include "harness/screen_harness.h"

#include <algorithm>
#include <filesystem>

#include "app/system_state.h"
#include "core/configuration_files.h"
#include "frontends/headless/headless_frontend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/frontend.h"
#include "platform/interval_timer.h"
#include "platform/program_exit.h"
#include "script/glyph_file.h"
#include "textui/text_screen.h"

namespace quendix {

namespace fs = std::filesystem;

// Gives a screen test a known starting point and the means to act as its user: a temporary drive
// C:, a configuration loaded from it, a fixed date and time, and a headless front-end. SetUp
// builds these in order of dependency and TearDown takes them down, while the read-back functions
// turn cells of the text screen into strings and answers. ObserveEachWait and TypeKeyWhen wrap
// hooks of the active front-end, so they belong after SetUp has started it.
void ResetAllState() {
  ResetSystemState();
  OverrideLocalDateTime([] { return LocalDateTime{2027, 3, 3, 9, 5, 7, 3}; });
  OverrideElapsedTime({});
  OverrideMonotonicTime({});
  OverrideWallClockMs({});
}

SystemConfig DefaultTestConfiguration() {
  SystemConfig config;
  const char* settings[kSettingCount] = {"0", "0", "5", "0", "N", "N", "10", "Y", "Y", "Y"};
  for (int i = 0; i < kSettingCount; ++i) SetFieldText(config.settings[i], settings[i]);
  SetFieldText(config.folders.workDirectory, "C:\\WORK");
  SetFieldText(config.folders.videoDirectory, "C:\\VIDEO");
  for (int i = 0; i < 16; ++i) {
    // Level runs from 0 to 60 in steps of 4, which keeps 63 - level between 63 and 3 and makes the
    // 16 entries differ; entry 5 becomes 20, 43, 5.
    auto level = static_cast<std::uint8_t>(i * 4);
    config.colours.environmentColours[i] = {level, static_cast<std::uint8_t>(63 - level), static_cast<std::uint8_t>(i)};
  }
  return config;
}

std::uint8_t CharAt(int column, int row) { return CellCharacter(column, row); }

std::uint8_t AttrAt(int column, int row) { return CellAttribute(column, row); }

std::string RowText(int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text.push_back(static_cast<char>(CharAt(column, row)));
  return text;
}

int FindOnRow(int row, const std::string& text) {
  std::size_t at = RowText(row).find(text);
  // The match index counts from 0 and columns from 1; adding one also leaves 0 free to mean
  // absent.
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

bool RowHasAttribute(int row, int first, int last, std::uint8_t attribute) {
  for (int column = first; column <= last; ++column) {
    if (AttrAt(column, row) != attribute) return false;
  }
  return true;
}

std::string MessageOnRow(int row, std::initializer_list<std::uint8_t> attributes) {
  std::string text;
  for (int column = 1; column <= 80; ++column) {
    std::uint8_t attribute = AttrAt(column, row);
    if (std::find(attributes.begin(), attributes.end(), attribute) != attributes.end()) {
      text += static_cast<char>(CharAt(column, row));
    }
  }
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ObserveEachWait(std::function<void()> observer) {
  FrontendHooks& hooks = ActiveFrontend();
  std::function<void()> idle = hooks.idle;
  // hooks is a reference, so this changes the active front-end in place; the earlier idle lives on
  // in the capture and runs after the observer.
  hooks.idle = [observer, idle] {
    observer();
    if (idle) idle();
  };
}

void TypeKeyWhen(std::function<bool()> condition, std::uint8_t key) {
  FrontendHooks hooks = ActiveFrontend();
  std::function<void()> inner = hooks.pump;
  // std::function may copy its target, so the flag is shared by pointer: all copies of the hook
  // then agree that the key has been typed, and it goes in once.
  auto typed = std::make_shared<bool>(false);
  hooks.pump = [inner, condition, typed, key] {
    if (inner) inner();
    if (!*typed && condition()) {
      *typed = true;
      EnqueueCharacter(key);
    }
  };
  ActivateFrontend(hooks);
}

void ScreenTest::SetUp() {
  ResetAllState();
  drive = std::make_unique<TemporaryDriveC>();
  folder = drive->Folder();
  fs::create_directories(fs::path(folder) / "WORK");
  fs::create_directories(fs::path(folder) / "VIDEO");
  std::string chart;
  // Byte i belongs to triple i / 3, whose three bytes are equal and wrap at 64: triple 63 holds
  // 63s and triple 64 holds 0s again.
  for (int i = 0; i < 768; ++i) chart.push_back(static_cast<char>(i / 3 % 64));
  WriteHostFile(kColorChartFileName, chart);
  WriteHostFile(kGlyphFileName, "A 0.1,0.1\x10 0.5,0.9\x10 0.9,0.1\x11 0.1,0.1\n");
  config = std::make_unique<SystemConfig>();
  // Needs drive for the file and config as the target of the load, so both are created above.
  WriteConfiguration(DefaultTestConfiguration());
  LoadColorChart(*config);
  StartHeadlessFrontend(true);
  SetExitHandler([](int code) { throw ProgramExit{code}; });
}

void ScreenTest::TearDown() {
  SetExitHandler({});
  ShutdownFrontend();
  OverrideLocalDateTime({});
  OverrideMonotonicTime({});
  RemoveTickHandler();
  drive.reset();
}

std::string ScreenTest::HostPath(const std::string& name) const { return drive->HostPath(name); }

void ScreenTest::WriteHostFile(const std::string& name, const std::string& bytes) const {
  drive->WriteFile(name, bytes);
}

std::string ScreenTest::ReadHostFile(const std::string& name) const { return drive->ReadFile(name); }

bool ScreenTest::HostFileExists(const std::string& name) const { return fs::exists(HostPath(name)); }

void ScreenTest::WriteConfiguration(const SystemConfig& source) {
  std::vector<std::uint8_t> bytes = EncodeConfiguration(source);
  WriteHostFile(kConfigurationFileName, std::string(bytes.begin(), bytes.end()));
  // The load is given no path, so the current directory is first moved to the root of C:, where
  // the file was just written. config then holds the values read back, not a copy of source.
  ChangeDirectory("C:\\");
  LoadConfiguration(*config);
}

}  // namespace quendix
