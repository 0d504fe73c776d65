// Child programs through pipes, with posix_spawn and poll.
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace quendix {

struct ChildProcess {
  pid_t pid = -1;
  int input = -1;   // our end of the child's standard input
  int output = -1;  // our end of the child's standard output
};

namespace {

void CloseDescriptor(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Waits for the child, also across interrupted waits; the exit status or -1 for a signal.
int WaitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes every byte to fd; false when a write fails (the reader has gone).
bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// A pipe whose ends are not inherited by any program started later.
bool OpenPipe(int ends[2]) { return pipe2(ends, O_CLOEXEC) == 0; }

// Starts the child with the given pipe ends as its standard input and output.
pid_t Spawn(const std::vector<std::string>& arguments, int childInput, int childOutput) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childInput, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, childOutput, STDOUT_FILENO);
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

void ChildProcessEnd::operator()(ChildProcess* child) const {
  CloseDescriptor(child->input);
  CloseDescriptor(child->output);
  if (child->pid > 0) WaitForChild(child->pid);
  delete child;
}

std::string OwnProgramPath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "";
  path.resize(static_cast<std::size_t>(length));
  return path;
}

int UsableProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? static_cast<int>(count) : 1;
}

ChildProcessHandle StartChildProcess(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return nullptr;
  signal(SIGPIPE, SIG_IGN);  // a child that ended makes a write fail, which the caller sees
  int toChild[2];
  int fromChild[2];
  if (!OpenPipe(toChild)) return nullptr;
  if (!OpenPipe(fromChild)) {
    close(toChild[0]);
    close(toChild[1]);
    return nullptr;
  }
  const pid_t pid = Spawn(arguments, toChild[0], fromChild[1]);
  close(toChild[0]);
  close(fromChild[1]);
  ChildProcessHandle child(new ChildProcess{pid, toChild[1], fromChild[0]});
  if (pid <= 0) return nullptr;  // the handle closes both ends
  return child;
}

bool SendToChild(ChildProcess& child, const void* data, std::size_t size) { return WriteAll(child.input, data, size); }

std::vector<int> WaitForChildOutput(const std::vector<ChildProcess*>& children, int timeout_ms) {
  std::vector<pollfd> watched;
  for (const ChildProcess* child : children) watched.push_back({child->output, POLLIN, 0});
  std::vector<int> ready;
  if (poll(watched.data(), watched.size(), timeout_ms) <= 0) return ready;
  for (std::size_t k = 0; k < watched.size(); ++k) {
    if (watched[k].revents != 0) ready.push_back(static_cast<int>(k));
  }
  return ready;
}

std::size_t ReceiveFromChild(ChildProcess& child, void* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read(child.output, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  }
}

int EndChildProcess(ChildProcessHandle child) {
  CloseDescriptor(child->input);
  CloseDescriptor(child->output);
  const int status = WaitForChild(child->pid);
  child->pid = -1;
  return status;
}

void StopChildProcess(ChildProcessHandle child) {
  kill(child->pid, SIGTERM);
  EndChildProcess(std::move(child));
}

bool ReadStandardInput(void* buffer, std::size_t size) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = read(STDIN_FILENO, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteStandardOutput(const void* data, std::size_t size) { return WriteAll(STDOUT_FILENO, data, size); }

}  // namespace quendix
