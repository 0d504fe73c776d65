// Copying the shipped files into the start folder: once for the samples and the settings, always for the help.
#include "app/web_home.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace quendix {

namespace {

namespace fs = std::filesystem;

// The help files in the folder's top: the program's own text, not the user's.
bool IsHelpFile(const fs::path& relative) {
  const std::string name = relative.generic_string();
  return name == "quendix.hlp" || name == "quendix.lex";
}

bool SameContent(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::file_size(a, error) != fs::file_size(b, error) || error) return false;
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

bool CopyOne(const fs::path& from, const fs::path& to, bool firstVisit, bool help, std::error_code& error) {
  if (fs::exists(to, error)) {
    if (!help || SameContent(from, to)) return true;
  } else if (!firstVisit && !help) {
    return true;  // gone since the first visit: the user deleted it
  }
  fs::create_directories(to.parent_path(), error);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace

bool PrepareWebHome(const std::string& shipped, const std::string& home, std::string& whyNot) {
  std::error_code error;
  const fs::path marker = fs::path(home) / kWebHomeMarker;
  const bool firstVisit = !fs::exists(marker, error);
  for (fs::recursive_directory_iterator entry(shipped, error), end; !error && entry != end; entry.increment(error)) {
    if (!entry->is_regular_file(error)) continue;
    const fs::path relative = fs::relative(entry->path(), shipped, error);
    if (!CopyOne(entry->path(), fs::path(home) / relative, firstVisit, IsHelpFile(relative), error)) break;
  }
  if (!error && firstVisit) std::ofstream(marker) << "The shipped files were put here on the first visit.\n";
  if (error) {
    whyNot = "The shipped files cannot be put into the browser's storage: " + error.message();
    return false;
  }
  return true;
}

}  // namespace quendix
