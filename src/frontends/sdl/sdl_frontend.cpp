// The window: an SDL2 texture of 640 x 400 scaled by whole steps and letterboxed, graphics mode
// stretched to 4:3 with nearest filtering unless square pixels are asked for; input to the PC.
#include "frontends/sdl/sdl_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "frontends/console_font.h"
#include "frontends/display_snapshot.h"
#include "frontends/sdl/sdl_functions.h"
#include "frontends/sdl/sdl_keys.h"
#include "frontends/sdl/sdl_window_layout.h"
#include "frontends/window_image.h"
#include "frontends/window_pointer.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/mouse.h"

namespace quendix {

namespace {

struct SdlState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  TextFont8x8 font{};
  std::vector<std::uint32_t> pixels;
  SDL_Rect target{0, 0, kWindowImageWidth, kWindowImageHeight};
  WindowAspect aspect = WindowAspect::FourByThree;
  DisplaySnapshot shown;  // what the window shows now
  WindowPointer pointer;
};

SdlState& State() {
  static SdlState state;
  return state;
}

// The library's functions, from the first window on.
const SdlFunctions* sdl = nullptr;

void UpdateTarget() {
  SdlState& state = State();
  int width = 0, height = 0;
  sdl->SDL_GetRendererOutputSize(state.renderer, &width, &height);
  const WindowBox box = PictureBox(width, height, TheDisplay().mode == DisplayMode::Graphics, state.aspect);
  state.target = {box.x, box.y, box.w, box.h};
}

void MovePointer(int windowX, int windowY) {
  SdlState& state = State();
  int width = 0, height = 0, outputWidth = 0, outputHeight = 0;
  sdl->SDL_GetWindowSize(state.window, &width, &height);
  sdl->SDL_GetRendererOutputSize(state.renderer, &outputWidth, &outputHeight);
  double scaleX = width > 0 ? static_cast<double>(outputWidth) / width : 1.0;
  double scaleY = height > 0 ? static_cast<double>(outputHeight) / height : 1.0;
  double x = (windowX * scaleX - state.target.x) * kWindowImageWidth / state.target.w;
  double y = (windowY * scaleY - state.target.y) * kWindowImageHeight / state.target.h;
  MoveWindowPointer(state.pointer, x, y);
}

void DeliverKey(const SDL_KeyboardEvent& key) {
  auto code = DosKeyOfSdlKey(key.keysym.sym, key.keysym.mod);
  if (!code) return;
  if (code->extended) EnqueueExtendedKey(code->code);
  else EnqueueCharacter(code->code);
}

void DeliverText(const char* utf8) {
  if (TextInputSuppressed(static_cast<std::uint16_t>(sdl->SDL_GetModState()))) return;
  for (char byte : Utf8ToCp437(utf8)) {
    auto c = static_cast<std::uint8_t>(byte);
    if (c >= 32) EnqueueCharacter(c);
  }
}

void Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: DeliverKey(event.key); break;
    case SDL_TEXTINPUT: DeliverText(event.text.text); break;
    case SDL_MOUSEMOTION: MovePointer(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MovePointer(event.button.x, event.button.y);
      if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
        SetMouseButton(event.button.button == SDL_BUTTON_LEFT ? 0 : 1, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateTarget();
      State().shown.valid = false;  // resized or uncovered: draw again
      break;
    case SDL_QUIT: EnqueueCharacter(27); break;  // closing the window backs out like Esc
    default: break;
  }
}

void Pump() {
  SDL_Event event;
  while (sdl->SDL_PollEvent(&event)) Handle(event);
  SetCtrlHeld((sdl->SDL_GetModState() & KMOD_CTRL) != 0);
}

void Present() {
  SdlState& state = State();
  const Display& display = TheDisplay();
  const MouseDriver& mouse = TheMouse();
  if (!DisplayChanged(state.shown, display, mouse)) return;
  DrawWindowImage(display, state.font, mouse, state.pixels);
  sdl->SDL_ShowCursor(display.mode == DisplayMode::Graphics && mouse.hideCount == 0 ? SDL_DISABLE : SDL_ENABLE);
  sdl->SDL_UpdateTexture(state.texture, nullptr, state.pixels.data(), kWindowImageWidth * 4);
  sdl->SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
  sdl->SDL_RenderClear(state.renderer);
  UpdateTarget();  // graphics mode and text mode have boxes of their own
  sdl->SDL_RenderCopy(state.renderer, state.texture, nullptr, &state.target);
  sdl->SDL_RenderPresent(state.renderer);
}

// Asleep until an event arrives or the wait step ends.
void Idle() { sdl->SDL_WaitEventTimeout(nullptr, IdleWaitMs(kLongestIdleMs)); }

void Shutdown() {
  SdlState& state = State();
  if (state.texture) sdl->SDL_DestroyTexture(state.texture);
  if (state.renderer) sdl->SDL_DestroyRenderer(state.renderer);
  if (state.window) sdl->SDL_DestroyWindow(state.window);
  state = SdlState{};
  sdl->SDL_Quit();
  TheMouse().hardwarePresent = false;
}

bool OpenWindow(std::string& whyNot) {
  SdlState& state = State();
  std::string problem;
  sdl = LoadSdlFunctions(problem);
  if (sdl == nullptr) {
    whyNot = "The window cannot open: " + problem + ".";
    return false;
  }
  sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C and SIGTERM end the program as usual
  if (sdl->SDL_Init(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("The window cannot open: ") + sdl->SDL_GetError();
    return false;
  }
  // Without a reachable display SDL falls back to drivers that show nothing; a window there
  // would run unseen and get no keys.
  const char* driver = sdl->SDL_GetCurrentVideoDriver();
  if (driver == nullptr || !IsDisplayVideoDriver(driver)) {
    whyNot = std::string("The window cannot open: no display to show it on (SDL offers only its \"") +
             (driver ? driver : "") + "\" video driver).";
    sdl->SDL_Quit();
    return false;
  }
  SDL_Rect bounds{0, 0, 1280, 800};
  sdl->SDL_GetDisplayUsableBounds(0, &bounds);
  state.aspect = WindowAspectOf(std::getenv("QUENDIX_ASPECT"));
  const WindowBox largest = NominalPictureSize(true, state.aspect);  // room for both modes
  int scale = std::max(1, std::min({2, (bounds.w - 40) / largest.w, (bounds.h - 80) / largest.h}));
  state.window = sdl->SDL_CreateWindow("QUENDIX 3D", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       largest.w * scale, largest.h * scale,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (state.window) state.renderer = sdl->SDL_CreateRenderer(state.window, -1, 0);
  if (state.window && !state.renderer) {
    state.renderer = sdl->SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
  }
  sdl->SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (state.renderer) {
    state.texture = sdl->SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           kWindowImageWidth, kWindowImageHeight);
  }
  if (!state.texture) {
    whyNot = std::string("The window cannot open: ") + sdl->SDL_GetError();
    Shutdown();
    return false;
  }
  sdl->SDL_StartTextInput();
  UpdateTarget();
  return true;
}

void SetTitle(const std::string& title) {
  if (State().window) sdl->SDL_SetWindowTitle(State().window, title.c_str());
}

}  // namespace

bool IsDisplayVideoDriver(std::string_view driver) {
  for (std::string_view blind : {"offscreen", "dummy", "evdev"}) {
    if (driver.size() == blind.size() &&
        std::equal(driver.begin(), driver.end(), blind.begin(), [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
      return false;
    }
  }
  return !driver.empty();
}

bool StartSdlFrontend(std::string& whyNot) {
  auto font = LoadTextFont8x8(whyNot);
  if (!font) return false;
  if (!OpenWindow(whyNot)) return false;
  State().font = *font;
  TheMouse().hardwarePresent = true;
  ActivateFrontend(FrontendHooks{.name = "sdl", .pump = Pump, .present = Present, .idle = Idle, .shutdown = Shutdown,
                                 .title = SetTitle});
  PresentNow();
  return true;
}

}  // namespace quendix

#if defined(__SANITIZE_ADDRESS__)
// The system's D-Bus and graphics driver libraries that SDL loads keep a few allocations until
// the process ends; the leak check of sanitizer builds leaves them out. (Allocations made from a
// library that was unloaded before the check show up under the sanitizer runtime's name.)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libGLX\nleak:libubsan.so\n";
}
#endif
