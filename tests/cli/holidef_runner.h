// Runs the built holidef program and captures its exit status and both output streams.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace hol::testing {

struct TRunResult {
  int Status = -1;
  std::string Out;
  std::string Err;
};

inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh temporary folder for one test, removed with the object.
using TTempDir = TTempFolder;

// The exit status RunHolidefExe gives when the program could not be run as another user.
constexpr int kNoOtherUser = 125;

// Runs HOLIDEF_EXE with the arguments, standard input empty; with asOtherUser, as the user nobody
// when this process is root (status kNoOtherUser when that fails), else as this user.
inline TRunResult RunHolidefExe(const std::vector<std::string>& args, bool asOtherUser = false) {
  TTempDir dir;
  const std::string outPath = dir.File("out");
  const std::string errPath = dir.File("err");
  TRunResult result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (asOtherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kNoOtherUser);
    std::vector<char*> argv;
    std::string exe = HOLIDEF_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.Status = WEXITSTATUS(status);
  }
  result.Out = ReadFileText(outPath);
  result.Err = ReadFileText(errPath);
  return result;
}

// Path of a fixture of the command-line tests.
inline std::string CliFixture(const std::string& name) { return std::string(HOLIDAY_TEST_DATA) + "/cli/" + name; }

}  // namespace hol::testing
