// The configuration and colour chart files byte for byte, short files, and the directory switches.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/configuration_files.h"
#include "frontends/headless/headless_frontend.h"
#include "harness/screen_harness.h"
#include "platform/dos_files.h"
#include "shell/configuration_save.h"
#include "textui/key_codes.h"
#include "textui/text_page.h"

namespace quendix {
namespace {

using ConfigurationFilesTest = ScreenTest;

// A configuration whose every stored byte is distinct from its neighbours.
SystemConfig DistinctConfiguration() {
  SystemConfig c = DefaultTestConfiguration();
  for (int i = 0; i < kSettingCount; ++i) {
    // With 10 settings of 8 bytes the values run from 0x20 to 0x20 + 9 * 8 + 7 = 0x6F, no two
    // alike, so a byte stored at a wrong offset shows up.
    for (int b = 0; b < kSettingBytes; ++b) c.settings[i][b] = static_cast<char>(0x20 + i * 8 + b);
  }
  c.settings[0] = {'1', '2', '\0', 'Z', 'Y', 'X', 'W', 'V'};  // bytes after the terminator are kept
  SetFieldText(c.folders.workDirectory, "C:\\WORK\\SCENES");
  // Byte 31 is the last of the 32-byte field and lies behind the terminator, so it is stored only
  // if the whole array is written, not just its text.
  c.folders.workDirectory[31] = 'q';
  SetFieldText(c.folders.videoDirectory, "VIDEO");
  for (int i = 0; i < 16; ++i) c.colours.environmentColours[i] = {std::uint8_t(i), std::uint8_t(i + 20), std::uint8_t(i + 40)};
  return c;
}

TEST_F(ConfigurationFilesTest, TheFileHoldsEveryFieldAtItsOffset) {
  SystemConfig source = DistinctConfiguration();
  std::vector<std::uint8_t> bytes = EncodeConfiguration(source);
  // The record is 10 * 8 bytes of settings, two directories of 32 and 16 colours of 3: 80 + 64 +
  // 48 = 192. The start directory and the colour chart are not part of it.
  ASSERT_EQ(bytes.size(), 192u);
  for (int i = 0; i < kSettingCount; ++i) {
    for (int b = 0; b < kSettingBytes; ++b) EXPECT_EQ(bytes[i * 8 + b], std::uint8_t(source.settings[i][b]));
  }
  for (int b = 0; b < 32; ++b) {
    EXPECT_EQ(bytes[80 + b], std::uint8_t(source.folders.workDirectory[b]));
    EXPECT_EQ(bytes[112 + b], std::uint8_t(source.folders.videoDirectory[b]));
  }
  for (int i = 0; i < 16; ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(bytes[144 + 3 * i + k], source.colours.environmentColours[i][k]);
  }
}

TEST_F(ConfigurationFilesTest, SavingAndLoadingGiveTheSameBytes) {
  SystemConfig source = DistinctConfiguration();
  // No key is queued in this test, so the save question has to be switched off; a wait for an
  // answer would find the key script empty.
  SetFieldText(source.settings[kSettingPromptOnSave], "N");
  *config = SystemConfig{};
  // The start directory comes from this load, not from a stored byte. The copies below go field by
  // field so that they overwrite neither it nor the colour chart.
  ASSERT_TRUE(LoadConfiguration(*config));
  for (int i = 0; i < kSettingCount; ++i) config->settings[i] = source.settings[i];
  config->folders.workDirectory = source.folders.workDirectory;
  config->folders.videoDirectory = source.folders.videoDirectory;
  config->colours.environmentColours = source.colours.environmentColours;
  std::int16_t saved = 0;
  EXPECT_EQ(SaveConfiguration(*config, saved), kKeyEnter);
  EXPECT_EQ(saved, 1);
  std::vector<std::uint8_t> expected = EncodeConfiguration(source);
  EXPECT_EQ(ReadHostFile("QUENDIX.CFG"), std::string(expected.begin(), expected.end()));

  SystemConfig loaded;
  ASSERT_TRUE(LoadConfiguration(loaded));
  EXPECT_EQ(loaded.settings, source.settings);
  EXPECT_EQ(loaded.folders.workDirectory, source.folders.workDirectory);
  EXPECT_EQ(loaded.folders.videoDirectory, source.folders.videoDirectory);
  EXPECT_EQ(loaded.colours.environmentColours, source.colours.environmentColours);
  EXPECT_EQ(FieldText(loaded.folders.startDirectory), "C:\\");
  ASSERT_TRUE(loaded.colours.colorChart);
}

TEST_F(ConfigurationFilesTest, AShortFileIsReadAsFarAsItGoes) {
  std::vector<std::uint8_t> bytes = EncodeConfiguration(DistinctConfiguration());
  // 90 bytes hold the 80 of the settings and the first 10 of the work directory, so the file ends
  // in the middle of a field.
  WriteHostFile("QUENDIX.CFG", std::string(bytes.begin(), bytes.begin() + 90));
  auto previousVideo = config->folders.videoDirectory;
  auto previousColours = config->colours.environmentColours;
  ASSERT_TRUE(LoadConfiguration(*config));
  EXPECT_EQ(config->settings[0][3], 'Z');
  EXPECT_EQ(FieldText(config->folders.workDirectory).substr(0, 10), "C:\\WORK\\SC");
  // The old text C:\WORK has 7 characters, so byte 10 was 0 before the load, whereas the full
  // record would have put the E of SCENES there.
  EXPECT_EQ(config->folders.workDirectory[10], 0) << "the bytes beyond the file keep their old value";
  EXPECT_EQ(config->folders.videoDirectory, previousVideo);
  EXPECT_EQ(config->colours.environmentColours, previousColours);
}

// An empty or short file must not leave the screen black on black: a fresh record starts from
// the shipped values and the file overwrites only what it holds.
TEST_F(ConfigurationFilesTest, AFreshRecordKeepsTheShippedValuesBeyondAShortFile) {
  // The lengths stop at different places: an empty file, one setting, and 144 + 6 = 150, after the
  // second of the 16 colours. Each still counts as a successful load.
  for (std::size_t length : {std::size_t{0}, std::size_t{8}, std::size_t{150}}) {
    std::vector<std::uint8_t> bytes = EncodeConfiguration(DistinctConfiguration());
    WriteHostFile("QUENDIX.CFG", std::string(bytes.begin(), bytes.begin() + static_cast<long>(length)));
    SystemConfig fresh;
    ASSERT_TRUE(LoadConfiguration(fresh)) << length;
    std::vector<std::uint8_t> loaded = EncodeConfiguration(fresh);
    std::vector<std::uint8_t> shipped = EncodeConfiguration(SystemConfig{});
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      EXPECT_EQ(loaded[i], i < length ? bytes[i] : shipped[i]) << "byte " << i << " of a file of " << length;
    }
  }
  SystemConfig fresh;
  EXPECT_EQ(SettingText(fresh.settings, kSettingPlaybackSpeed), "10");
  EXPECT_EQ(FieldText(fresh.folders.workDirectory), "C:\\WORK");
  EXPECT_NE(fresh.colours.environmentColours[2], fresh.colours.environmentColours[15]) << "text and background differ";
}

TEST_F(ConfigurationFilesTest, AMissingFileChangesNothing) {
  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  auto settings = config->settings;
  EXPECT_FALSE(LoadConfiguration(*config));
  EXPECT_EQ(config->settings, settings);
  EXPECT_EQ(FieldText(config->folders.startDirectory), "C:\\");
}

TEST_F(ConfigurationFilesTest, TheStartDirectoryIsWhereTheFileWasFound) {
  WriteHostFile("WORK/QUENDIX.CFG", ReadHostFile("QUENDIX.CFG"));
  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  ASSERT_TRUE(LoadConfiguration(*config));
  EXPECT_EQ(FieldText(config->folders.startDirectory), "C:\\WORK");
}

TEST_F(ConfigurationFilesTest, TheColourChartByteForByte) {
  std::string chart;
  // 768 bytes are 256 colours of 3. The remainder keeps each value in 0 to 63, and steps of 7 make
  // neighbouring bytes differ.
  for (int i = 0; i < 768; ++i) chart.push_back(static_cast<char>((i * 7) % 64));
  WriteHostFile("QUENDIX.RGB", chart);
  ASSERT_TRUE(LoadColorChart(*config));
  EXPECT_EQ(std::string(config->colours.colorChart->begin(), config->colours.colorChart->end()), chart);

  WriteHostFile("QUENDIX.RGB", std::string(10, '\x3F'));
  ASSERT_TRUE(LoadColorChart(*config));
  EXPECT_EQ((*config->colours.colorChart)[9], 63);
  // Byte 10 is the first one beyond the 10-byte file and still holds 10 * 7 % 64 = 6 from the
  // chart loaded before.
  EXPECT_EQ((*config->colours.colorChart)[10], std::uint8_t(chart[10])) << "a short chart leaves the rest";

  std::filesystem::remove(HostPath("QUENDIX.RGB"));
  EXPECT_FALSE(LoadColorChart(*config));
  EXPECT_EQ((*config->colours.colorChart)[9], 63);
}

TEST_F(ConfigurationFilesTest, DirectorySwitchesStartFromTheStartDirectory) {
  std::filesystem::create_directories(HostPath("WORK/SUB"));
  std::filesystem::create_directories(HostPath("SUB"));
  struct Case {
    const char* work;
    const char* current;
  } cases[] = {
      {"C:\\WORK", "C:\\WORK"}, {"c:\\work\\sub", "C:\\WORK\\SUB"}, {"WORK", "C:\\WORK"},
      {"SUB", "C:\\SUB"},       {"C:\\", "C:\\"},                  {"D:\\", "C:\\"},
      {"C:\\MISSING", "C:\\"},  {"", "C:\\"},
  };
  for (const Case& c : cases) {
    SetFieldText(config->folders.workDirectory, c.work);
    ChangeDirectory("C:\\WORK\\SUB");
    GoToWorkDirectory(config->folders);
    EXPECT_EQ(CurrentDirectory(), c.current) << c.work;
    // The second call starts from the target itself; resolved from there, "WORK" would mean
    // C:\WORK\WORK.
    GoToWorkDirectory(config->folders);
    EXPECT_EQ(CurrentDirectory(), c.current) << "twice: " << c.work;
  }
  SetFieldText(config->folders.videoDirectory, "VIDEO");
  GoToVideoDirectory(config->folders);
  EXPECT_EQ(CurrentDirectory(), "C:\\VIDEO");
  GoToStartDirectory(config->folders);
  EXPECT_EQ(CurrentDirectory(), "C:\\");
}

using SaveTest = ScreenTest;

TEST_F(SaveTest, TheSaveQuestionTakesAllButNoAsYes) {
  struct Case {
    int key;
    bool written;
  } cases[] = {{'y', true}, {'Y', true}, {kKeyEnter, true}, {' ', true}, {'n', false}, {'N', false}, {kKeyEsc, false}};
  OpenPage(1);
  std::string question;
  ObserveEachWait([&] { question = RowText(41, 46, 75); });
  for (const Case& c : cases) {
    std::filesystem::remove(HostPath("QUENDIX.CFG"));
    question.clear();
    std::int16_t saved = 0;
    HeadlessKey(static_cast<std::uint8_t>(c.key));
    // The pressed key comes back unchanged, 'y' and 'Y' alike, while saved tells whether the file
    // was written.
    EXPECT_EQ(SaveConfiguration(*config, saved), c.key);
    EXPECT_EQ(question, "  Save configuration ? (Y/N)  ");
    EXPECT_EQ(HostFileExists("QUENDIX.CFG"), c.written) << c.key;
    EXPECT_EQ(saved, c.written ? 1 : 0) << c.key;
  }
}

TEST_F(SaveTest, WithoutPromptTheFilesAreWrittenAtOnceInTheStartDirectory) {
  SetFieldText(config->settings[kSettingPromptOnSave], "N");
  std::filesystem::remove(HostPath("QUENDIX.CFG"));
  std::filesystem::remove(HostPath("QUENDIX.RGB"));
  ASSERT_TRUE(ChangeDirectory("C:\\WORK"));
  std::int16_t saved = 0;
  EXPECT_EQ(SaveConfiguration(*config, saved), kKeyEnter);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(ReadHostFile("QUENDIX.CFG").size(), 192u);
  ASSERT_TRUE(ChangeDirectory("C:\\VIDEO"));
  (*config->colours.colorChart)[767] = 42;
  EXPECT_TRUE(SaveColorChart(*config, 1));
  std::string chart = ReadHostFile("QUENDIX.RGB");
  ASSERT_EQ(chart.size(), 768u);
  EXPECT_EQ(chart, std::string(config->colours.colorChart->begin(), config->colours.colorChart->end()));
  EXPECT_FALSE(HostFileExists("WORK/QUENDIX.CFG"));
  EXPECT_FALSE(HostFileExists("VIDEO/QUENDIX.RGB"));
}

TEST_F(SaveTest, TheChartQuestionAndLevelMinusOne) {
  OpenPage(1);
  std::string question;
  ObserveEachWait([&] { question = RowText(41, 48, 75); });
  std::string old = ReadHostFile("QUENDIX.RGB");
  (*config->colours.colorChart)[0] = 33;
  HeadlessKey('n');
  // Declining returns false and leaves the file alone, but the changed byte stays in memory and is
  // what the next save writes as 33.
  EXPECT_FALSE(SaveColorChart(*config, 1));
  EXPECT_EQ(question, "  Save color chart ? (Y/N)  ");
  EXPECT_EQ(ReadHostFile("QUENDIX.RGB"), old);
  question.clear();
  EXPECT_TRUE(SaveColorChart(*config, -1));
  EXPECT_EQ(question, "") << "level -1 asks nothing";
  EXPECT_EQ(ReadHostFile("QUENDIX.RGB")[0], 33);
}

TEST_F(SaveTest, AFileThatCannotBeWrittenIsReportedAndKeepsTheChanges) {
  std::filesystem::remove(HostPath("QUENDIX.CFG"));
  // A directory of that name makes opening the file for writing fail.
  std::filesystem::create_directories(HostPath("QUENDIX.CFG"));
  OpenPage(1);
  std::vector<std::string> shown;
  ObserveEachWait([&] { shown.push_back(RowText(41, 2, 76)); });
  std::int16_t saved = 0;
  HeadlessKey('y');
  // The space dismisses the error message, which is the second wait after the question.
  HeadlessKey(' ');
  // Although the answer was yes, a failed write comes back as Esc with saved at 0, the same result
  // as leaving the question with Esc.
  EXPECT_EQ(SaveConfiguration(*config, saved), kKeyEsc);
  EXPECT_EQ(saved, 0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find("Cannot write QUENDIX.CFG"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(HostPath("QUENDIX.CFG")));
}

}  // namespace
}  // namespace quendix
