// The canvas: the window's 640 x 400 picture put into the page, input from the page's events.
//
// The program runs on the browser's one thread. Waiting for input gives control back to the
// browser (Asyncify) until an event arrives or the wait step ends; a long piece of work, which
// only polls, gives it back about 20 times a second, so the canvas shows the picture growing and
// a key still stops a render.
#include "frontends/web/web_frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "frontends/display_snapshot.h"
#include "frontends/psf_font.h"
#include "frontends/web/web_keys.h"
#include "frontends/window_image.h"
#include "frontends/window_pointer.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/mouse.h"

// The page's side (page_runtime.js): the canvas, the wake-up of a wait, the timing report.
EM_JS(void, quendix_page_show, (const unsigned char* rgba, int width, int height), {
  Module.quendixShowPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_ASYNC_JS(void, quendix_page_wait, (int wait_ms), { await Module.quendixWaitForInput(wait_ms); });
EM_JS(void, quendix_page_idle, (), { Module.quendixIdle(); });
EM_JS(void, quendix_page_render_time, (double ms), { Module.quendixRenderTime(ms); });
EM_JS(void, quendix_page_ended, (), { Module.quendixEnded(); });
// The page's requests, oldest first: how many there are, the parts of the oldest, its answer.
EM_JS(int, quendix_page_request_count, (), { return Module.quendixRequests.length; });
EM_JS(int, quendix_page_request_parts, (), { return Module.quendixRequests[0].parts.length; });
EM_JS(char*, quendix_page_request_part, (int part), {
  const text = String(Module.quendixRequests[0].parts[part]);
  const size = lengthBytesUTF8(text) + 1;
  const at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});
EM_JS(void, quendix_page_request_done, (const char* answer), {
  Module.quendixRequests.shift().resolve(UTF8ToString(answer));
});

namespace quendix {

namespace {

// How long work may keep the browser's thread before the page gets it back for a moment.
constexpr double kLongestBusyMs = 50;

struct WebState {
  TextFont8x8 font{};
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, as the window draws them
  std::vector<std::uint8_t> rgba;     // the same as the canvas takes them
  DisplaySnapshot shown;
  double lastYield_ms = 0;
  WindowPointer pointer;
  // The time from entering graphics mode to the first wait for a key there: a render's time.
  bool inGraphics = false;
  bool timing = false;
  double graphicsSince_ms = 0;
  // True while the page's requests run: one that polls must not give control away then.
  bool runningRequests = false;
  bool presentWanted = true;  // a present came since the canvas was last drawn
  PageRequestHandler handler;
  std::string typing;  // what TypeWhenWaiting has still to type
};

WebState& State() {
  static WebState state;
  return state;
}

// Draws the display into the canvas when it changed. The page shows the canvas only once the
// program gives the browser its thread, so this runs then (ShowWhenYielding), not at every present.
void DrawCanvas() {
  WebState& state = State();
  if (!state.presentWanted) return;
  state.presentWanted = false;
  const Display& display = TheDisplay();
  const MouseDriver& mouse = TheMouse();
  if (!DisplayChanged(state.shown, display, mouse)) return;
  DrawWindowImage(display, state.font, mouse, state.pixels);
  state.rgba.resize(state.pixels.size() * 4);
  for (std::size_t i = 0; i < state.pixels.size(); ++i) {
    const std::uint32_t argb = state.pixels[i];
    state.rgba[4 * i] = static_cast<std::uint8_t>(argb >> 16);
    state.rgba[4 * i + 1] = static_cast<std::uint8_t>(argb >> 8);
    state.rgba[4 * i + 2] = static_cast<std::uint8_t>(argb);
    state.rgba[4 * i + 3] = 255;
  }
  quendix_page_show(state.rgba.data(), kWindowImageWidth, kWindowImageHeight);
}

void Present() { State().presentWanted = true; }

// The pointer at (x, y) of the 640 x 400 picture.
void MovePointer(double x, double y) { MoveWindowPointer(State().pointer, x, y); }

// "key" KEY CODE SHIFT CTRL ALT; "ctrl" HELD; "mouse" X Y; "button" BUTTON DOWN.
std::optional<std::string> InputRequest(const std::vector<std::string>& parts) {
  auto number = [&parts](std::size_t i) { return i < parts.size() ? std::atof(parts[i].c_str()) : 0.0; };
  const std::string& name = parts[0];
  if (name == "key" && parts.size() == 6) {
    const auto dos = DosKeyOfWebKey({.key = parts[1], .code = parts[2],
                                     .modifiers = {.shift = number(3) != 0, .ctrl = number(4) != 0, .alt = number(5) != 0}});
    if (!dos) return "0";
    if (dos->extended) EnqueueExtendedKey(dos->code);
    else EnqueueCharacter(dos->code);
    return "1";
  }
  if (name == "ctrl") SetCtrlHeld(number(1) != 0);
  else if (name == "mouse") MovePointer(number(1), number(2));
  else if (name == "button" && (number(1) == 0 || number(1) == 1)) SetMouseButton(static_cast<int>(number(1)), number(2) != 0);
  else return std::nullopt;
  return "";
}

// Runs the requests the page made since the program last gave it control, from the program's
// own stack: a request may do what any of its work does (a save waits for the browser's storage).
void RunPageRequests() {
  WebState& state = State();
  state.runningRequests = true;
  while (quendix_page_request_count() > 0) {
    std::vector<std::string> parts;
    for (int part = 0, count = quendix_page_request_parts(); part < count; ++part) {
      char* text = quendix_page_request_part(part);
      parts.emplace_back(text);
      std::free(text);
    }
    std::string answer;
    if (auto input = parts.empty() ? std::nullopt : InputRequest(parts)) answer = *input;
    else if (state.handler) answer = state.handler(parts);
    quendix_page_request_done(answer.c_str());
  }
  state.runningRequests = false;
}

void NoteDisplayMode(double now_ms) {
  WebState& state = State();
  const bool graphics = TheDisplay().mode == DisplayMode::Graphics;
  if (graphics && !state.inGraphics) {
    state.graphicsSince_ms = now_ms;
    state.timing = true;
  }
  state.inGraphics = graphics;
}

void Pump() {
  WebState& state = State();
  const double now_ms = emscripten_get_now();
  NoteDisplayMode(now_ms);
  if (state.runningRequests || now_ms - state.lastYield_ms < kLongestBusyMs) return;
  DrawCanvas();
  emscripten_sleep(0);  // the page paints and takes its events
  RunPageRequests();
  state.lastYield_ms = emscripten_get_now();
}

void Idle() {
  WebState& state = State();
  if (state.runningRequests) return;
  const Console& console = TheConsole();
  if (!state.typing.empty() && console.keys.empty() && console.pushedKey < 0) {
    EnqueueCharacter(static_cast<std::uint8_t>(state.typing.front()));
    state.typing.erase(0, 1);
    return;
  }
  const double now_ms = emscripten_get_now();
  NoteDisplayMode(now_ms);
  if (state.timing) {
    state.timing = false;
    if (state.inGraphics) quendix_page_render_time(now_ms - state.graphicsSince_ms);
  }
  DrawCanvas();
  quendix_page_idle();
  quendix_page_wait(IdleWaitMs(kLongestIdleMs));
  RunPageRequests();
  state.lastYield_ms = emscripten_get_now();
}

}  // namespace

void SetPageRequestHandler(PageRequestHandler handler) { State().handler = std::move(handler); }

void TypeWhenWaiting(const std::string& characters) { State().typing += characters; }

bool StartWebFrontend(const std::string& fontPath, std::string& whyNot) {
  std::ifstream in(fontPath, std::ios::binary);
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string problem = "cannot read it";
  auto psf = data.empty() ? std::nullopt : ParsePsfFont(data, problem);
  auto glyphs = psf ? Cp437FontByPosition(*psf) : std::nullopt;
  if (!glyphs) {
    whyNot = "The console font " + fontPath + " cannot be used: " + (psf ? "it has no 8 x 8 glyphs" : problem);
    return false;
  }
  State().font = *glyphs;
  TheMouse().hardwarePresent = true;
  ActivateFrontend(FrontendHooks{.name = "web", .pump = Pump, .present = Present, .idle = Idle,
                                 .shutdown = [] {
                                   DrawCanvas();
                                   quendix_page_ended();
                                 }});
  PresentNow();
  return true;
}

}  // namespace quendix

// What the page reads directly: the display memory, for the picture download and the tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE int quendix_web_display_mode() {
  return quendix::TheDisplay().mode == quendix::DisplayMode::Graphics ? 1 : 0;
}
// 8000 bytes: character and attribute of each cell, row by row.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* quendix_web_text_memory() { return quendix::TheDisplay().text.data(); }
// 64000 bytes: one palette index a pixel.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* quendix_web_graphics_memory() { return quendix::TheDisplay().graphics.data(); }
// 768 bytes: the DAC's red, green and blue, 0..63 each.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* quendix_web_dac() {
  static_assert(sizeof(quendix::DacEntry) == 3, "the DAC is read as 768 bytes");
  return &quendix::TheDisplay().dac[0].red;
}

}  // extern "C"
