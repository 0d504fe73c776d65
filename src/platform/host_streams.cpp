// The host's standard streams, asked of the operating system.
#include "platform/host_streams.h"

#include <unistd.h>

namespace quendix {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace quendix
