// Starting other programs from a test and waiting for them: what the program itself never does.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace hol::testing {

// The exit status a program started as another user gives when it could not become that user.
constexpr int kNoOtherUser = 125;

// Starts exe with args, standard input empty, standard output into out_path and standard error
// into err_path ("" for out_path: thrown away; "" for err_path: this process's). With
// as_other_user, runs as the user nobody when this process is root (exit status kNoOtherUser when
// that fails). Returns the process id, or -1.
inline int StartProgram(const std::string& exe, const std::vector<std::string>& args, const std::string& out_path,
                        const std::string& err_path, bool as_other_user = false) {
  const pid_t pid = ::fork();
  if (pid != 0) return static_cast<int>(pid);
  const int in = ::open("/dev/null", O_RDONLY);
  const int out =
      out_path.empty() ? ::open("/dev/null", O_WRONLY) : ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = err_path.empty() ? 2 : ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0 || err < 0) ::_exit(126);
  ::dup2(in, 0);
  ::dup2(out, 1);
  if (err != 2) ::dup2(err, 2);
  if (as_other_user && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kNoOtherUser);
  std::vector<std::string> copies;
  copies.push_back(exe);
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(exe.c_str(), argv.data());
  ::_exit(127);
}

// Waits for a program StartProgram started; its exit status, or -1 when it did not exit by
// itself (or pid is -1).
inline int WaitForProgram(int pid) {
  if (pid <= 0) return -1;
  int status = 0;
  if (::waitpid(static_cast<pid_t>(pid), &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace hol::testing
