// quendix-keys on the terminal front-end inside a pseudo-terminal: keys typed as a terminal sends
// them are echoed with their DOS codes, a too small terminal is refused, the terminal is given back.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

namespace {

const std::string kKeysProgram = std::string(QUENDIX_BINARY_DIR) + "/bin/quendix-keys";

struct PtyProgram {
  pid_t pid = -1;
  int master = -1;
  std::string output;
};

PtyProgram StartInPty(int columns, int rows) {
  PtyProgram program;
  if (access(kKeysProgram.c_str(), X_OK) != 0) {
    ADD_FAILURE() << kKeysProgram << " is not built";
    return program;
  }
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  program.pid = forkpty(&program.master, nullptr, nullptr, &size);
  if (program.pid == 0) {
    setenv("QUENDIX_FRONTEND", "terminal", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execl(kKeysProgram.c_str(), kKeysProgram.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (program.pid > 0) fcntl(program.master, F_SETFL, fcntl(program.master, F_GETFL) | O_NONBLOCK);
  return program;
}

// Reads what the program writes until text appears in it or the wait runs out.
bool ReadUntil(PtyProgram& program, const std::string& text, int wait_ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  while (program.output.find(text) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd input{.fd = program.master, .events = POLLIN, .revents = 0};
    if (poll(&input, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[65536];
    ssize_t count = read(program.master, buffer, sizeof buffer);
    if (count <= 0) return program.output.find(text) != std::string::npos;
    program.output.append(buffer, static_cast<std::size_t>(count));
  }
  return true;
}

void Type(PtyProgram& program, const std::string& bytes) {
  ASSERT_EQ(write(program.master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

int WaitForExit(PtyProgram& program) {
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(program.master, buffer, sizeof buffer)) > 0) program.output.append(buffer, static_cast<std::size_t>(count));
    if (waitpid(program.pid, &status, WNOHANG) == program.pid) {
      close(program.master);
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    usleep(10000);
  }
  kill(program.pid, SIGKILL);
  waitpid(program.pid, &status, 0);
  close(program.master);
  return -1;
}

TEST(TerminalFrontend, EchoesTheDosCodesOfTerminalKeysAndGivesTheTerminalBack) {
  PtyProgram program = StartInPty(80, 50);
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(ReadUntil(program, "Esc twice: end")) << program.output.substr(0, 400);
  EXPECT_NE(program.output.find("\x1b[?1049h"), std::string::npos);  // alternate screen
  EXPECT_NE(program.output.find("\x1b[?25l"), std::string::npos);    // hidden cursor
  Type(program, "\x1b[23~");
  EXPECT_TRUE(ReadUntil(program, "key 0,133"));
  Type(program, "\x1b[1;5A");
  EXPECT_TRUE(ReadUntil(program, "key 0,141"));
  Type(program, "\x0b");
  EXPECT_TRUE(ReadUntil(program, "key 11"));
  Type(program, "\t");  // the colour chart in graphics mode, drawn with half blocks
  EXPECT_TRUE(ReadUntil(program, "\xE2\x96\x80\x1b[38;2;0;0;170m"));
  Type(program, "\t");
  EXPECT_TRUE(ReadUntil(program, "key 9"));  // back on the character screen
  Type(program, "\x1b");  // Esc alone: counted after the escape timeout
  EXPECT_TRUE(ReadUntil(program, "key 27"));
  Type(program, "\x1b");
  EXPECT_EQ(WaitForExit(program), 0);
  EXPECT_NE(program.output.rfind("\x1b[?1049l"), std::string::npos);  // the main screen is back
  EXPECT_NE(program.output.rfind("\x1b[?25h"), std::string::npos);
}

TEST(TerminalFrontend, TerminalIsGivenBackWhenTheProgramIsKilled) {
  PtyProgram program = StartInPty(80, 50);
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(ReadUntil(program, "Esc twice: end"));
  kill(program.pid, SIGTERM);
  EXPECT_EQ(WaitForExit(program), 128 + SIGTERM);
  EXPECT_NE(program.output.rfind("\x1b[?1049l"), std::string::npos);
}

void Resize(PtyProgram& program, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ASSERT_EQ(ioctl(program.master, TIOCSWINSZ, &size), 0);  // the program gets SIGWINCH
}

// While the terminal is too small for the text screen, what is typed cannot be seen, so it is
// thrown away rather than acted on blind; once the screen shows again, keys count again.
TEST(TerminalFrontend, KeysTypedWhileTheTerminalIsTooSmallAreDiscarded) {
  PtyProgram program = StartInPty(80, 50);
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(ReadUntil(program, "Esc twice: end"));
  Resize(program, 60, 20);
  ASSERT_TRUE(ReadUntil(program, "Enlarge the terminal to at least 80 x 50 (now 60 x 20)"));
  Type(program, "x\x1b\x1b");  // a key, and the two Esc that would end quendix-keys
  usleep(500000);               // time to read them (nothing shows that they were thrown away)
  program.output.clear();
  Resize(program, 80, 50);
  ASSERT_TRUE(ReadUntil(program, "Esc twice: end")) << "the screen is drawn again";
  Type(program, "y");
  EXPECT_TRUE(ReadUntil(program, "key 121"));
  EXPECT_EQ(program.output.find("key 120"), std::string::npos) << "x was acted on";
  Type(program, "\x1b\x1b");
  EXPECT_EQ(WaitForExit(program), 0);
}

TEST(TerminalFrontend, TooSmallTerminalIsRefusedWithTheSizeItNeeds) {
  PtyProgram program = StartInPty(80, 24);
  ASSERT_GT(program.pid, 0);
  EXPECT_TRUE(ReadUntil(program, "at least 80 x 50"));
  EXPECT_EQ(WaitForExit(program), 1);
  EXPECT_EQ(program.output.find("\x1b[?1049h"), std::string::npos);  // the screen was never taken
}

}  // namespace
