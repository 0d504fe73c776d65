// The configuration file (192 bytes) and the colour chart file (768 bytes), and the directory switches.
#include "core/configuration_files.h"

#include <algorithm>
#include <string>

#include "platform/dos_files.h"

namespace quendix {

namespace {

// Copies bytes[pos..] into a field as far as both go; pos moves on by the field's size.
template <std::size_t N, typename T>
void ReadField(const std::vector<std::uint8_t>& bytes, std::size_t& pos, std::array<T, N>& field) {
  // Bytes a short file lacks leave the field as it was. With 10 bytes, the first 8-byte setting is
  // filled, the second gets two characters, and its other six keep their old values.
  for (std::size_t i = 0; i < N && pos + i < bytes.size(); ++i) field[i] = static_cast<T>(bytes[pos + i]);
  // The step is the full N even when the bytes ran out, so each later field starts past the end
  // and stays untouched.
  pos += N;
}

template <std::size_t N, typename T>
void WriteField(std::vector<std::uint8_t>& bytes, const std::array<T, N>& field) {
  for (T value : field) bytes.push_back(static_cast<std::uint8_t>(value));
}

std::vector<std::uint8_t> ReadWholeFile(DosFile& file, std::size_t limit) {
  std::vector<std::uint8_t> bytes(limit);
  // The buffer starts at limit bytes and shrinks to the number read, so its size tells the caller
  // how far the file went.
  bytes.resize(ReadDosFile(file, bytes.data(), limit));
  return bytes;
}

void SelectDriveOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') {
    // Lower case is folded to upper case first, so "c:" and "C:" both select drive 3 ('C' - 'A' +
    // 1).
    char letter = static_cast<char>(path[0] >= 'a' && path[0] <= 'z' ? path[0] - 32 : path[0]);
    if (letter >= 'A' && letter <= 'Z') SelectDrive(letter - 'A' + 1);
  }
}

// Selects the directory's drive, then changes to it; unknown drives and missing folders change nothing.
void GoToDirectory(const std::string& directory) {
  // An empty field means no move, so GoToWorkDirectory with an empty work directory ends in the
  // start directory.
  if (directory.empty()) return;
  SelectDriveOf(directory);
  ChangeDirectory(directory);
}

}  // namespace

std::vector<std::uint8_t> EncodeConfiguration(const SystemConfig& config) {
  std::vector<std::uint8_t> bytes;
  // 10 settings of 8 bytes, 2 directories of 32 and 16 colours of 3 make 80 + 64 + 48 = 192.
  bytes.reserve(kConfigurationFileBytes);
  for (const auto& setting : config.settings) WriteField(bytes, setting);
  WriteField(bytes, config.folders.workDirectory);
  WriteField(bytes, config.folders.videoDirectory);
  for (const auto& colour : config.colours.environmentColours) WriteField(bytes, colour);
  return bytes;
}

void DecodeConfiguration(const std::vector<std::uint8_t>& bytes, SystemConfig& config) {
  // The fields must come in the order EncodeConfiguration writes them, as only pos tells them
  // apart: settings at 0, work directory at 80, video directory at 112, colours at 144.
  std::size_t pos = 0;
  for (auto& setting : config.settings) ReadField(bytes, pos, setting);
  ReadField(bytes, pos, config.folders.workDirectory);
  ReadField(bytes, pos, config.folders.videoDirectory);
  for (auto& colour : config.colours.environmentColours) ReadField(bytes, pos, colour);
}

bool LoadConfiguration(SystemConfig& config) {
  // Allocated before the file is looked for, so a chart exists even when the result is false.
  if (!config.colours.colorChart) config.colours.colorChart = std::make_unique<ColorChart>();
  if (!DosFileExists(kConfigurationFileName)) return false;
  SetFieldText(config.folders.startDirectory, CurrentDirectory());
  DosFileHandle file = OpenDosFile(kConfigurationFileName, DosOpenMode::Read);
  if (!file) return false;
  DecodeConfiguration(ReadWholeFile(*file, kConfigurationFileBytes), config);
  CloseDosFile(std::move(file));
  return true;
}

bool LoadColorChart(SystemConfig& config) {
  if (!config.colours.colorChart) config.colours.colorChart = std::make_unique<ColorChart>();
  DosFileHandle file = OpenDosFile(kColorChartFileName, DosOpenMode::Read);
  if (!file) return false;
  std::vector<std::uint8_t> bytes = ReadWholeFile(*file, kColorChartFileBytes);
  // ReadWholeFile returns at most 768 bytes, the size of the chart, so the copy cannot run past
  // it; a shorter file leaves the remaining entries as they were.
  std::copy(bytes.begin(), bytes.end(), config.colours.colorChart->begin());
  CloseDosFile(std::move(file));
  return true;
}

bool WriteColorChartFile(const SystemConfig& config) {
  // The current directory stays changed after the return, also when the write fails.
  GoToStartDirectory(config.folders);
  if (!config.colours.colorChart) return false;
  DosFileHandle file = OpenDosFile(kColorChartFileName, DosOpenMode::Write);
  if (!file) return false;
  const bool written = WriteDosFile(*file, config.colours.colorChart->data(), config.colours.colorChart->size());
  // The close stands before written so that it runs after a failed write too; either failure gives
  // false.
  return CloseDosFile(std::move(file)) && written;
}

void GoToStartDirectory(const ConfigFolders& folders) { GoToDirectory(FieldText(folders.startDirectory)); }

void GoToWorkDirectory(const ConfigFolders& folders) {
  GoToStartDirectory(folders);
  GoToDirectory(FieldText(folders.workDirectory));
}

void GoToVideoDirectory(const ConfigFolders& folders) {
  GoToStartDirectory(folders);
  GoToDirectory(FieldText(folders.videoDirectory));
}

}  // namespace quendix
