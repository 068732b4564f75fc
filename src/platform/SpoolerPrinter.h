#pragma once
// The printer "LPT1" on Linux: a pipe to the system print spooler ("lp",
// else "lpr", whichever PATH finds first), started with fixed arguments and
// no shell, so nothing from the settings or the user reaches a command line.

#include <memory>

#include "platform/Platform.h"

namespace tav {

// Failure{25} when neither spooler can be started.
std::unique_ptr<PrinterSink> OpenSpoolerPrinter();

}  // namespace tav
