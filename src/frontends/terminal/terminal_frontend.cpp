// The terminal as the emulated PC's screen and keyboard; every way out gives the terminal back.
#include "frontends/terminal/terminal_frontend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "frontends/display_snapshot.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_screen.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/unfinished_files.h"

namespace quendix {

namespace {

constexpr char kEnterSequence[] =
    "\x1b[?1049h"   // alternate screen
    "\x1b[?25l"     // hidden cursor
    "\x1b[?7l"      // no wrap at the last column
    "\x1b[?1003h"   // report every mouse motion and button
    "\x1b[?1006h"   // in SGR form
    "\x1b[>4;1m";   // keys such as Ctrl-Enter as their own sequences, where the terminal can
constexpr char kLeaveSequence[] = "\x1b[>4;0m\x1b[?1006l\x1b[?1003l\x1b[?7h\x1b[0m\x1b[?25h\x1b[?1049l";

// Terminal state the signal handlers read: plain data only.
struct SavedTerminal {
  termios original{};
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
};

SavedTerminal saved;

struct TerminalFrontendState {
  TerminalKeyParser parser;
  TerminalScreen screen;
  DisplaySnapshot shown;  // the display as last drawn
  int columns = 0, rows = 0;
  std::chrono::steady_clock::time_point lastInput{};
  int mouseColumn = 0, mouseRow = 0;  // last cell the pointer was reported on, 0 unknown
};

TerminalFrontendState& State() {
  static TerminalFrontendState state;
  return state;
}

void WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(STDOUT_FILENO, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// The terminal's title (xterm's OSC 2), without control characters that would end it early.
void SetTitle(const std::string& title) {
  std::string sequence = "\033]2;";
  for (char c : title) sequence += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  sequence += "\007";
  WriteAll(sequence.data(), sequence.size());
}

// Async-signal-safe: only write and tcsetattr.
void RestoreTerminal() {
  if (!saved.active) return;
  saved.active = 0;
  WriteAll(kLeaveSequence, sizeof kLeaveSequence - 1);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved.original);
}

void EnterRawMode() {
  termios raw = saved.original;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  WriteAll(kEnterSequence, sizeof kEnterSequence - 1);
  saved.active = 1;
}

void OnFatalSignal(int signal) {
  RestoreTerminal();
  UndoUnfinishedFiles();  // no temporary and no half-appended frame stays behind
  struct sigaction plain{};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal, &plain, nullptr);
  raise(signal);
}

void OnStop(int) {
  bool wasActive = saved.active;
  RestoreTerminal();
  if (wasActive) saved.continued = 1;
  raise(SIGSTOP);
}

void OnContinue(int) {}

void OnResize(int) { saved.resized = 1; }

void InstallSignalHandlers() {
  auto install = [](int signal, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  };
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE}) {
    install(signal, OnFatalSignal);
  }
  install(SIGTSTP, OnStop);
  install(SIGCONT, OnContinue);
  install(SIGWINCH, OnResize);
}

bool QuerySize(int& columns, int& rows) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return false;
  columns = size.ws_col;
  rows = size.ws_row;
  return true;
}

void DeliverMouse(const TerminalEvent& event) {
  TerminalFrontendState& state = State();
  MouseDriver& mouse = TheMouse();
  if (event.kind == TerminalEvent::Kind::MouseButton) {
    SetMouseButton(event.button, event.down);
    return;
  }
  if (TheDisplay().mode == DisplayMode::Graphics) {
    // The pointer lands where the terminal's pointer is, in the driver's 640 x 200 units.
    GraphicsArea area = GraphicsAreaFor(state.columns, state.rows);
    int x = ((event.column - 1 - area.left) * 2 + 1) * kScreenWidth / area.columns;
    int y = ((event.row - 1 - area.top) * 2 + 1) * kScreenHeight / (area.rows * 2);
    AddMouseMotion((x - mouse.x) * mouse.mickeysPerEightX / 8, (y - mouse.y) * mouse.mickeysPerEightY / 8);
  } else if (state.mouseColumn > 0) {
    // Text mode: a cell is 8 x 8 pixels of the driver.
    AddMouseMotion((event.column - state.mouseColumn) * mouse.mickeysPerEightX,
                   (event.row - state.mouseRow) * mouse.mickeysPerEightY);
  }
  state.mouseColumn = event.column;
  state.mouseRow = event.row;
}

void Deliver(const std::vector<TerminalEvent>& events) {
  for (const TerminalEvent& event : events) {
    switch (event.kind) {
      case TerminalEvent::Kind::Character: EnqueueCharacter(static_cast<std::uint8_t>(event.code)); break;
      case TerminalEvent::Kind::ExtendedKey: EnqueueExtendedKey(static_cast<std::uint8_t>(event.code)); break;
      default: DeliverMouse(event); break;
    }
  }
}

void CheckResizeAndContinue() {
  TerminalFrontendState& state = State();
  if (saved.continued && !saved.active) {
    saved.continued = 0;
    EnterRawMode();
    state.screen = TerminalScreen{};
  }
  if (saved.resized) {
    saved.resized = 0;
    QuerySize(state.columns, state.rows);
  }
}

// Keys and mouse events typed while the terminal is too small to show the screen are thrown away:
// the user cannot see what they would do (Esc and "y" would end the program unseen).
void Pump() {
  CheckResizeAndContinue();
  TerminalFrontendState& state = State();
  const bool shown = DisplayFitsTerminal(TheDisplay(), state.columns, state.rows);
  char buffer[4096];
  auto now = std::chrono::steady_clock::now();
  for (;;) {
    ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) break;
    state.lastInput = now;
    auto events = ParseTerminalInput(state.parser, std::string_view(buffer, static_cast<std::size_t>(count)));
    if (shown) Deliver(events);
  }
  if (!state.parser.pending.empty() && now - state.lastInput >= std::chrono::milliseconds(kEscapeTimeout_ms)) {
    auto events = FlushTerminalInput(state.parser);
    if (shown) Deliver(events);
  }
}

void Present() {
  TerminalFrontendState& state = State();
  bool sizeChanged = state.screen.columns != state.columns || state.screen.rows != state.rows;
  if (!DisplayChanged(state.shown, TheDisplay(), TheMouse()) && !sizeChanged && !state.screen.shown.empty()) return;
  std::string out;
  UpdateTerminal(state.screen, state.columns, state.rows,
                 ComposeTerminalCells(TheDisplay(), state.columns, state.rows), out);
  if (!out.empty()) WriteAll(out.data(), out.size());
}

// Sleeps until input arrives or the wait step ends; no longer than a few milliseconds while an
// Esc waits to be told from the start of a sequence.
void Idle() {
  int wait_ms = IdleWaitMs(State().parser.pending.empty() ? kLongestIdleMs : 5);
  pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
  poll(&input, 1, wait_ms);
}

void Shutdown() {
  RestoreTerminal();
  TheMouse().hardwarePresent = false;
}

}  // namespace

bool StartTerminalFrontend(std::string& whyNot) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    whyNot = "The terminal front-end needs a terminal on standard input and output.";
    return false;
  }
  int columns = 0, rows = 0;
  if (!QuerySize(columns, rows)) {
    whyNot = "The size of the terminal cannot be read.";
    return false;
  }
  if (columns < kTerminalColumnsNeeded || rows < kTerminalRowsNeeded) {
    whyNot = "The terminal has " + std::to_string(columns) + " x " + std::to_string(rows) +
             " cells; QUENDIX needs at least " + std::to_string(kTerminalColumnsNeeded) + " x " +
             std::to_string(kTerminalRowsNeeded) + ". Enlarge the window or choose a smaller font.";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &saved.original) != 0) {
    whyNot = "The terminal's settings cannot be read.";
    return false;
  }
  State() = TerminalFrontendState{.columns = columns, .rows = rows};
  InstallSignalHandlers();
  static bool exitHookInstalled = false;
  if (!exitHookInstalled) {
    std::atexit(RestoreTerminal);
    exitHookInstalled = true;
  }
  EnterRawMode();
  TheMouse().hardwarePresent = true;
  ActivateFrontend(FrontendHooks{
      .name = "terminal", .pump = Pump, .present = Present, .idle = Idle, .shutdown = Shutdown, .title = SetTitle});
  PresentNow();
  return true;
}

}  // namespace quendix
