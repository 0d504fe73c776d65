// Loading libavutil, libavcodec and libavformat by the sonames the build found for them, and
// finding the functions of the table in them.
#include "app/ffmpeg_functions.h"

#include "platform/shared_library.h"

namespace quendix {

namespace {

enum FfmpegLibrary { Avutil, Avcodec, Avformat, kFfmpegLibraries };

// In the order they need each other.
constexpr const char* kSonames[kFfmpegLibraries] = {QUENDIX_LIBAVUTIL_SONAME, QUENDIX_LIBAVCODEC_SONAME,
                                                    QUENDIX_LIBAVFORMAT_SONAME};

struct LoadedFfmpeg {
  SharedLibraryHandle libraries[kFfmpegLibraries];
  FfmpegFunctions functions;
  std::string problem;  // empty when the functions are all there
};

template <typename Function>
bool Find(SharedLibrary& library, const char* name, Function& function, std::string& problem) {
  function = reinterpret_cast<Function>(FindLibrarySymbol(library, name, problem));
  return function != nullptr;
}

LoadedFfmpeg* Load() {
  auto* loaded = new LoadedFfmpeg;
  SharedLibraryHandle* libraries = loaded->libraries;
  std::string failure;
  for (int k = 0; k < kFfmpegLibraries && failure.empty(); ++k) libraries[k] = OpenSharedLibrary(kSonames[k], failure);
  FfmpegFunctions& functions = loaded->functions;
#define QUENDIX_FFMPEG_FIND(library, function) \
  failure.empty() && Find(*libraries[library], #function, functions.function, failure) &&
  const bool found = QUENDIX_FFMPEG_FUNCTIONS(QUENDIX_FFMPEG_FIND) true;
#undef QUENDIX_FFMPEG_FIND
  if (!found) {
    loaded->problem = "MP4 output needs the ffmpeg libraries, and they cannot be loaded (" + failure +
                      "): install " QUENDIX_FFMPEG_PACKAGES " (tools/install-dependencies does)";
  }
  return loaded;
}

}  // namespace

const FfmpegFunctions* LoadFfmpegFunctions(std::string& problem) {
  // Never freed, so the libraries are never closed: unloading libavcodec and the codec libraries
  // it brought would save nothing at the end of a run, and not all of them are made to be unloaded.
  static const LoadedFfmpeg* const loaded = Load();
  if (!loaded->problem.empty()) {
    problem = loaded->problem;
    return nullptr;
  }
  return &loaded->functions;
}

}  // namespace quendix
