// holidef: the command-line companion of the holiday definition editor.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/definition_loader.h"

namespace {

// True when standard output is a terminal that takes colour codes.
bool ColourTerminal() {
  if (::isatty(1) == 0) return false;
  if (std::getenv("NO_COLOR") != nullptr) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "dumb") != 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  hol::TOutputBuffer out(1);
  hol::TOutputBuffer err(2);
  hol::TCliContext ctx{out, err, hol::ProgramFolder(), ColourTerminal()};
  const int status = hol::RunHolidef(args, ctx);
  try {
    err.Flush();
  } catch (...) {
    // Nowhere left to report it.
  }
  return status;
}
