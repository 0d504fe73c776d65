// The environment in a terminal, run on a pseudo-terminal of 80 x 50 cells as a person starts it:
// the time from start to a complete main menu, and how often it wakes while the menu waits.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A home folder with the shipped files, made once for all runs and removed at the end.
struct BenchHome {
  fs::path folder = fs::temp_directory_path() / ("quendix-bench-" + std::to_string(getpid()));
  BenchHome() {
    fs::create_directories(folder / "WORK");
    fs::create_directories(folder / "VIDEO");
    for (const char* name : {"QUENDIX.CFG", "QUENDIX.RGB", "QUENDIX.FNF"}) {
      fs::copy_file(fs::path(QUENDIX_SHIPPED_HOME) / name, folder / name, fs::copy_options::overwrite_existing);
    }
  }
  ~BenchHome() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

const std::string& HomeFolder() {
  static const BenchHome home;
  static const std::string folder = home.folder.string();
  return folder;
}

// The program started: the one built beside this benchmark, or QUENDIX_BENCH_PROGRAM to compare
// another build in the same run of the machine.
const char* Program() {
  const char* other = std::getenv("QUENDIX_BENCH_PROGRAM");
  return other != nullptr && *other != '\0' ? other : QUENDIX_PROGRAM;
}

// The clock's month and year, as the title bar shows them once the menu waits for a key.
std::string ClockMonthAndYear() {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::string(kMonths[local.tm_mon]) + " " + std::to_string(local.tm_year + 1900);
}

struct RunningEnvironment {
  pid_t pid = -1;
  int terminal = -1;  // the pseudo-terminal's controlling side
  std::string output;
};

RunningEnvironment StartEnvironment() {
  RunningEnvironment run;
  const std::string& home = HomeFolder();  // made here, by this process, which also removes it
  winsize size{};
  size.ws_row = 50;
  size.ws_col = 80;
  run.pid = forkpty(&run.terminal, nullptr, nullptr, &size);
  if (run.pid == 0) {
    if (chdir(home.c_str()) != 0) _exit(127);
    setenv("QUENDIX_FRONTEND", "terminal", 1);
    setenv("TERM", "xterm-256color", 1);
    execl(Program(), Program(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return run;
}

// Reads what the program writes until text appears or timeout_ms pass; false on a timeout or end.
bool ReadUntil(RunningEnvironment& run, const std::string& text, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  char buffer[65536];
  while (run.output.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{.fd = run.terminal, .events = POLLIN, .revents = 0};
    if (poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t count = read(run.terminal, buffer, sizeof buffer);
    if (count <= 0) return false;
    run.output.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

void StopEnvironment(RunningEnvironment& run) {
  kill(run.pid, SIGTERM);
  waitpid(run.pid, nullptr, 0);
  close(run.terminal);
}

// Voluntary context switches of the process so far: one for every time it slept and woke.
long SleepsSoFar(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + 24);
  }
  return -1;
}

void BM_StartToCompleteMainMenu(benchmark::State& state) {
  const std::string clock = ClockMonthAndYear();
  for (auto _ : state) {
    const auto start = Clock::now();
    RunningEnvironment run = StartEnvironment();
    const bool shown = ReadUntil(run, clock, 5000);
    const auto shownAt = Clock::now();
    StopEnvironment(run);
    if (!shown) {
      state.SkipWithError("the main menu did not appear");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(shownAt - start).count());
  }
}
BENCHMARK(BM_StartToCompleteMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// Ten seconds of the main menu waiting for a key: wake-ups a second, bytes written a second.
void BM_MainMenuAtRest(benchmark::State& state) {
  constexpr int kRest_ms = 10000;
  for (auto _ : state) {
    RunningEnvironment run = StartEnvironment();
    if (!ReadUntil(run, ClockMonthAndYear(), 5000)) {
      StopEnvironment(run);
      state.SkipWithError("the main menu did not appear");
      break;
    }
    const long sleepsBefore = SleepsSoFar(run.pid);
    const std::size_t bytesBefore = run.output.size();
    ReadUntil(run, "text that never comes", kRest_ms);
    const long sleeps = SleepsSoFar(run.pid) - sleepsBefore;
    state.counters["wakeups/s"] = static_cast<double>(sleeps) * 1000.0 / kRest_ms;
    state.counters["bytes/s"] = static_cast<double>(run.output.size() - bytesBefore) * 1000.0 / kRest_ms;
    StopEnvironment(run);
  }
}
BENCHMARK(BM_MainMenuAtRest)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
