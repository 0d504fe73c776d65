// Builds QUENDIX.CFG from its readable source: one "label : value" line per field, in file order.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/configuration_files.h"
#include "core/system_config.h"

namespace {

using quendix::SystemConfig;

constexpr std::array<const char*, 12> kFieldLabels = {
    "Object color", "Object luster", "Object quality", "System draw mode", "System wire mode", "System fast mode",
    "Playback speed", "Prompt on save", "Prompt on exit", "Mouse driver", "Work directory", "Video directory"};

constexpr std::array<const char*, 16> kColourRoles = {
    "Page open", "Page shadow", "Text normal", "Text highlight", "Cursor text", "Cursor background",
    "Cursor line text", "Cursor line background", "Message text", "Message box", "Message error box",
    "Message memory error", "Title text", "Title text highlight", "Title border", "Backgound"};

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The "label : value" lines of the source, comments and empty lines left out.
std::vector<std::pair<std::string, std::string>> ReadFields(std::istream& in) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::string line;
  while (std::getline(in, line)) {
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    std::size_t colon = line.find(" : ");
    if (colon == std::string::npos) throw std::runtime_error("not a \"label : value\" line: " + line);
    fields.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 3)));
  }
  return fields;
}

void Expect(const std::pair<std::string, std::string>& field, const std::string& label) {
  if (field.first != label) throw std::runtime_error("expected \"" + label + "\", found \"" + field.first + "\"");
}

void StoreColour(const std::string& value, std::array<std::uint8_t, 3>& colour) {
  std::istringstream in(value);
  for (std::uint8_t& component : colour) {
    int number = -1;
    in >> number;
    if (!in || number < 0 || number > 63) throw std::runtime_error("a colour needs three values 0..63: " + value);
    component = static_cast<std::uint8_t>(number);
  }
}

SystemConfig BuildConfiguration(const std::vector<std::pair<std::string, std::string>>& fields) {
  if (fields.size() != kFieldLabels.size() + kColourRoles.size()) throw std::runtime_error("wrong number of fields");
  SystemConfig config;
  for (std::size_t i = 0; i < kFieldLabels.size(); ++i) Expect(fields[i], kFieldLabels[i]);
  for (int i = 0; i < quendix::kSettingCount; ++i) {
    if (fields[i].second.size() > 7) throw std::runtime_error("a setting holds 7 characters: " + fields[i].second);
    quendix::SetFieldText(config.settings[i], fields[i].second);
  }
  quendix::SetFieldText(config.workDirectory, fields[10].second);
  quendix::SetFieldText(config.videoDirectory, fields[11].second);
  for (std::size_t i = 0; i < kColourRoles.size(); ++i) {
    Expect(fields[12 + i], kColourRoles[i]);
    StoreColour(fields[12 + i].second, config.environmentColours[i]);
  }
  return config;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-configuration SOURCE.txt QUENDIX.CFG\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    std::vector<std::uint8_t> bytes = quendix::EncodeConfiguration(BuildConfiguration(ReadFields(in)));
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "make-configuration: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
