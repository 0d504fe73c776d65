// Shared libraries opened while the program runs, by their soname, for features whose libraries
// are too costly to load at every start.
#pragma once

#include <memory>
#include <string>

namespace quendix {

struct SharedLibrary;
struct SharedLibraryClose {
  void operator()(SharedLibrary* library) const;
};
using SharedLibraryHandle = std::unique_ptr<SharedLibrary, SharedLibraryClose>;

// Opens the library the host's loader finds for soname (for example "libz.so.1"), with every
// symbol of it and of the libraries it needs bound at once and none of them made visible to
// libraries opened later. Null with problem set to the loader's own account when it cannot.
SharedLibraryHandle OpenSharedLibrary(const std::string& soname, std::string& problem);

// The address of the function or object of that name in the library or in the libraries it
// needs; null with problem set when there is none.
void* FindLibrarySymbol(SharedLibrary& library, const char* name, std::string& problem);

// The soname the library was opened by.
const std::string& SharedLibraryName(const SharedLibrary& library);

}  // namespace quendix
