// A fresh host folder mounted as drive C: for the length of one test, removed again afterwards.
#pragma once

#include <string>

namespace quendix {

class TemporaryDriveC {
 public:
  TemporaryDriveC();  // a unique folder under the system's temporary directory, mounted as C:
  ~TemporaryDriveC();
  TemporaryDriveC(const TemporaryDriveC&) = delete;
  TemporaryDriveC& operator=(const TemporaryDriveC&) = delete;

  const std::string& Folder() const { return folder_; }
  // The host path of a file or folder, relative to the folder ("WORK/A.WBJ").
  std::string HostPath(const std::string& name) const;
  std::string ReadFile(const std::string& name) const;  // empty when missing
  void WriteFile(const std::string& name, const std::string& bytes) const;

 private:
  std::string folder_;
};

}  // namespace quendix
