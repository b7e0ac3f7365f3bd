// What every holidef command works with: its output streams and where the program lives.
#pragma once

#include <stdexcept>
#include <string>

#include "cli/output_buffer.h"
#include "notify/desktop_notification.h"

namespace hol {

// The streams and surroundings of one run of the program.
struct TCliContext {
  TOutputBuffer& Out;          // standard output (UTF-8)
  TOutputBuffer& Err;          // standard error (UTF-8)
  std::string ProgramDir;      // folder of the default definition files
  bool OutIsTerminal = false;  // standard output is a terminal that takes colour codes
  TNotifier Notify;            // posts desktop notifications; empty when the build has none
};

// A failure that ends a command with a message and an exit status.
class TCliFailure : public std::runtime_error {
 public:
  TCliFailure(const std::string& message, int status)
      : std::runtime_error(message), status_(status) {}
  // The exit status the program ends with.
  int Status() const { return status_; }

 private:
  int status_;
};

}  // namespace hol
