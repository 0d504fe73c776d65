// Temporary drives for tests: made with mkdtemp, so tests running in parallel never share one.
#include "harness/temporary_drive.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos_files.h"

namespace quendix {

// Gives a test a host folder of its own and mounts it as drive C: for the lifetime of the object.
// The file helpers work on host paths below that folder, without going through the DOS file
// services.
TemporaryDriveC::TemporaryDriveC() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quendix-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern must be writable and afterwards holds
  // the real name.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
  folder_ = pattern;
  MountDriveC(folder_);
}

TemporaryDriveC::~TemporaryDriveC() {
  // C: is moved away first, so it does not point at a deleted folder.
  MountDriveC(".");
  std::error_code ignored;
  // The overload with an error code reports failure without throwing, as a destructor needs.
  std::filesystem::remove_all(folder_, ignored);
}

std::string TemporaryDriveC::HostPath(const std::string& name) const { return folder_ + "/" + name; }

std::string TemporaryDriveC::ReadFile(const std::string& name) const {
  std::ifstream in(HostPath(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TemporaryDriveC::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(HostPath(name), std::ios::binary) << bytes;
}

}  // namespace quendix
