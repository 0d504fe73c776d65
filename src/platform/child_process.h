// Programs this one starts with a pipe to their standard input and one from their standard
// output, and the raw standard streams of a program started that way.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace quendix {

struct ChildProcess;
struct ChildProcessEnd {
  void operator()(ChildProcess* child) const;  // as EndChildProcess, without the status
};
using ChildProcessHandle = std::unique_ptr<ChildProcess, ChildProcessEnd>;

// The path of the running program itself, empty when the host cannot tell.
std::string OwnProgramPath();
// The processors this program may run on (at least 1).
int UsableProcessorCount();

// Starts arguments[0] with the other arguments, in the current folder, with its standard error
// shared. The child runs in a process group of its own, so an interrupt typed at the terminal
// reaches only this program, which decides what becomes of its children. From the first start
// on, writing to a child that has ended fails instead of ending this program. Null when the
// program cannot be started.
ChildProcessHandle StartChildProcess(const std::vector<std::string>& arguments);

// Writes all bytes to the child's standard input; false when it has ended or closed it.
bool SendToChild(ChildProcess& child, const void* data, std::size_t size);
// Waits at most timeout_ms until some of the children have output to read or have ended it;
// returns their indices in children (empty on timeout).
std::vector<int> WaitForChildOutput(const std::vector<ChildProcess*>& children, int timeout_ms);
// Reads what the child's output holds now, at most size bytes; 0 once it has ended its output
// (or on a read error).
std::size_t ReceiveFromChild(ChildProcess& child, void* buffer, std::size_t size);
// Closes the child's input and waits for it to end; its exit status, or -1 when a signal ended it.
int EndChildProcess(ChildProcessHandle child);
// Ends the child at once (a terminate signal) and waits for it.
void StopChildProcess(ChildProcessHandle child);

// Reads exactly size bytes from this program's standard input, waiting as needed; false at its
// end (or on an error) before that many arrived.
bool ReadStandardInput(void* buffer, std::size_t size);
// Writes all bytes to this program's standard output, unbuffered; false when that fails.
bool WriteStandardOutput(const void* data, std::size_t size);

}  // namespace quendix
