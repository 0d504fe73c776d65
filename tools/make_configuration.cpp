// Builds QUENDIX.CFG: the shipped configuration that a fresh SystemConfig holds, field by field.
#include <fstream>
#include <iostream>
#include <vector>

#include "core/configuration_files.h"
#include "core/system_config.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-configuration QUENDIX.CFG\n";
    return 2;
  }
  std::vector<std::uint8_t> bytes = quendix::EncodeConfiguration(quendix::SystemConfig{});
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << "make-configuration: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
