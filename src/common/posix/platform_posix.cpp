/*
 * Implements the platform interface on POSIX with plain system calls: paths and arguments pass
 * through as bytes, and the program folder comes from /proc/self/exe. Termination requests use a
 * self-pipe. CatchTerminationRequest creates a non-blocking pipe and installs a SIGTERM and SIGINT
 * handler that writes one byte to it. A caller waits for TerminationDescriptor to become readable,
 * then calls DrainTerminationRequests; the pipe is process-wide state set up once.
 */
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/platform.h"

namespace hol::platform {

std::filesystem::path PathOf(std::string_view utf8) { return std::filesystem::path(utf8); }

std::string Utf8Of(const std::filesystem::path& path) { return path.generic_string(); }

std::vector<std::string> Arguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::string ProgramFolder() {
  char path[PATH_MAX + 1];
  // readlink writes no terminating zero, so only the n bytes it returns are used; where it fails,
  // the folder is ".".
  const ssize_t n = ::readlink("/proc/self/exe", path, PATH_MAX);
  if (n <= 0) return ".";
  const std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  // An executable at the root, e.g. /prog, gives "/" rather than an empty text.
  if (slash == 0) return "/";
  return exe.substr(0, slash);
}

std::optional<std::string> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// The TStream values are the descriptors 1 and 2.
bool IsTerminal(TStream stream) { return ::isatty(static_cast<int>(stream)) != 0; }

std::string WriteStream(TStream stream, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(static_cast<int>(stream), p, left);
    if (n < 0) {
      // A write interrupted by a signal is retried.
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return {};
}

namespace {

int g_termination_pipe[2] = {-1, -1};

// The handler only calls write, which is async-signal-safe; because the pipe is non-blocking, a
// full pipe cannot block it.
extern "C" void OnTerminationSignal(int) {
  const char byte = 1;
  const ssize_t written = ::write(g_termination_pipe[1], &byte, 1);
  (void)written;  // a full pipe already holds a request
}

}  // namespace

void CatchTerminationRequest() {
  // A second call keeps the existing pipe and handlers.
  if (g_termination_pipe[0] >= 0) return;
  if (::pipe(g_termination_pipe) != 0) return;
  for (int fd : g_termination_pipe) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
  }
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

int TerminationDescriptor() { return g_termination_pipe[0]; }

void DrainTerminationRequests() {
  char bytes[16];
  // The read end is non-blocking, so the loop stops once the pipe is empty; with no pipe, read on
  // -1 fails at once.
  while (::read(g_termination_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  return local;
}

std::tm UtcTime(std::time_t time) {
  std::tm utc{};
  ::gmtime_r(&time, &utc);
  return utc;
}

}  // namespace hol::platform
