// holidef pdf: months of the calendar as a PDF file. It draws with Qt, so it lives in its own
// library (holidef_pdf), linked into holidef only when Qt is built; the other commands need no Qt.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_context.h"

namespace hol {

// holidef pdf YYYY-MM[..YYYY-MM] [FILE...] --output FILE.pdf: one A4 landscape page per month;
// holidef pdf --year YYYY [--paper a4|a3] [--portrait] [--rokuyo] [FILE...] --output FILE.pdf:
// the year on one page.
int RunPdfCommand(const std::vector<std::string>& words, TCliContext& ctx);

}  // namespace hol
