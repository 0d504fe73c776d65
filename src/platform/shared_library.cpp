// Shared libraries through dlopen and dlsym.
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace quendix {

struct SharedLibrary {
  void* handle = nullptr;
  std::string soname;
};

void SharedLibraryClose::operator()(SharedLibrary* library) const {
  if (library == nullptr) return;
  if (library->handle != nullptr) dlclose(library->handle);
  delete library;
}

namespace {

// The loader's text for the call that just failed, or what failed when it has none.
std::string LoaderProblem(const std::string& otherwise) {
  const char* text = dlerror();
  return text != nullptr ? std::string(text) : otherwise;
}

}  // namespace

SharedLibraryHandle OpenSharedLibrary(const std::string& soname, std::string& problem) {
  SharedLibraryHandle library(new SharedLibrary);
  library->soname = soname;
  dlerror();  // forget an older failure
  library->handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library->handle == nullptr) {
    problem = LoaderProblem(soname + " cannot be loaded");
    return nullptr;
  }
  return library;
}

void* FindLibrarySymbol(SharedLibrary& library, const char* name, std::string& problem) {
  dlerror();
  void* address = dlsym(library.handle, name);
  // Null without an error is a symbol defined as nothing, of no use to a caller either.
  if (address == nullptr) problem = LoaderProblem(library.soname + " has no " + name);
  return address;
}

const std::string& SharedLibraryName(const SharedLibrary& library) { return library.soname; }

}  // namespace quendix
