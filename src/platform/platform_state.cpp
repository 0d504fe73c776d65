// The power-on state of every record of the PC.
#include "platform/platform_state.h"

#include "platform/console.h"
#include "platform/interval_timer.h"
#include "platform/machine.h"
#include "platform/mouse.h"

namespace quendix {

void ResetPlatformState() {
  TheDisplay() = Display{};
  ResetConsole();
  TheMouse() = MouseDriver{};
  RemoveTickHandler();
}

}  // namespace quendix
