// The quiet error and warning handlers of libpng.
#include "app/png_messages.h"

namespace quendix {
namespace {

[[noreturn]] void QuietPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietPngWarning(png_structp, png_const_charp) {}

}  // namespace

void KeepPngQuiet(png_structp png) {
  if (png != nullptr) png_set_error_fn(png, nullptr, QuietPngError, QuietPngWarning);
}

}  // namespace quendix
