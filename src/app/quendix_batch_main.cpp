// quendix-batch: the engine without the screens, one command per call.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/batch_dispatch.h"

int main(int argc, char** argv) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return quendix::RunBatch(std::vector<std::string>(argv + 1, argv + argc), error ? "." : folder.string());
}
