// holidef: the command-line companion of the holiday definition editor.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/definition_loader.h"
#include "common/platform.h"
#ifdef HOLIDEF_HAS_PDF
#include "cli/command_pdf.h"
#endif
#ifdef HOLIDEF_HAS_NOTIFY
#include "notify/desktop_notifier.h"
#endif

namespace {

// True when standard output is a terminal that takes colour codes.
bool ColourTerminal() {
  if (!hol::platform::IsTerminal(hol::platform::TStream::Output)) return false;
  if (std::getenv("NO_COLOR") != nullptr) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strcmp(term, "dumb") != 0;
}

// The commands of the libraries beside holidef_lib.
#ifdef HOLIDEF_HAS_PDF
constexpr hol::TCommandEntry kMoreCommands[] = {{"pdf", hol::RunPdfCommand}};
#else
constexpr std::span<const hol::TCommandEntry> kMoreCommands;
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = hol::platform::Arguments(argc, argv);
  hol::TOutputBuffer out(1);
  hol::TOutputBuffer err(2);
#ifdef HOLIDEF_HAS_NOTIFY
  const hol::TNotifier notify = hol::PostAndWait;
#else
  const hol::TNotifier notify;
#endif
  hol::TCliContext ctx{out, err, hol::ProgramFolder(), ColourTerminal(), notify};
  const int status = hol::RunHolidef(args, ctx, kMoreCommands);
  try {
    err.Flush();
  } catch (...) {
    // Nowhere left to report it.
  }
  return status;
}
