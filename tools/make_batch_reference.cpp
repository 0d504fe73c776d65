// Writes the reference of quendix-batch (docs/BATCH.md) from its command table.
// Usage: make-batch-reference OUT.md
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "app/batch_command.h"
#include "app/batch_reference.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: make-batch-reference OUT.md\n";
    return 2;
  }
  // Written beside the target and renamed over it once complete.
  const std::string target = argv[1];
  const std::string partial = target + ".partial";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (out == nullptr) {
    std::perror(partial.c_str());
    return 1;
  }
  quendix::PrintBatchReference(quendix::BatchCommands(), out);
  const bool written = std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !written) {
    std::perror(partial.c_str());
    std::remove(partial.c_str());
    return 1;
  }
  std::error_code error;
  std::filesystem::rename(partial, target, error);
  if (error) {
    std::cerr << target << ": " << error.message() << "\n";
    std::remove(partial.c_str());
    return 1;
  }
  return 0;
}
