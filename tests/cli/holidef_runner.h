// Runs the built holidef program and captures its exit status and both output streams.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/posix_process.h"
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

// Runs HOLIDEF_EXE with the arguments, standard input empty; with asOtherUser, as the user nobody
// when this process is root (status kNoOtherUser when that fails), else as this user.
inline TRunResult RunHolidefExe(const std::vector<std::string>& args, bool asOtherUser = false) {
  TTempDir dir;
  const std::string outPath = dir.File("out");
  const std::string errPath = dir.File("err");
  TRunResult result;
  result.Status = WaitForProgram(StartProgram(HOLIDEF_EXE, args, outPath, errPath, asOtherUser));
  result.Out = ReadFileText(outPath);
  result.Err = ReadFileText(errPath);
  return result;
}

// Path of a fixture of the command-line tests.
inline std::string CliFixture(const std::string& name) { return std::string(HOLIDAY_TEST_DATA) + "/cli/" + name; }

}  // namespace hol::testing
